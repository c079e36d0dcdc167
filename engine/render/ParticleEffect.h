#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Vec2.h"

namespace eng {

class GameObject;

// How an effect's particles move and fade.
enum class ParticleLook {
  Burst,   // all at once, flying out in every direction, slowing, shrinking, fading
  Sparkle, // scattered around the centre, twinkling, drifting up a little
  Smoke,   // a stream, rising, growing and fading
  Splash,  // thrown up in a cone, falling back under gravity
};

// The template of an effect: what the game keeps in a field and spawns at a position.
struct ParticleTemplate {
  ParticleLook look = ParticleLook::Burst;
  std::string sprite = "fx/dot";
  int count = 24;            // particles of one burst, or per second for a stream (emitting > 0)
  float emitting = 0.f;      // seconds a stream emits; 0 emits everything at once
  bool loop = false;         // emit for ever (never ends by itself)
  float particleLife = 0.8f; // seconds one particle lives
  float speed = 4.f;         // world units per second at birth
  float spread = 0.2f;       // radius of the birth area, world units
  float size = 0.3f;         // world units at birth
  float endSize = 0.05f;     // world units at death
  Color color{255, 214, 92, 255};
  Color endColor{255, 140, 66, 0};
  float gravity = 0.f; // world units per second squared, upwards positive
  int sortingLayer = 20;
  int sortingOrder = 0;

  // The four looks with values that read well at the game's scale (a camera of size 5).
  [[nodiscard]] static ParticleTemplate burst(Color c = {255, 214, 92, 255});
  [[nodiscard]] static ParticleTemplate sparkle(Color c = {255, 244, 170, 255});
  [[nodiscard]] static ParticleTemplate smoke(Color c = {200, 200, 210, 200});
  [[nodiscard]] static ParticleTemplate splash(Color c = {110, 180, 235, 255});

  // The seconds after which a non-looping effect has nothing left to show.
  [[nodiscard]] float duration() const { return emitting + particleLife; }
};

// A running particle effect. Particles live in the world (they stay where they were born when
// the object moves on), are moved by game time and drawn by the render system with the
// effect's sorting layer and order. Random values come from the engine's one generator, so a
// headless run with the same seed makes the same particles.
class ParticleEffect : public Behaviour {
public:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0.f;
    float life = 1.f;
    float phase = 0.f; // twinkle offset
  };

  ParticleTemplate settings;
  bool playOnStart = true;

  ParticleEffect() = default;
  explicit ParticleEffect(ParticleTemplate t) : settings(std::move(t)) {}

  // Spawns the template at a world position, optionally as a child of `attachTo` (the effect
  // then moves with it). The object destroys itself after `lifetime` seconds of game time; a
  // negative lifetime means the template's own duration (never, for a looping template).
  static GameObject& spawn(Engine& engine, const ParticleTemplate& t, Vec2 position, GameObject* attachTo = nullptr,
                           float lifetime = -1.f);
  // The template as a prefab, for code that spawns prefabs.
  [[nodiscard]] static Prefab prefab(ParticleTemplate t);

  void play();
  void stop(); // no more particles; those alive fade out
  [[nodiscard]] bool emitting() const { return emitting_; }
  [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
  // Size and colour of a particle now, from its age.
  [[nodiscard]] float sizeOf(const Particle& p) const;
  [[nodiscard]] Color colorOf(const Particle& p) const;

  void onEnable() override;
  void onDisable() override;
  void onStart() override;
  void onFrame(float dt) override;

private:
  void emit(int n);
  void simulate(float dt);
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitClock_ = 0.f; // seconds emitted so far
  float emitCarry_ = 0.f; // fraction of a particle owed to the next frame
};

} // namespace eng
