#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace eng {
class Collider2D;
class GameObject;
} // namespace eng

namespace game {

class EnemyAlienFinal;

// An alien's homing missile: shown by its alien, it waits half a second, then turns to its
// target and flies at it. When it hits (or blows up by itself) it goes back under its alien,
// which launches it again a few seconds later. It does not change the chicken's flight.
class MissilCtrl : public eng::Behaviour {
public:
  eng::GameObject* objetivo = nullptr; // what it homes on
  eng::Prefab efectoExplosion;
  eng::ClipRef explosionSfx;
  eng::GameObject* firePos = nullptr;       // the launch point
  eng::GameObject* particleMotor = nullptr; // its exhaust, the first child (fetched at creation)
  EnemyAlienFinal* parentCtrl = nullptr;    // the alien above it (fetched at creation)
  bool atacando = false;                    // homing

  void onCreate() override;
  void onEnable() override;
  void onFixedStep(float dt) override;
  void onTriggerBegin(eng::Collider2D& other) override;

  void explotaSolo();

private:
  void activaAtaque();
  void explota();
};

} // namespace game
