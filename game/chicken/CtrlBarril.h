#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Vec2.h"

namespace eng {
class Collider2D;
class GameObject;
class Rigidbody2D;
} // namespace eng

namespace game {

class CtrlChicken;

// A barrel cannon: it catches the chicken that flies into it, holds it while its shooting
// animation plays and fires it on along its aim, at least as fast as it came in. It works
// once, and not on a chicken that drives a vehicle or is in the middle of another event.
class CtrlBarril : public eng::Behaviour {
public:
  static constexpr float kFuerza = 15.f;
  static constexpr float kFuerzaVikingo = 20.f;
  static constexpr float kVelocidadMinima = 8.f; // a chicken caught at rest still flies on
  static constexpr float kGravedad = 0.6f;
  static constexpr float kGravedadAviador = 0.45f;
  static constexpr float kEffectSeconds = 2.f; // the muzzle flash is removed after this

  eng::GameObject* firePoint = nullptr; // its position and its right-hand direction aim the shot
  eng::Prefab efectoDisparo;
  eng::GameObject* buttonAlas = nullptr;
  eng::ClipRef barrilSfx;
  float fuerzaBarril = kFuerza;
  eng::Rigidbody2D* chickenRigid = nullptr;
  CtrlChicken* chickenCtrl = nullptr;
  eng::GameObject* chicken = nullptr;
  eng::Vec2 velocidadPrevia{};

  void onTriggerBegin(eng::Collider2D& other) override;
  // Invoked by the shooting animation at the moment of the shot.
  void disparaBarril();

private:
  void preparaBarril();
  [[nodiscard]] bool chickenLibre() const;
};

} // namespace game
