#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace eng {
class Collider2D;
class GameObject;
} // namespace eng

namespace game {

// Weapon X's flame: it burns the scientists, energy barrels and trucks it touches at once, and
// a turbine after a few steps in it. The count of those steps belongs to the flame, so a
// turbine left early hands its partial count on to the next one.
class CtrlFireArmaX : public eng::Behaviour {
public:
  eng::Prefab efectoLabMan;
  eng::Prefab efectoBomba;
  eng::Prefab efectoExplosion;
  eng::Prefab efectoDisparo;
  eng::ClipRef explosionSfx;
  eng::ClipRef manDamageSfx;
  std::int32_t turbinaLife = 5; // flame contacts left before the current turbine breaks

  void onCreate() override;
  void onTriggerBegin(eng::Collider2D& other) override;
  void onTriggerStay(eng::Collider2D& other) override;

private:
  void spawnEn(const eng::Prefab& effect, const eng::GameObject& where);
  // Spawns the shot's sparks at the target, switches its box off and blows it up into `effect`.
  void quema(eng::GameObject& target, const eng::Prefab& effect);
};

} // namespace game
