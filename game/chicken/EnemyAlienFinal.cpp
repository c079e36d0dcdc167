#include "game/chicken/EnemyAlienFinal.h"

#include <array>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/SceneRefs.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr std::int32_t kVidas = 8;
constexpr float kEsperaMisil = 3.f;
constexpr float kReaparicion = 0.5f;
constexpr float kDestello = 0.2f;
// Where the missile waits under the alien between launches.
constexpr eng::Vec2 kMisilEnReposo{0.13f, 0.1f};
constexpr std::array<std::string_view, 3> kApariciones{"EnemyAlienAppears", "EnemyAlienAppears2", "EnemyAlienAppears3"};
constexpr eng::Color kRojo{255, 0, 0, 255};
constexpr eng::Color kBlanco{255, 255, 255, 255};

} // namespace

void EnemyAlienFinal::onCreate() {
  alienAnim = gameObject().getComponent<eng::Animator>();
}

void EnemyAlienFinal::onEnable() {
  observe("finDeShooting", &EnemyAlienFinal::finDeShooting);
  observe("finDeShootingDead", &EnemyAlienFinal::finDeShootingDead);
  comienzaAtaque();
}

void EnemyAlienFinal::comienzaAtaque() {
  if (disparando) {
    alienAppear();
  }
}

void EnemyAlienFinal::alienAppear() {
  alienLife = kVidas;
  if (alienType < 0 || alienType >= static_cast<std::int32_t>(kApariciones.size())) {
    return; // an alien of no known kind stands still
  }
  if (alienAnim != nullptr) {
    alienAnim->play(kApariciones[static_cast<std::size_t>(alienType)]);
  }
  disparaMisil();
}

void EnemyAlienFinal::disparaMisil() {
  stopSequence("disparaMisiles");
  startSequence("disparaMisiles", disparaMisiles());
}

eng::Sequence EnemyAlienFinal::disparaMisiles() {
  co_await eng::wait(kEsperaMisil);
  if (disparando) {
    setShown(missil, true);
  }
}

void EnemyAlienFinal::spawnEn(const eng::Prefab& effect, const eng::GameObject* where) {
  if (effect && where != nullptr) {
    engine().spawn(effect, where->transform().position());
  }
}

void EnemyAlienFinal::recibeDisparo() {
  spawnEn(efectoDisparo, &gameObject());
  --alienLife;
  playSfx(toqueSfx, 0.5f);
  startSequence(efectoRojo());
  // Only the hit that takes it to exactly 0 destroys it: the hits in the half second before
  // the next alien shows only flash it.
  if (alienLife != 0) {
    return;
  }
  spawnEn(efectoExplosion, &gameObject());
  playSfx(explosionSfx, 0.5f);
  if (alienAnim != nullptr) {
    alienAnim->play("EnemyAlienStand");
  }
  spawnEn(efectoExplosion, missil);
  setShown(missil, false);
  if (missil != nullptr) {
    missil->transform().setLocalPosition(kMisilEnReposo);
  }
  stopSequence("disparaMisiles");
  invoke("alienAppear", kReaparicion, [this] { alienAppear(); });
}

eng::Sequence EnemyAlienFinal::efectoRojo() {
  eng::GameObject* figura = gameObject().child(0);
  auto* sprite = figura != nullptr ? figura->getComponent<eng::SpriteRenderer>() : nullptr;
  if (sprite != nullptr) {
    sprite->color = kRojo;
  }
  co_await eng::wait(kDestello);
  if (sprite != nullptr) {
    sprite->color = kBlanco;
  }
}

void EnemyAlienFinal::finDeShooting() {
  stopSequence("disparaMisiles");
  // A replacement still on its way would appear over the end of the fight (over the wreck of
  // the reactor): none comes once it is over.
  cancelInvoke("alienAppear");
  disparando = false;
  setShown(missil, false);
}

void EnemyAlienFinal::finDeShootingDead() {
  finDeShooting();
  spawnEn(efectoExplosion, missil);
  spawnEn(efectoExplosion, &gameObject());
  playSfx(explosionSfx, 0.5f);
  if (alienAnim != nullptr) {
    alienAnim->play("EnemyAlienStand");
  }
}

} // namespace game
