// The chicken's collision contacts: the ground, what it bounces on, bombs and the storm.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Slider.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/SceneRefs.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// How a springy object throws the chicken: vx0 grows by vx0 / divisor (so a backwards
// chicken is thrown further backwards), and vy gains a fixed lift.
struct Rebote {
  float divisor;
  float lift;
};
constexpr Rebote kRebote{3.f, 6.f};
constexpr Rebote kReboteOveja{2.5f, 7.f}; // the sheep's wool throws harder

// One springy object: what the chicken does when it lands on it. Each step is skipped when
// its field is empty; they run in this order: notification, edge off, hit animation, sound,
// smash, bounce.
struct Muelle {
  std::string_view tag;
  std::string_view aviso; // notification; empty posts nothing
  bool apagaBorde;        // works once: the chicken passes through afterwards
  bool animator;          // enabling it plays the hit animation
  eng::ClipRef CtrlChicken::*sonido;
  float volumen;
  eng::Prefab CtrlChicken::*rompe; // smashed with this effect; null keeps the object
  Rebote rebote;
};

using C = CtrlChicken;

constexpr std::array<Muelle, 15> kMuelles{{
    {"Seta", "choqueEnSeta", true, true, &C::boingSound, 0.6f, nullptr, kRebote},
    {"BouncyFish", "", true, false, &C::boingSound, 0.6f, nullptr, kRebote},
    {"Cerdo", "choqueEnCerdo", true, true, &C::pigSfx, 0.6f, nullptr, kRebote},
    {"Vaca", "choqueEnVaca", true, true, &C::vacaSfx, 0.6f, nullptr, kRebote},
    {"Oveja", "choqueEnOveja", true, false, &C::sheepSfx, 0.6f, nullptr, kReboteOveja},
    {"Alce", "choqueEnAlce", true, true, &C::alceSfx, 0.6f, nullptr, kRebote},
    {"Camel", "choqueEnCamello", true, false, &C::camelSfx, 0.6f, nullptr, kRebote},
    {"Fantasma", "choqueEnFantasma", true, false, &C::fantasmaSfx, 1.0f, nullptr, kRebote},
    {"Zombi", "choqueEnZombie", false, false, &C::zombiSfx, 0.6f, &C::efectoZombiRoto, kRebote},
    {"Esqueleto", "choqueEnEsqueleto", false, false, &C::skullSfx, 0.6f, &C::efectoCajaRota, kRebote},
    {"Leon", "choqueEnLeon", true, false, &C::leonSfx, 0.6f, nullptr, kRebote},
    {"Elefante", "choqueEnElefante", true, false, &C::elefanteSfx, 0.6f, nullptr, kRebote},
    {"TrampolinPixel", "choqueEnTrampolin", true, true, &C::boingSound, 0.6f, nullptr, kRebote},
    {"Monster", "choqueEnMonstruo", true, false, &C::zombiSfx, 0.6f, nullptr, kRebote},
    {"EnergyShop", "", true, false, &C::boingSound, 0.6f, nullptr, kRebote},
}};

constexpr eng::Vec2 kPatadaBomba{50.f, -50.f};
constexpr eng::Vec2 kPatadaBombaCaballero{50.f, -20.f}; // the knight's helmet takes the blast
constexpr eng::Vec2 kPatadaRayo{50.f, -50.f};
constexpr float kBombaEspera = 0.25f;
constexpr float kBombaPadreRetraso = 0.2f;
constexpr float kRayoEspera = 0.5f;

template <class T> void apaga(eng::GameObject& object) {
  if (T* c = object.getComponent<T>()) {
    c->setEnabled(false);
  }
}

} // namespace

void CtrlChicken::onCollisionBegin(const eng::Collision2D& c) {
  if (c.otherObject == nullptr) {
    return;
  }
  eng::GameObject& other = *c.otherObject;
  const std::string& tag = other.tag();
  // Read once, before any row changes it: the speed the contact left the chicken with.
  const float vx0 = chickenRigid != nullptr ? chickenRigid->velocity().x : 0.f;

  if (tag == "Ground") {
    ++suelosTocados_;
    enSuelo = true;
    return;
  }

  // A vehicle landing on an animal meets it twice in one step, with its body and with the
  // chicken's own circle: the first contact switched the animal's back off (or smashed it),
  // and the animal is met and counted once.
  if (other.destroyed() || (c.otherCollider != nullptr && !c.otherCollider->isActiveAndEnabled())) {
    return;
  }

  for (const Muelle& m : kMuelles) {
    if (tag != m.tag) {
      continue;
    }
    if (!m.aviso.empty()) {
      post(m.aviso);
    }
    if (m.apagaBorde) {
      apaga<eng::EdgeCollider2D>(other);
    }
    if (m.animator) {
      if (auto* anim = other.getComponent<eng::Animator>()) {
        anim->setEnabled(true);
      }
    }
    playSfx(this->*m.sonido, m.volumen);
    if (m.rompe != nullptr) {
      destroza(other, this->*m.rompe);
    }
    // In a vehicle the animal is still met and counted, but the vehicle keeps its speed.
    if (!iceCreamActivo && !planeActivo && chickenRigid != nullptr) {
      const float vy = chickenRigid->velocity().y;
      chickenRigid->setVelocity({vx0 + vx0 / m.rebote.divisor, vy + m.rebote.lift});
    }
    return;
  }

  if (tag == "Bomba") {
    apaga<eng::CircleCollider2D>(other);
    if (iceCreamActivo) {
      cortaIceCream();
    }
    if (planeActivo) {
      cortaPlane();
    }
    // By object: two bombs close together each blast and each kick.
    startSequence(explotaBomba(&other));
    return;
  }

  if (tag == "LimiteAltura") {
    post("choqueEnTormenta");
    if (iceCreamActivo) {
      cortaIceCream();
    }
    if (planeActivo) {
      cortaPlane();
    }
    startSequence(electrocutaNube());
  }
}

void CtrlChicken::onCollisionEnd(const eng::Collision2D& c) {
  if (c.otherObject == nullptr || c.otherObject->tag() != "Ground") {
    return;
  }
  if (suelosTocados_ > 0) {
    --suelosTocados_;
  }
  if (suelosTocados_ == 0) {
    enSuelo = false;
  }
}

eng::Sequence CtrlChicken::explotaBomba(eng::GameObject* bomb) {
  // The world may tear the bomb down while it blasts: find it again by id afterwards.
  const std::uint64_t bombId = bomb->id();
  post("choqueEnBomba");
  specialEvent = true;
  rocketActivado = false;
  setShown(rocket, false);
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
  }
  setShown(buttonAlas, false);
  playSfx(bombaSfx, 0.5f);
  spawnSuelto(efectoBomba, bomb->transform().position());
  co_await eng::wait(kBombaEspera);
  if (enAreaFinal_) {
    co_return; // the final area has the chicken now
  }

  if (eng::GameObject* b = engine().findById(bombId)) {
    // The bomb hangs from a holder; a bare bomb goes by itself.
    engine().destroy(b->parent() != nullptr ? *b->parent() : *b, kBombaPadreRetraso);
  }
  if (chickenRigid != nullptr) {
    chickenRigid->addImpulse(cascoCaballero ? kPatadaBombaCaballero : kPatadaBomba);
  }
  playSfx(chickenStart, 0.1f);
  setShown(buttonAlas, true);
  specialEvent = false;
  if (cascoAstronauta) {
    setShown(buttonTurbo, true);
  }
}

eng::Sequence CtrlChicken::electrocutaNube() {
  if (cascoAstronauta) {
    setShown(buttonTurbo, false);
  }
  if (specialEvent) {
    co_return; // another event owns the chicken: no strike, and the turbo stays hidden
  }
  setShown(buttonAlas, false);
  rocketActivado = false;
  setShown(rocket, false);
  specialEvent = true;
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
  }
  playSfx(bombaSfx, 0.5f);
  if (chicken != nullptr) {
    spawnSuelto(efectoRayoNube, chicken->transform().position());
  }
  co_await eng::wait(kRayoEspera);
  if (enAreaFinal_) {
    co_return; // the final area has the chicken now
  }

  if (chickenRigid != nullptr) {
    chickenRigid->addImpulse(kPatadaRayo);
  }
  playSfx(chickenStart, 0.1f);
  setShown(buttonAlas, true);
  specialEvent = false;
  if (cascoAstronauta) {
    setShown(buttonTurbo, true);
  }
}

void CtrlChicken::cortaIceCream() {
  setShown(iceCreamButton, false);
  if (gasBar != nullptr) {
    gasBar->gameObject().setActive(false);
  }
  setShown(iceCreamVan, false);
  setShown(iceCreamBall, true);
  iceCreamActivo = false;
  specialEvent = false;
}

void CtrlChicken::cortaPlane() {
  setShown(planeButton, false);
  if (gasBar != nullptr) {
    gasBar->gameObject().setActive(false);
  }
  setShown(plane, false);
  planeActivo = false;
  specialEvent = false;
}

} // namespace game
