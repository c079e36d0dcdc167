#pragma once

// The chicken's trigger contacts are met through real contacts: a tagged object with its trigger
// collider is put in the chicken's way and the world is stepped until they touch.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ChickenScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/SoundManager.h"

namespace game::chicken_test {

using eng::Vec2;

enum class Shape { Box, Circle, Edge };

struct Played {
  std::string clip;
  float volume;
};

// Remembers every clip started, with its volume.
class RecordingMixer : public eng::NullMixer {
public:
  explicit RecordingMixer(std::vector<Played>& log) : log_(log) {}
  eng::VoiceId start(eng::ClipRef clip, float volume, bool loop) override {
    if (clip) {
      log_.push_back({clip->name(), volume});
    }
    return NullMixer::start(std::move(clip), volume, loop);
  }

private:
  std::vector<Played>& log_;
};

// Counts the chicken's trigger contacts on the object it sits on, in a tally that outlives the
// object (most objects are destroyed by the contact).
class Toque : public eng::Behaviour {
public:
  int* count = nullptr;
  void onTriggerBegin(eng::Collider2D& other) override {
    if (other.gameObject().compareTag("Chicken")) {
      ++*count;
    }
  }
};

// The chicken of ChickenScene with everything its trigger contacts touch: a sound manager that
// plays into a recording mixer, a clip per sound field named after it, an effect template per
// effect field, the rocket and magnet with their looping sources, the mud stains, the vehicles
// and their fuel bar. Every notification posted is kept in `posts`.
class TriggerScene : public ChickenScene {
protected:
  TriggerScene() {
    engine.service<eng::AudioSystem>().setMixer(std::make_unique<RecordingMixer>(plays));
    engine.hub().setPostListener([this](std::string_view name, const eng::Behaviour*) { posts.emplace_back(name); });
    engine.build([&] {
      eng::GameObject& sm = engine.createObject("SoundManager");
      sound = &sm.addComponent<SoundManager>();
      sound->sourceSfx = &sm.addComponent<eng::AudioSource>();
      sound->sourceSfx2 = &sm.addComponent<eng::AudioSource>();

      CtrlChicken& c = *chicken;
      for (auto [field, name] : std::vector<std::pair<eng::ClipRef*, const char*>>{
               {&c.coinsSfx, "coinsSfx"},       {&c.chickenStart, "chickenStart"},
               {&c.energySfx, "energySfx"},     {&c.barroSound, "barroSound"},
               {&c.waterSplash, "waterSplash"}, {&c.pigSfx, "pigSfx"},
               {&c.vacaSfx, "vacaSfx"},         {&c.sheepSfx, "sheepSfx"},
               {&c.cajaRotaSfx, "cajaRotaSfx"}, {&c.huevoSorpresaSfx, "huevoSorpresaSfx"},
               {&c.balloonPop, "balloonPop"},   {&c.birdSound, "birdSound"},
               {&c.iceBreakSfx, "iceBreakSfx"}, {&c.snowSfx, "snowSfx"},
               {&c.alceSfx, "alceSfx"},         {&c.camelSfx, "camelSfx"},
               {&c.vasijaSfx, "vasijaSfx"},     {&c.zombiSfx, "zombiSfx"},
               {&c.fantasmaSfx, "fantasmaSfx"}, {&c.calderoSfx, "calderoSfx"},
               {&c.skullSfx, "skullSfx"},       {&c.bombaSfx, "bombaSfx"},
               {&c.shutDown, "shutDown"},       {&c.leonSfx, "leonSfx"},
               {&c.elefanteSfx, "elefanteSfx"}}) {
        *field = eng::AudioClip::silence(name, 0.05f);
      }
      c.efectoAgua = named("EfectoAgua");
      c.efectoBarro = named("EfectoBarro");
      c.efectoCajaRota = named("EfectoCajaRota");
      c.efectoHieloRoto = named("EfectoHieloRoto");
      c.efectoZombiRoto = named("EfectoZombiRoto");
      c.efectoGlobo = named("EfectoGlobo");

      c.rocket = &engine.createObject("Cohete", body);
      c.rocket->addComponent<eng::AudioSource>(eng::AudioClip::silence("rocketLoop", 1.f), 1.f, true).setEnabled(false);
      c.rocket->setActive(false);
      c.magnet = &engine.createObject("Iman", body);
      c.magnet->addComponent<eng::AudioSource>(eng::AudioClip::silence("magnetLoop", 1.f), 1.f, true).setEnabled(false);
      c.magnet->setActive(false);
      for (eng::GameObject** stain : {&c.barroAlas, &c.barroCara, &c.barroCuerpo}) {
        *stain = &engine.createObject("Barro", body);
        (*stain)->setActive(false);
      }
      c.efectoBarroPos = &engine.createObject("EfectoBarroPos", body);
      c.efectoBarroPos->transform().setLocalPosition({0.f, -0.5f});

      eng::GameObject& gas = engine.createObject("GasBar");
      c.gasBar = &gas.addComponent<eng::Slider>();
      c.gasBar->setMaxValue(150.f);
      c.gasBar->setValue(150.f);
      c.iceCreamVan = &engine.createObject("IceCreamVan", body);
      c.iceCreamVan->setActive(false);
      c.plane = &engine.createObject("Plane", body);
      c.plane->setActive(false);
      for (eng::GameObject** guide : {&c.howToDriveEs, &c.howToDriveEN, &c.howToFlyEs, &c.howToFlyEN, &c.baseGuide}) {
        *guide = &engine.createObject("Guide");
        (*guide)->setActive(false);
      }
    });
    energyBar->gameObject().setActive(true);
    speedText->gameObject().setActive(true);
    chicken->velocidadRecuperacion = 0.f; // only the food changes the energy here
  }

  // Puts a tagged object with a trigger collider in the chicken's way along `heading`, just out
  // of reach: the next step or two bring them together. `held` puts it under a holder, as the
  // world holds food, balloons and eggs.
  eng::GameObject& thing(const std::string& tag, Shape shape, Vec2 heading = {1.f, 0.f}, bool held = false) {
    const Vec2 way = heading.normalized();
    const Vec2 at = body->transform().position() + way * 0.9f;
    eng::GameObject* made = nullptr;
    engine.build([&] {
      eng::GameObject* holder = held ? &engine.createObject(tag + "Holder") : nullptr;
      eng::GameObject& o = engine.createObject(tag, holder);
      o.setTag(tag);
      o.transform().setPosition(at);
      eng::Collider2D* collider = nullptr;
      switch (shape) {
      case Shape::Box:
        collider = &o.addComponent<eng::BoxCollider2D>(Vec2{0.6f, 0.6f});
        break;
      case Shape::Circle:
        collider = &o.addComponent<eng::CircleCollider2D>(0.3f);
        break;
      case Shape::Edge: {
        const Vec2 across{-way.y * 0.5f, way.x * 0.5f};
        collider = &o.addComponent<eng::EdgeCollider2D>(std::vector<Vec2>{across * -1.f, across});
        break;
      }
      }
      collider->setTrigger(true);
      o.addComponent<eng::SpriteRenderer>("world/" + tag);
      o.addComponent<Toque>().count = &touches[o.id()];
      made = &o;
    });
    return *made;
  }

  // Sends the chicken at `v` and steps until it touches `o` (which the contact may destroy:
  // read it by id afterwards).
  void touch(const eng::GameObject& o, Vec2 v = {5.f, 0.f}) {
    const std::uint64_t id = o.id();
    rigid->setVelocity(v);
    for (int i = 0; i < 30 && touches[id] == 0; ++i) {
      physicsStep();
    }
    ASSERT_EQ(touches[id], 1) << "the chicken never reached " << o.name();
  }

  [[nodiscard]] int posted(std::string_view name) const {
    return static_cast<int>(std::count(posts.begin(), posts.end(), name));
  }
  [[nodiscard]] int playedAt(std::string_view clip, float volume) const {
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const Played& p) {
      return p.clip == clip && std::abs(p.volume - volume) < 1e-4f;
    }));
  }
  [[nodiscard]] bool gone(std::uint64_t id) const { return engine.findById(id) == nullptr; }
  [[nodiscard]] eng::GameObject* effect(std::string_view name) const { return engine.find(name); }
  [[nodiscard]] std::vector<eng::GameObject*> all(std::string_view name) const {
    std::vector<eng::GameObject*> out;
    for (const auto& o : engine.objects()) {
      if (o->name() == name && !o->destroyed()) {
        out.push_back(o.get());
      }
    }
    return out;
  }
  [[nodiscard]] bool inChicken(const eng::GameObject* o) const { return o != nullptr && o->parent() == body; }

  void drive() { chicken->iceCreamActivo = true; }

  std::vector<Played> plays;
  std::vector<std::string> posts;
  std::map<std::uint64_t, int> touches;
  SoundManager* sound = nullptr;
};

// Whether the object has a component of kind C and it is on.
template <class C> inline bool enabledOn(const eng::GameObject& o) {
  const C* c = o.getComponent<C>();
  return c != nullptr && c->enabled();
}

inline void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace game::chicken_test
