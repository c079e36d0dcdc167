#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace eng {
class Animator;
class GameObject;
} // namespace eng

namespace game {

// An alien of the reactor's guard: it shows up when the final shot begins, fires a homing
// missile at the chicken every few seconds, flashes red when hit and, after its eighth hit,
// blows up and is replaced half a second later by a fresh one. The end of the final shot
// stops it for good.
class EnemyAlienFinal : public eng::Behaviour {
public:
  eng::GameObject* missil = nullptr; // its missile, a child object
  std::int32_t alienLife = 8;
  eng::Animator* alienAnim = nullptr; // fetched at creation
  std::int32_t alienType = 0;         // 0, 1 or 2: which alien it is
  bool disparando = true;             // it may fire
  eng::Prefab efectoExplosion;
  eng::Prefab efectoDisparo;
  eng::ClipRef explosionSfx;
  eng::ClipRef toqueSfx;

  void onCreate() override;
  void onEnable() override;

  void comienzaAtaque();
  void recibeDisparo();
  void disparaMisil(); // the missile asks for the next launch

  // Notification handlers.
  void finDeShooting();
  void finDeShootingDead();

private:
  void alienAppear();
  void spawnEn(const eng::Prefab& effect, const eng::GameObject* where);
  eng::Sequence disparaMisiles();
  eng::Sequence efectoRojo();
};

} // namespace game
