// The chicken's trigger contacts, each met through a real contact: a tagged object with its
// trigger collider is put in the chicken's way and the world is stepped until they touch.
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
namespace {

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
               {&c.coinsSfx, "coinsSfx"},       {&c.chickenStart, "chickenStart"}, {&c.energySfx, "energySfx"},
               {&c.barroSound, "barroSound"},   {&c.waterSplash, "waterSplash"},   {&c.pigSfx, "pigSfx"},
               {&c.vacaSfx, "vacaSfx"},         {&c.sheepSfx, "sheepSfx"},         {&c.cajaRotaSfx, "cajaRotaSfx"},
               {&c.huevoSorpresaSfx, "huevoSorpresaSfx"}, {&c.balloonPop, "balloonPop"},
               {&c.birdSound, "birdSound"},     {&c.iceBreakSfx, "iceBreakSfx"},   {&c.snowSfx, "snowSfx"},
               {&c.alceSfx, "alceSfx"},         {&c.camelSfx, "camelSfx"},         {&c.vasijaSfx, "vasijaSfx"},
               {&c.zombiSfx, "zombiSfx"},       {&c.fantasmaSfx, "fantasmaSfx"},   {&c.calderoSfx, "calderoSfx"},
               {&c.skullSfx, "skullSfx"},       {&c.leonSfx, "leonSfx"},           {&c.elefanteSfx, "elefanteSfx"}}) {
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
template <class C>
bool enabledOn(const eng::GameObject& o) {
  const C* c = o.getComponent<C>();
  return c != nullptr && c->enabled();
}

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// ---- breakables ----

struct BreakCase {
  const char* tag;
  const char* notification;
  const char* effect;
  const char* sound;
  float volume;
  bool slows; // breaking through takes a third of the speed
};

class BreakTest : public TriggerScene, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakTest, SmashesWithItsEffectAndSound) {
  const BreakCase& c = GetParam();
  eng::GameObject& o = thing(c.tag, Shape::Box);
  const std::uint64_t id = o.id();
  touch(o, {9.f, 0.f});

  EXPECT_EQ(posted(c.notification), 1);
  EXPECT_TRUE(gone(id));
  ASSERT_NE(effect(c.effect), nullptr);
  EXPECT_GT(effect(c.effect)->transform().position().x, body->transform().position().x) << "spawned at the object";
  EXPECT_EQ(playedAt(c.sound, c.volume), 1);
  expectNear(rigid->velocity(), {c.slows ? 6.f : 9.f, 0.f});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BreakTest,
    ::testing::Values(BreakCase{"Caja", "choqueEnCaja", "EfectoCajaRota", "cajaRotaSfx", 0.4f, true},
                      BreakCase{"BloqueHielo", "choqueEnBloqueDeHielo", "EfectoHieloRoto", "iceBreakSfx", 0.4f, true},
                      BreakCase{"Vasija", "vasijaDestruida", "EfectoCajaRota", "vasijaSfx", 0.2f, false},
                      BreakCase{"Pocion", "pocionDestruida", "EfectoCajaRota", "vasijaSfx", 0.2f, false},
                      BreakCase{"BloquePiedra", "choqueEnBloqueDePiedra", "EfectoCajaRota", "cajaRotaSfx", 0.4f, true},
                      BreakCase{"SnowMan", "snowmanDestruido", "EfectoHieloRoto", "snowSfx", 0.6f, false},
                      BreakCase{"Tumba", "choqueEnTumba", "EfectoCajaRota", "vasijaSfx", 0.2f, false},
                      BreakCase{"SkullKnight", "choqueEnSkullKnight", "EfectoZombiRoto", "skullSfx", 0.6f, false},
                      BreakCase{"EnergyBarrel", "choqueEnBarrilEnergy", "EfectoCajaRota", "calderoSfx", 0.6f, false},
                      BreakCase{"Caldero", "choqueEnCaldero", "EfectoZombiRoto", "calderoSfx", 0.6f, true},
                      BreakCase{"CajaPixel", "choqueEnCajaPixel", "EfectoCajaRota", "cajaRotaSfx", 0.2f, true}),
    [](const auto& p) { return std::string(p.param.tag); });

struct SlowCase {
  const char* name;
  Vec2 before;
  Vec2 after;
};

class SlowDownTest : public TriggerScene, public ::testing::WithParamInterface<SlowCase> {};

// Two thirds of the horizontal speed, never below 0; the vertical speed is left alone.
TEST_P(SlowDownTest, ABoxTakesAThirdOfTheSpeed) {
  const SlowCase& c = GetParam();
  touch(thing("Caja", Shape::Box, c.before), c.before);
  expectNear(rigid->velocity(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SlowDownTest,
                         ::testing::Values(SlowCase{"forward_9_leaves_6", {9.f, 0.f}, {6.f, 0.f}},
                                           SlowCase{"falling_keeps_its_fall", {9.f, -3.f}, {6.f, -3.f}},
                                           SlowCase{"backwards_3_leaves_0", {-3.f, 0.f}, {0.f, 0.f}}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- food ----

struct FoodCase {
  const char* tag;
  const char* notification;
};

class FoodTest : public TriggerScene, public ::testing::WithParamInterface<FoodCase> {};

TEST_P(FoodTest, EatsItAndRefillsTheEnergy) {
  const FoodCase& c = GetParam();
  energyBar->setValue(5.f);
  eng::GameObject& food = thing(c.tag, Shape::Box, {1.f, 0.f}, true);
  const std::uint64_t holder = food.parent()->id();
  touch(food);

  EXPECT_EQ(posted(c.notification), 1);
  EXPECT_EQ(posts.size(), 1u) << "one notification per item";
  EXPECT_FALSE(enabledOn<eng::BoxCollider2D>(food));
  EXPECT_EQ(playedAt("energySfx", 0.5f), 1);
  EXPECT_NEAR(energyBar->value(), 5.f + 0.5f, 1e-4f) << "level-1 food";
  EXPECT_TRUE(barAnim->isPlaying("EnergyBarRecarga"));
  const std::vector<eng::GameObject*> sparkles = all("PickUpSparkle");
  EXPECT_EQ(sparkles.size(), 2u);
  const auto onChicken = std::count_if(sparkles.begin(), sparkles.end(), [&](auto* s) { return inChicken(s); });
  EXPECT_EQ(onChicken, 1) << "one where the food was, one that flies with the chicken";

  engine.stepSeconds(0.05f);
  EXPECT_FALSE(gone(holder)) << "the holder stays a moment";
  engine.stepSeconds(0.1f);
  EXPECT_TRUE(gone(holder));
}

INSTANTIATE_TEST_SUITE_P(Rows, FoodTest,
                         ::testing::Values(FoodCase{"Maiz", "comiendoLeche"}, FoodCase{"Helado", "comiendoHelado"},
                                           FoodCase{"Kebab", "comiendoKebab"},
                                           FoodCase{"HeladoMonster", "comiendoHeladoMonster"},
                                           FoodCase{"Algodon", "comiendoAlgodon"}, FoodCase{"Sandia", "comiendoSandia"},
                                           FoodCase{"Muslo", "comiendoMuslo"}, FoodCase{"Brazo", "comiendoBrazo"},
                                           FoodCase{"Burguer", "comiendoBurguer"}),
                         [](const auto& p) { return std::string(p.param.tag); });

struct FoodEnergyCase {
  const char* name;
  std::int32_t level;
  float before;
  float after;
};

class FoodEnergyTest : public TriggerScene, public ::testing::WithParamInterface<FoodEnergyCase> {};

// The food level sets what one item gives; the bar keeps the result within its range.
TEST_P(FoodEnergyTest, AddsTheFoodLevelsEnergyClampedByTheBar) {
  const FoodEnergyCase& c = GetParam();
  store->energyItemLevel = c.level;
  chicken->actualizaEnergyItemLevel();
  energyBar->setValue(c.before);
  touch(thing("Helado", Shape::Box, {1.f, 0.f}, true));
  EXPECT_NEAR(energyBar->value(), c.after, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Levels, FoodEnergyTest,
                         ::testing::Values(FoodEnergyCase{"level_4_adds_2", 4, 3.f, 5.f},
                                           FoodEnergyCase{"near_full_stops_at_the_top", 9, 8.5f, 10.f},
                                           FoodEnergyCase{"full_stays_full", 1, 10.f, 10.f}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- coins ----

TEST_F(TriggerScene, ACoinIsCountedAndHidden) {
  eng::GameObject& coin = thing("Moneda", Shape::Circle);
  touch(coin);
  EXPECT_EQ(chicken->coinsCollected, 1);
  EXPECT_FALSE(enabledOn<eng::CircleCollider2D>(coin));
  EXPECT_FALSE(enabledOn<eng::SpriteRenderer>(coin));
  EXPECT_EQ(playedAt("coinsSfx", 0.2f), 1);
  EXPECT_TRUE(posts.empty()) << "coins are counted at the results, not by notification";
}

TEST_F(TriggerScene, ACoinAfterTheWaterIsNotCounted) {
  touch(thing("Agua", Shape::Box));
  // Held still and out of sight: bring it back to its size and put the coin on it.
  body->transform().setLocalScale({1.f, 1.f});
  eng::GameObject& coin = thing("Moneda", Shape::Circle);
  coin.transform().setPosition(body->transform().position());
  physicsStep(2);
  ASSERT_EQ(touches[coin.id()], 1);
  EXPECT_EQ(chicken->coinsCollected, 0);
  EXPECT_TRUE(enabledOn<eng::CircleCollider2D>(coin));
  EXPECT_EQ(playedAt("coinsSfx", 0.2f), 0);
}

// ---- water ----

TEST_F(TriggerScene, WaterEndsTheFlightInASplash) {
  chicken->rocketActivado = true;
  chicken->rocket->setActive(true);
  chicken->iceCreamActivo = true;
  chicken->iceCreamVan->setActive(true);
  chicken->specialEvent = true;
  chicken->enBarro = true;
  rigid->setGravityScale(1.f);
  eng::GameObject& water = thing("Agua", Shape::Box);
  engine.build([&] {
    engine.createObject("Superficie", &water).transform().setLocalPosition({0.f, 0.4f});
    engine.createObject("Salpicadura", &water).transform().setLocalPosition({0.2f, 0.5f});
  });
  touch(water);

  EXPECT_EQ(posted("choqueEnAgua"), 1);
  EXPECT_FALSE(enabledOn<eng::BoxCollider2D>(water));
  EXPECT_FALSE(chicken->volando);
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_FALSE(chicken->rocket->activeSelf());
  EXPECT_FALSE(turboButton->activeSelf());
  EXPECT_FALSE(chicken->iceCreamActivo);
  EXPECT_FALSE(chicken->iceCreamVan->activeSelf());
  EXPECT_FALSE(chicken->gasBar->gameObject().activeSelf());
  EXPECT_TRUE(chicken->enSuelo);
  EXPECT_FALSE(chicken->enBarro);
  EXPECT_FALSE(chicken->specialEvent);
  EXPECT_EQ(chicken->wingPower, 0.f) << "the flap no longer pushes";
  EXPECT_FALSE(energyBar->gameObject().activeSelf());
  EXPECT_FALSE(speedText->gameObject().activeSelf());
  expectNear(rigid->velocity(), {0.f, 0.f});
  EXPECT_EQ(rigid->gravityScale(), 0.f);
  EXPECT_FALSE(enabledOn<eng::Animator>(*body));
  expectNear(body->transform().localScale(), {0.f, 0.f});
  ASSERT_NE(effect("EfectoAgua"), nullptr);
  expectNear(effect("EfectoAgua")->transform().position(), water.child(1)->transform().position());
  EXPECT_EQ(playedAt("waterSplash", 0.5f), 1);
  EXPECT_FALSE(planeButton->activeSelf());
  EXPECT_FALSE(iceCreamButton->activeSelf());

  // Whatever happens on the way, the end-of-flight test holds a second later.
  chicken->specialEvent = true;
  chicken->enSuelo = false;
  engine.stepSeconds(1.1f);
  EXPECT_FALSE(chicken->specialEvent);
  EXPECT_TRUE(chicken->enSuelo);
  EXPECT_FALSE(chicken->enBarro);
  expectNear(rigid->velocity(), {0.f, 0.f});
}

// ---- mud ----

TEST_F(TriggerScene, MudSplashesPushesAndStains) {
  eng::GameObject& mud = thing("Barro", Shape::Box);
  touch(mud, {2.f, 0.f});
  EXPECT_EQ(posted("choqueEnBarro"), 1);
  EXPECT_EQ(playedAt("barroSound", 0.15f), 1);

  physicsStep(2); // inside now: every step pushes
  EXPECT_TRUE(chicken->enBarro);
  EXPECT_TRUE(chicken->barroAlas->activeSelf());
  EXPECT_TRUE(chicken->barroCara->activeSelf());
  EXPECT_TRUE(chicken->barroCuerpo->activeSelf());
  const std::vector<eng::GameObject*> splashes = all("EfectoBarro");
  ASSERT_FALSE(splashes.empty());
  const Vec2 foot = chicken->efectoBarroPos->transform().position();
  EXPECT_TRUE(std::any_of(splashes.begin(), splashes.end(), [&](const eng::GameObject* s) {
    return Vec2::distance(s->transform().position(), foot) < 1e-4f;
  })) << "the latest splash is at the chicken's feet";
  EXPECT_FALSE(inChicken(splashes.back())) << "the splash stays in the mud";
  EXPECT_EQ(posted("choqueEnBarro"), 1) << "entering counts once";
}

struct MudPushCase {
  const char* name;
  std::int32_t helmet;
  bool inVan;
  float gainPerStep; // force x 0.02 s over a mass of 1
  bool stains;
};

class MudPushTest : public TriggerScene, public ::testing::WithParamInterface<MudPushCase> {};

TEST_P(MudPushTest, PushesForwardOnEveryStepInside) {
  const MudPushCase& c = GetParam();
  store->cascoActual = c.helmet;
  chicken->actualizaCasco();
  if (c.inVan) {
    drive();
  }
  eng::GameObject& mud = thing("Barro", Shape::Box);
  touch(mud, {2.f, 0.f});
  physicsStep();
  const float before = rigid->velocity().x;
  physicsStep();
  EXPECT_NEAR(rigid->velocity().x - before, c.gainPerStep, 1e-4f);
  EXPECT_EQ(chicken->enBarro, c.stains);
  EXPECT_EQ(chicken->barroCara->activeSelf(), c.stains);
}

INSTANTIATE_TEST_SUITE_P(Pushes, MudPushTest,
                         ::testing::Values(MudPushCase{"bare", 0, false, 0.12f, true},
                                           MudPushCase{"soldier_pushes_twice_as_hard", 1, false, 0.24f, true},
                                           MudPushCase{"a_van_rolls_through", 0, true, 0.f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TriggerScene, LeavingMudClearsTheFlagButNotTheStains) {
  eng::GameObject& mud = thing("Barro", Shape::Box);
  touch(mud, {6.f, 0.f});
  physicsStep(2);
  ASSERT_TRUE(chicken->enBarro);
  for (int i = 0; i < 30 && chicken->enBarro; ++i) {
    physicsStep();
  }
  EXPECT_FALSE(chicken->enBarro);
  EXPECT_GT(body->transform().position().x, mud.transform().position().x + 0.3f) << "left by the far side";
  EXPECT_TRUE(chicken->barroCuerpo->activeSelf());
}

// ---- rocket and magnet ----

TEST_F(TriggerScene, ARocketHoldsItsSpeedAndHandsBackABonus) {
  eng::GameObject& item = thing("Rocket", Shape::Circle);
  auto& itemAnim = item.addComponent<eng::Animator>();
  itemAnim.addState("RocketTaken", 0.5f);
  itemAnim.setEnabled(false);
  touch(item);

  EXPECT_EQ(posted("coheteUsado"), 1);
  EXPECT_TRUE(itemAnim.enabled());
  EXPECT_FALSE(enabledOn<eng::CircleCollider2D>(item));
  EXPECT_TRUE(chicken->rocketActivado);
  EXPECT_TRUE(chicken->rocket->activeSelf());
  EXPECT_TRUE(enabledOn<eng::AudioSource>(*chicken->rocket));
  EXPECT_EQ(playedAt("chickenStart", 0.2f), 1);
  EXPECT_NEAR(chicken->rocketPower, 5.f + 3.f, 1e-4f) << "the speed it had plus the level-1 power";

  rigid->setVelocity({2.f, 0.f}); // something slowed it: the rocket holds its speed
  physicsStep();
  EXPECT_NEAR(rigid->velocity().x, 8.f, 1e-4f);

  engine.stepSeconds(1.05f); // level-1 duration: 1 s
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_FALSE(chicken->rocket->activeSelf());
  EXPECT_NEAR(chicken->rocketPower, 3.f, 1e-4f);
  // 8 - 3 + 5 on the last frame, then the parting push of 50 for one step adds 1.
  EXPECT_NEAR(rigid->velocity().x, 11.f, 1e-3f);
}

TEST_F(TriggerScene, ASecondRocketStartsTheTimeAgain) {
  touch(thing("Rocket", Shape::Circle));
  engine.stepSeconds(0.5f);
  touch(thing("Rocket", Shape::Circle), rigid->velocity());
  EXPECT_NEAR(chicken->rocketPower, 8.f + 8.f, 1e-4f) << "the held speed on top of the raised power";

  engine.stepSeconds(0.8f); // 1.3 s after the first: its time would be over
  EXPECT_TRUE(chicken->rocketActivado);
  engine.stepSeconds(0.3f);
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_NEAR(chicken->rocketPower, 3.f, 1e-4f);
}

TEST_F(TriggerScene, ARocketCutShortByABarrelDoesNotEndTheNextOne) {
  touch(thing("Rocket", Shape::Circle));
  touch(thing("Barril", Shape::Circle), rigid->velocity());
  engine.stepSeconds(0.5f);
  touch(thing("Rocket", Shape::Circle), {5.f, 0.f});
  engine.stepSeconds(0.7f); // past the first rocket's second
  EXPECT_TRUE(chicken->rocketActivado);
  EXPECT_TRUE(chicken->rocket->activeSelf());
}

struct ScriptedCase {
  const char* tag;
  const char* notification;
};

class RefusedDuringEventTest : public TriggerScene, public ::testing::WithParamInterface<ScriptedCase> {};

// A vehicle, barrel, bomb or storm owns the chicken: the item is left where it is.
TEST_P(RefusedDuringEventTest, IsLeftAloneWhileAnEventRuns) {
  const ScriptedCase& c = GetParam();
  chicken->specialEvent = true;
  eng::GameObject& item = thing(c.tag, Shape::Circle);
  touch(item);
  EXPECT_EQ(posted(c.notification), 0);
  EXPECT_TRUE(enabledOn<eng::CircleCollider2D>(item));
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_FALSE(chicken->magnetActivado);
  EXPECT_FALSE(chicken->rocket->activeSelf());
  EXPECT_FALSE(chicken->magnet->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Items, RefusedDuringEventTest,
                         ::testing::Values(ScriptedCase{"Rocket", "coheteUsado"}, ScriptedCase{"Magnet", "imanUsado"}),
                         [](const auto& p) { return std::string(p.param.tag); });

TEST_F(TriggerScene, AMagnetShowsForItsTimeAndASecondOneStartsAgain) {
  eng::GameObject& item = thing("Magnet", Shape::Circle);
  touch(item);
  EXPECT_EQ(posted("imanUsado"), 1);
  EXPECT_FALSE(enabledOn<eng::CircleCollider2D>(item));
  EXPECT_TRUE(chicken->magnetActivado);
  EXPECT_TRUE(chicken->magnet->activeSelf());
  EXPECT_TRUE(enabledOn<eng::AudioSource>(*chicken->magnet));

  engine.stepSeconds(1.5f); // level 1: 2 s
  touch(thing("Magnet", Shape::Circle), {5.f, 0.f});
  engine.stepSeconds(1.f); // 2.5 s after the first
  EXPECT_TRUE(chicken->magnetActivado);
  engine.stepSeconds(1.1f);
  EXPECT_FALSE(chicken->magnetActivado);
  EXPECT_FALSE(chicken->magnet->activeSelf());
}

struct LoopSoundCase {
  const char* tag;
  bool muted;
};

class LoopSoundTest : public TriggerScene, public ::testing::WithParamInterface<LoopSoundCase> {};

// The rocket's and the magnet's hum stay off while the effects are muted.
TEST_P(LoopSoundTest, FollowsTheEffectsSwitch) {
  const LoopSoundCase& c = GetParam();
  sound->sourceSfx->setMute(c.muted);
  touch(thing(c.tag, Shape::Circle));
  eng::GameObject* carried = std::string(c.tag) == "Rocket" ? chicken->rocket : chicken->magnet;
  EXPECT_EQ(enabledOn<eng::AudioSource>(*carried), !c.muted);
}

INSTANTIATE_TEST_SUITE_P(Switch, LoopSoundTest,
                         ::testing::Values(LoopSoundCase{"Rocket", false}, LoopSoundCase{"Rocket", true},
                                           LoopSoundCase{"Magnet", false}, LoopSoundCase{"Magnet", true}),
                         [](const auto& p) { return std::string(p.param.tag) + (p.param.muted ? "_muted" : "_heard"); });

// ---- barrel ----

TEST_F(TriggerScene, ABarrelPutsOutTheRocketButLetsItsTimeRun) {
  touch(thing("Rocket", Shape::Circle));
  touch(thing("Barril", Shape::Circle), rigid->velocity());
  EXPECT_EQ(posted("barrilUsado"), 1);
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_FALSE(chicken->rocket->activeSelf());
  EXPECT_TRUE(chicken->isSequenceRunning("cuentaCohete"));
  engine.stepSeconds(1.1f);
  EXPECT_NEAR(chicken->rocketPower, 3.f, 1e-4f) << "its end still restores the power";
}

TEST_F(TriggerScene, ABarrelInAVehicleChangesNothing) {
  touch(thing("Rocket", Shape::Circle));
  drive();
  touch(thing("Barril", Shape::Circle), rigid->velocity());
  EXPECT_EQ(posted("barrilUsado"), 0);
  EXPECT_TRUE(chicken->rocketActivado);
  EXPECT_TRUE(chicken->rocket->activeSelf());
}

// ---- the bird ----

TEST_F(TriggerScene, ABirdThrowsTheChickenOnAndUp) {
  eng::GameObject& bird = thing("BouncyBird", Shape::Edge, {9.f, -2.f});
  auto& anim = bird.addComponent<eng::Animator>();
  anim.addState("BouncyBirdFly", 1.f, true);
  anim.addState("BouncyBirdFlyHit", 0.5f);
  touch(bird, {9.f, -2.f});
  EXPECT_EQ(posted("choqueEnPajaro"), 1);
  expectNear(rigid->velocity(), {12.f, 4.f});
  EXPECT_FALSE(enabledOn<eng::EdgeCollider2D>(bird));
  EXPECT_TRUE(anim.isPlaying("BouncyBirdFlyHit"));
  EXPECT_EQ(playedAt("birdSound", 0.6f), 1);
}

TEST_F(TriggerScene, ABirdInAVehicleCountsTwiceAndGivesNoBounce) {
  drive();
  eng::GameObject& bird = thing("BouncyBird", Shape::Edge);
  touch(bird);
  EXPECT_EQ(posted("choqueEnPajaro"), 2);
  expectNear(rigid->velocity(), {5.f, 0.f});
  EXPECT_FALSE(enabledOn<eng::EdgeCollider2D>(bird));
}

// ---- balloons, beach balls, surprise eggs ----

TEST_F(TriggerScene, ABalloonBurstsAndGoesAfterItsAnimation) {
  eng::GameObject& balloon = thing("Globo", Shape::Box, {1.f, 0.f}, true);
  auto& anim = balloon.addComponent<eng::Animator>();
  anim.addState("Globo", 1.f, true);
  const std::uint64_t id = balloon.id();
  const std::uint64_t holder = balloon.parent()->id();
  touch(balloon);
  EXPECT_EQ(posted("choqueEnGlobo"), 1);
  EXPECT_FALSE(enabledOn<eng::BoxCollider2D>(balloon));
  EXPECT_EQ(playedAt("balloonPop", 0.3f), 1);
  EXPECT_EQ(playedAt("cajaRotaSfx", 0.2f), 1);
  EXPECT_TRUE(anim.getBool("aExplotar"));
  ASSERT_NE(effect("EfectoGlobo"), nullptr);
  expectNear(effect("EfectoGlobo")->transform().position(), balloon.transform().position());
  expectNear(rigid->velocity(), {5.f, 0.f});

  engine.stepSeconds(0.15f);
  EXPECT_FALSE(gone(id));
  engine.stepSeconds(0.1f);
  EXPECT_TRUE(gone(id));
  EXPECT_FALSE(gone(holder));
  engine.stepSeconds(0.3f);
  EXPECT_TRUE(gone(holder));
}

TEST_F(TriggerScene, ABeachBallBurstsInPlace) {
  eng::GameObject& ball = thing("PelotaPlaya", Shape::Circle);
  touch(ball);
  EXPECT_EQ(posted("choqueEnPelotaDePlaya"), 1);
  EXPECT_FALSE(enabledOn<eng::CircleCollider2D>(ball));
  EXPECT_FALSE(enabledOn<eng::SpriteRenderer>(ball));
  EXPECT_EQ(playedAt("cajaRotaSfx", 0.2f), 1);
  ASSERT_NE(effect("EfectoGlobo"), nullptr);
  engine.stepSeconds(1.f);
  EXPECT_FALSE(gone(ball.id())) << "only hidden";
}

TEST_F(TriggerScene, ASurpriseEggIsRecordedThenCounted) {
  eng::GameObject& egg = thing("HuevoSorpresa", Shape::Circle, {1.f, 0.f}, true);
  const std::uint64_t holder = egg.parent()->id();
  touch(egg);
  EXPECT_FALSE(enabledOn<eng::CircleCollider2D>(egg));
  EXPECT_EQ(playedAt("balloonPop", 0.3f), 1);
  EXPECT_EQ(playedAt("huevoSorpresaSfx", 0.5f), 1);
  ASSERT_NE(effect("EfectoGlobo"), nullptr);
  EXPECT_EQ(posts, (std::vector<std::string>{"huevoSorpresaRecogido", "choqueHuevoSorpresa"}));
  engine.stepSeconds(0.05f);
  EXPECT_FALSE(gone(holder));
  engine.stepSeconds(0.1f);
  EXPECT_TRUE(gone(holder));
}

// ---- what a vehicle drives through ----

struct VehicleRowCase {
  const char* tag;
  Shape shape;
  const char* notification; // null: not counted
  const char* sound;        // null: silent
  float volume;
  const char* smash; // the effect of an object that breaks; null: it stays, edge off
};

class VehicleRowTest : public TriggerScene, public ::testing::WithParamInterface<VehicleRowCase> {};

TEST_P(VehicleRowTest, AVehicleDrivesThroughAndStillCounts) {
  const VehicleRowCase& c = GetParam();
  drive();
  eng::GameObject& o = thing(c.tag, c.shape);
  const std::uint64_t id = o.id();
  touch(o);
  expectNear(rigid->velocity(), {5.f, 0.f});
  if (c.notification != nullptr) {
    EXPECT_EQ(posted(c.notification), 1);
    EXPECT_EQ(posts.size(), 1u);
  } else {
    EXPECT_TRUE(posts.empty());
  }
  if (c.sound != nullptr) {
    EXPECT_EQ(playedAt(c.sound, c.volume), 1);
  } else {
    EXPECT_TRUE(plays.empty());
  }
  if (c.smash != nullptr) {
    EXPECT_TRUE(gone(id));
    EXPECT_NE(effect(c.smash), nullptr);
  } else {
    EXPECT_FALSE(enabledOn<eng::EdgeCollider2D>(o));
  }
}

TEST_P(VehicleRowTest, OutOfAVehicleTheTriggerTableLeavesItToTheCollisions) {
  const VehicleRowCase& c = GetParam();
  eng::GameObject& o = thing(c.tag, c.shape);
  touch(o);
  EXPECT_TRUE(posts.empty());
  EXPECT_TRUE(plays.empty());
  EXPECT_FALSE(gone(o.id()));
  EXPECT_TRUE(enabledOn<eng::Collider2D>(o));
  expectNear(rigid->velocity(), {5.f, 0.f});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VehicleRowTest,
    ::testing::Values(VehicleRowCase{"Seta", Shape::Edge, "choqueEnSeta", nullptr, 0.f, nullptr},
                      VehicleRowCase{"BouncyFish", Shape::Edge, nullptr, nullptr, 0.f, nullptr},
                      VehicleRowCase{"Cerdo", Shape::Edge, "choqueEnCerdo", "pigSfx", 0.6f, nullptr},
                      VehicleRowCase{"Vaca", Shape::Edge, "choqueEnVaca", "vacaSfx", 0.6f, nullptr},
                      VehicleRowCase{"Alce", Shape::Edge, "choqueEnAlce", "alceSfx", 0.6f, nullptr},
                      VehicleRowCase{"Camel", Shape::Edge, "choqueEnCamello", "camelSfx", 0.6f, nullptr},
                      VehicleRowCase{"Oveja", Shape::Edge, "choqueEnOveja", "sheepSfx", 0.6f, nullptr},
                      VehicleRowCase{"Fantasma", Shape::Edge, "choqueEnFantasma", "fantasmaSfx", 1.f, nullptr},
                      VehicleRowCase{"Zombi", Shape::Box, "choqueEnZombie", "zombiSfx", 0.6f, "EfectoZombiRoto"},
                      VehicleRowCase{"Esqueleto", Shape::Box, "choqueEnEsqueleto", "skullSfx", 0.6f, "EfectoCajaRota"},
                      VehicleRowCase{"Leon", Shape::Edge, "choqueEnLeon", "leonSfx", 0.6f, nullptr},
                      VehicleRowCase{"Elefante", Shape::Edge, "choqueEnElefante", "elefanteSfx", 0.6f, nullptr},
                      VehicleRowCase{"Monster", Shape::Edge, "choqueEnMonstruo", "elefanteSfx", 0.6f, nullptr},
                      VehicleRowCase{"TrampolinPixel", Shape::Edge, "choqueEnTrampolin", nullptr, 0.f, nullptr},
                      VehicleRowCase{"EnergyShop", Shape::Edge, nullptr, nullptr, 0.f, nullptr}),
    [](const auto& p) { return std::string(p.param.tag); });

// ---- picking up a vehicle ----

struct PickUpCase {
  const char* tag;
  const char* notification;
  bool english;
  bool firstTime;
};

class PickUpTest : public TriggerScene, public ::testing::WithParamInterface<PickUpCase> {
protected:
  [[nodiscard]] bool isVan() const { return std::string(GetParam().tag) == "IceCreamItem"; }
  eng::GameObject* model() const { return isVan() ? chicken->iceCreamVan : chicken->plane; }
  eng::GameObject* guide(bool english) const {
    if (isVan()) {
      return english ? chicken->howToDriveEN : chicken->howToDriveEs;
    }
    return english ? chicken->howToFlyEN : chicken->howToFlyEs;
  }
};

TEST_P(PickUpTest, TakesTheVehicleAndShowsHowToDriveItTheFirstTime) {
  const PickUpCase& c = GetParam();
  store->languageDetected = c.english ? 1 : 0;
  store->firstTimeVan = c.firstTime;
  store->firstTimePlane = c.firstTime;
  eng::GameObject& item = thing(c.tag, Shape::Circle);
  touch(item);

  EXPECT_EQ(posted(c.notification), 1);
  EXPECT_TRUE(model()->activeSelf());
  EXPECT_FALSE(enabledOn<eng::CircleCollider2D>(item));
  EXPECT_TRUE(chicken->specialEvent) << "the vehicle's start has run";
  EXPECT_EQ(isVan() ? chicken->iceCreamActivo : chicken->planeActivo, true);
  EXPECT_EQ(guide(c.english)->activeSelf(), c.firstTime);
  EXPECT_FALSE(guide(!c.english)->activeSelf());
  EXPECT_EQ(chicken->baseGuide->activeSelf(), c.firstTime);
  EXPECT_EQ(engine.time().timeScale, c.firstTime ? 0.f : 1.f);
}

INSTANTIATE_TEST_SUITE_P(
    Vehicles, PickUpTest,
    ::testing::Values(PickUpCase{"IceCreamItem", "furgonetaUsada", true, true},
                      PickUpCase{"IceCreamItem", "furgonetaUsada", false, true},
                      PickUpCase{"IceCreamItem", "furgonetaUsada", true, false},
                      PickUpCase{"PlaneItem", "avionetaUsada", true, true},
                      PickUpCase{"PlaneItem", "avionetaUsada", false, true},
                      PickUpCase{"PlaneItem", "avionetaUsada", false, false}),
    [](const auto& p) {
      return std::string(p.param.tag) + (p.param.english ? "_en" : "_es") + (p.param.firstTime ? "_first" : "_again");
    });

struct BusyCase {
  const char* name;
  const char* tag;
  bool van;
  bool plane;
  bool event;
};

class PickUpRefusedTest : public TriggerScene, public ::testing::WithParamInterface<BusyCase> {};

// One vehicle at a time, and none while a barrel, bomb or storm owns the chicken.
TEST_P(PickUpRefusedTest, LeavesTheItemWhereItIs) {
  const BusyCase& c = GetParam();
  chicken->iceCreamActivo = c.van;
  chicken->planeActivo = c.plane;
  chicken->specialEvent = c.event;
  eng::GameObject& item = thing(c.tag, Shape::Circle);
  touch(item);
  EXPECT_TRUE(posts.empty());
  EXPECT_TRUE(enabledOn<eng::CircleCollider2D>(item));
  EXPECT_FALSE(chicken->isSequenceRunning("cuentaIceCream"));
  EXPECT_FALSE(chicken->isSequenceRunning("cuentaPlane"));
  EXPECT_FALSE(chicken->baseGuide->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Busy, PickUpRefusedTest,
                         ::testing::Values(BusyCase{"van_while_driving", "IceCreamItem", true, false, false},
                                           BusyCase{"van_while_flying", "IceCreamItem", false, true, false},
                                           BusyCase{"van_during_an_event", "IceCreamItem", false, false, true},
                                           BusyCase{"plane_while_driving", "PlaneItem", true, false, false},
                                           BusyCase{"plane_while_flying", "PlaneItem", false, true, false},
                                           BusyCase{"plane_during_an_event", "PlaneItem", false, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TriggerScene, WaterCancelsAVehicleOnItsWayIn) {
  store->firstTimeVan = false;
  touch(thing("IceCreamItem", Shape::Circle));
  ASSERT_TRUE(chicken->iceCreamActivo);
  touch(thing("Agua", Shape::Box), rigid->velocity());
  EXPECT_FALSE(chicken->iceCreamActivo);
  EXPECT_FALSE(chicken->iceCreamVan->activeSelf());
  EXPECT_FALSE(iceCreamButton->activeSelf());
  EXPECT_FALSE(chicken->gasBar->gameObject().activeSelf());
  EXPECT_FALSE(chicken->specialEvent);
}

TEST_F(TriggerScene, ThePlaneDrivesThroughToo) {
  chicken->planeActivo = true;
  eng::GameObject& cow = thing("Vaca", Shape::Edge);
  touch(cow);
  EXPECT_EQ(posted("choqueEnVaca"), 1);
  EXPECT_FALSE(enabledOn<eng::EdgeCollider2D>(cow));
}

} // namespace
} // namespace game::chicken_test
