#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"

namespace eng {
class Camera;
class GameObject;
} // namespace eng

namespace game {

// The themed stretches of the world (the farm, the beach, the snow...): as the camera crosses
// into one, the sky turns to its colour, its background layers replace the last one's and the
// game music changes to its tune. The first stretch is what the scene starts with.
class CtrlTramos : public eng::Behaviour {
public:
  struct Tramo {
    std::string name;
    float from = 0.f;
    eng::Color sky{};
    eng::ClipRef music;               // none: the music playing goes on
    eng::GameObject* fondo = nullptr; // the stretch's background layers
    bool sun = true;
  };

  std::vector<Tramo> tramos; // in order of `from`
  eng::Camera* cam = nullptr;
  eng::GameObject* sol = nullptr; // the sun in the sky; a night stretch hides it
  float skySeconds = 1.5f;        // the sky's turn from one colour to the next

  [[nodiscard]] int actual() const { return actual_; }

  // The camera has jumped (a picture of a far place): the stretch it is in shows at once as a
  // flight arriving there finds it, its sky turned, its layers and sun, and its tune.
  void saltaAqui();

  void onStart() override;
  void onFrame(float dt) override;

private:
  [[nodiscard]] int tramoEn(float x) const;
  void entraEn(int index);
  void muestraFondo(int index);

  int actual_ = -1;
  eng::Color skyFrom_{};
  float skyT_ = 1.f;
};

} // namespace game
