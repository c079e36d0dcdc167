#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ChickenScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "game/chicken/ChickenTuning.h"
#include "game/services/SoundManager.h"

namespace game::chicken_test {
namespace {

using eng::Vec2;

template <class T> bool isOn(const eng::GameObject& o) {
  const T* c = o.getComponent<T>();
  return c != nullptr && c->enabled();
}

// Writes down every collision the chicken's body meets, with the velocity the physics step left
// it: what the chicken's own rows read as vx0.
class ContactLog : public eng::Behaviour {
public:
  struct Entry {
    std::string tag;
    Vec2 velocity;
  };
  std::vector<Entry> begins;
  std::vector<std::string> ends;

  void onCollisionBegin(const eng::Collision2D& c) override { begins.push_back({c.otherObject->tag(), c.velocity}); }
  void onCollisionEnd(const eng::Collision2D& c) override { ends.push_back(c.otherObject->tag()); }
};

// The chicken of ChickenScene with a sound player, a silent clip in every effect field, the
// templates the collision rows spawn, the flap, rocket and vehicle objects, and a log of what
// it posts and what it meets. Solid objects are placed under (or over) the chicken, which is
// sent at them and stepped until the contact.
class CollisionScene : public ChickenScene {
protected:
  CollisionScene() {
    engine.hub().setPostListener([this](std::string_view name, const eng::Behaviour* sender) {
      if (sender == chicken) {
        ++posts[std::string(name)];
      }
    });
    engine.build([&] {
      eng::GameObject& sound = engine.createObject("SoundManager");
      auto& sfx1 = sound.addComponent<eng::AudioSource>();
      auto& sfx2 = sound.addComponent<eng::AudioSource>();
      player = &sound.addComponent<SoundManager>();
      player->sourceSfx = &sfx1;
      player->sourceSfx2 = &sfx2;

      log = &body->addComponent<ContactLog>();
      flapButton = &engine.createObject("ButtonAlas");
      rocketObject = &engine.createObject("Rocket", body);
      van = &engine.createObject("IceCreamVan", body);
      vanBall = &engine.createObject("IceCreamBall", body);
      planeObject = &engine.createObject("Plane", body);
      eng::GameObject& gas = engine.createObject("GasBar");
      gasBar = &gas.addComponent<eng::Slider>();
      gasBar->setMaxValue(1000.f); // a full tank: no vehicle runs dry during a test
      gasBar->setValue(1000.f);
      van->setActive(false); // shown when taken
      planeObject->setActive(false);
    });
    engine.stepFrames(1);

    for (eng::ClipRef CtrlChicken::*field :
         {&CtrlChicken::boingSound, &CtrlChicken::pigSfx, &CtrlChicken::vacaSfx, &CtrlChicken::sheepSfx,
          &CtrlChicken::alceSfx, &CtrlChicken::camelSfx, &CtrlChicken::fantasmaSfx, &CtrlChicken::zombiSfx,
          &CtrlChicken::skullSfx, &CtrlChicken::leonSfx, &CtrlChicken::elefanteSfx, &CtrlChicken::bombaSfx,
          &CtrlChicken::chickenStart}) {
      chicken->*field = eng::AudioClip::silence("clip", 10.f); // still playing when looked at
    }
    chicken->efectoCajaRota = named("BoxBits");
    chicken->efectoZombiRoto = named("ZombieBits");
    chicken->efectoBomba = named("Blast");
    chicken->efectoRayoNube = named("Lightning");
    chicken->buttonAlas = flapButton;
    chicken->rocket = rocketObject;
    chicken->iceCreamVan = van;
    chicken->iceCreamBall = vanBall;
    chicken->plane = planeObject;
    chicken->gasBar = gasBar;
  }

  // A solid line with a frictionless surface, so that the contact keeps the speed along it;
  // the animals carry a hit animation that waits switched off.
  eng::GameObject& line(const std::string& tag, Vec2 at, float halfLength = 4.f) {
    eng::GameObject* o = nullptr;
    engine.build([&] {
      o = &engine.createObject(tag);
      o->setTag(tag);
      o->transform().setPosition(at);
      auto& edge = o->addComponent<eng::EdgeCollider2D>(std::vector<Vec2>{{-halfLength, 0.f}, {halfLength, 0.f}});
      edge.setSharedMaterial(slippery);
      auto& anim = o->addComponent<eng::Animator>();
      anim.addState("Hit", 0.5f);
      anim.setEnabled(false);
    });
    return *o;
  }

  // A bomb hanging from its holder: a solid circle.
  eng::GameObject& bomb(Vec2 at) {
    eng::GameObject* b = nullptr;
    engine.build([&] {
      eng::GameObject& holder = engine.createObject("BombHolder");
      holder.transform().setPosition(at);
      b = &engine.createObject("Bomba", &holder);
      b->setTag("Bomba");
      b->addComponent<eng::CircleCollider2D>(0.4f).setSharedMaterial(slippery);
    });
    return *b;
  }

  // Sends the chicken at `velocity` and steps one physics step at a time until it meets an
  // object with `tag`; the step that meets it has run its contact callbacks.
  ContactLog::Entry hit(const std::string& tag, Vec2 velocity, int maxSteps = 100) {
    rigid->setVelocity(velocity);
    for (int i = 0; i < maxSteps; ++i) {
      physicsStep();
      for (const ContactLog::Entry& e : log->begins) {
        if (e.tag == tag) {
          return e;
        }
      }
    }
    ADD_FAILURE() << "the chicken never met " << tag;
    return {};
  }

  eng::NullMixer& mixer() { return dynamic_cast<eng::NullMixer&>(engine.service<eng::AudioSystem>().mixer()); }

  // The volumes at which a clip was started (the null mixer numbers voices from 1).
  std::vector<float> playedAt(const eng::ClipRef& clip) {
    std::vector<float> out;
    for (eng::VoiceId v = 1; v < 512; ++v) {
      if (mixer().clip(v) == clip.get()) {
        out.push_back(mixer().volume(v));
      }
    }
    return out;
  }

  void wearHelmet(std::int32_t helmet) {
    store->cascoActual = helmet;
    engine.hub().post("actualizaDatos", nullptr);
  }

  // Steps frame by frame while `held` holds, at most `seconds` of game time.
  float stepWhile(const std::function<bool()>& held, float seconds) {
    float t = 0.f;
    while (held() && t < seconds) {
      engine.stepFrames(1);
      t += engine.time().targetFrameSeconds();
    }
    return t;
  }

  std::shared_ptr<eng::PhysicsMaterial2D> slippery =
      std::make_shared<eng::PhysicsMaterial2D>(eng::PhysicsMaterial2D{0.f, 0.f});
  std::map<std::string, int> posts;
  SoundManager* player = nullptr;
  ContactLog* log = nullptr;
  eng::GameObject* flapButton = nullptr;
  eng::GameObject* rocketObject = nullptr;
  eng::GameObject* van = nullptr;
  eng::GameObject* vanBall = nullptr;
  eng::GameObject* planeObject = nullptr;
  eng::Slider* gasBar = nullptr;
};

// ---- the springy objects ----

enum class Throw { Bounce, Sheep };

struct SpringCase {
  const char* tag;
  const char* notification; // nullptr: posts nothing
  eng::ClipRef CtrlChicken::*sound;
  float volume;
  bool edgeOff;
  bool animates;
  const char* smashedInto; // the effect left where it stood; nullptr keeps the object
  Throw kind;
};

std::string caseName(const ::testing::TestParamInfo<SpringCase>& p) {
  return p.param.tag;
}

const auto kSprings = ::testing::Values(
    SpringCase{"Seta", "choqueEnSeta", &CtrlChicken::boingSound, 0.6f, true, true, nullptr, Throw::Bounce},
    SpringCase{"BouncyFish", nullptr, &CtrlChicken::boingSound, 0.6f, true, false, nullptr, Throw::Bounce},
    SpringCase{"Cerdo", "choqueEnCerdo", &CtrlChicken::pigSfx, 0.6f, true, true, nullptr, Throw::Bounce},
    SpringCase{"Vaca", "choqueEnVaca", &CtrlChicken::vacaSfx, 0.6f, true, true, nullptr, Throw::Bounce},
    SpringCase{"Oveja", "choqueEnOveja", &CtrlChicken::sheepSfx, 0.6f, true, false, nullptr, Throw::Sheep},
    SpringCase{"Alce", "choqueEnAlce", &CtrlChicken::alceSfx, 0.6f, true, true, nullptr, Throw::Bounce},
    SpringCase{"Camel", "choqueEnCamello", &CtrlChicken::camelSfx, 0.6f, true, false, nullptr, Throw::Bounce},
    SpringCase{"Fantasma", "choqueEnFantasma", &CtrlChicken::fantasmaSfx, 1.0f, true, false, nullptr, Throw::Bounce},
    SpringCase{"Zombi", "choqueEnZombie", &CtrlChicken::zombiSfx, 0.6f, false, false, "ZombieBits", Throw::Bounce},
    SpringCase{"Esqueleto", "choqueEnEsqueleto", &CtrlChicken::skullSfx, 0.6f, false, false, "BoxBits", Throw::Bounce},
    SpringCase{"Leon", "choqueEnLeon", &CtrlChicken::leonSfx, 0.6f, true, false, nullptr, Throw::Bounce},
    SpringCase{"Elefante", "choqueEnElefante", &CtrlChicken::elefanteSfx, 0.6f, true, false, nullptr, Throw::Bounce},
    SpringCase{"TrampolinPixel", "choqueEnTrampolin", &CtrlChicken::boingSound, 0.6f, true, true, nullptr,
               Throw::Bounce},
    SpringCase{"Monster", "choqueEnMonstruo", &CtrlChicken::zombiSfx, 0.6f, true, false, nullptr, Throw::Bounce},
    SpringCase{"EnergyShop", nullptr, &CtrlChicken::boingSound, 0.6f, true, false, nullptr, Throw::Bounce});

class SpringTest : public CollisionScene, public ::testing::WithParamInterface<SpringCase> {
protected:
  // What a contact leaves of the object. A smashed object goes with the frame of its contact,
  // so the object is looked up by id, never held.
  void expectMet(const SpringCase& c, std::uint64_t id, Vec2 where) {
    if (c.notification != nullptr) {
      EXPECT_EQ(posts[c.notification], 1) << c.notification;
    }
    EXPECT_EQ(posts.size(), c.notification != nullptr ? 1u : 0u) << "no other notification";
    EXPECT_EQ(playedAt(chicken->*c.sound), std::vector<float>{c.volume});
    eng::GameObject* thing = engine.findById(id);
    if (c.smashedInto != nullptr) {
      EXPECT_EQ(thing, nullptr) << "smashed";
      eng::GameObject* bits = engine.find(c.smashedInto);
      ASSERT_NE(bits, nullptr);
      EXPECT_EQ(bits->transform().position(), where);
      return;
    }
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(isOn<eng::EdgeCollider2D>(*thing), !c.edgeOff) << "it works once";
    EXPECT_EQ(isOn<eng::Animator>(*thing), c.animates) << "the hit animation";
  }
};

// Out of a vehicle the chicken leaves with vx0 + vx0 / 3 and 6 more upwards (the sheep:
// vx0 / 2.5 and 7), from the velocity the contact left it with.
TEST_P(SpringTest, ThrowsTheChickenForwardAndUp) {
  const SpringCase& c = GetParam();
  const std::uint64_t id = line(c.tag, {0.f, -1.f}).id();
  const ContactLog::Entry met = hit(c.tag, {12.f, -5.f});
  EXPECT_NEAR(met.velocity.x, 12.f, 1e-4f) << "a frictionless landing keeps the speed along the back";

  const Vec2 v = rigid->velocity();
  if (c.kind == Throw::Bounce) {
    EXPECT_NEAR(v.x, 16.f, 1e-3f);
    EXPECT_NEAR(v.y, met.velocity.y + 6.f, 1e-4f);
  } else {
    EXPECT_NEAR(v.x, 12.f + 12.f / 2.5f, 1e-3f);
    EXPECT_NEAR(v.y, met.velocity.y + 7.f, 1e-4f);
  }
  expectMet(c, id, {0.f, -1.f});
}

// In the van or the plane the object is still met, counted and heard, and loses its edge, but
// the vehicle keeps its own speed.
TEST_P(SpringTest, InAVehicleOnlyTheThrowIsSkipped) {
  const SpringCase& c = GetParam();
  for (bool* vehicle : {&chicken->iceCreamActivo, &chicken->planeActivo}) {
    SCOPED_TRACE(vehicle == &chicken->iceCreamActivo ? "van" : "plane");
    posts.clear();
    log->begins.clear();
    chicken->iceCreamActivo = false;
    chicken->planeActivo = false;
    *vehicle = true;
    const Vec2 where = body->transform().position() + Vec2{0.f, -1.f};
    const std::uint64_t id = line(c.tag, where).id();
    const ContactLog::Entry met = hit(c.tag, {6.f, -5.f});

    const Vec2 v = rigid->velocity();
    EXPECT_NEAR(v.x, met.velocity.x, 1e-5f);
    EXPECT_NEAR(v.y, met.velocity.y, 1e-5f);
    if (c.notification != nullptr) {
      EXPECT_EQ(posts[c.notification], 1) << c.notification;
    }
    if (vehicle == &chicken->iceCreamActivo) {
      expectMet(c, id, where); // the sounds and effects once: the plane's round adds to them
    }
    if (eng::GameObject* left = engine.findById(id)) {
      left->destroy();
    }
    engine.stepFrames(1);
    rigid->setVelocity({0.f, 0.f});
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, SpringTest, kSprings, caseName);

struct ThrowCase {
  const char* name;
  const char* tag;
  float vx0;
  float vxAfter;
  float lift;
};

class ThrowTest : public CollisionScene, public ::testing::WithParamInterface<ThrowCase> {};

// The throw multiplies whatever sign it finds: a chicken going backwards goes further back.
TEST_P(ThrowTest, ScalesTheSpeedItFinds) {
  const ThrowCase& c = GetParam();
  line(c.tag, {0.f, -1.f});
  const ContactLog::Entry met = hit(c.tag, {c.vx0, -5.f});
  EXPECT_NEAR(met.velocity.x, c.vx0, 1e-4f);
  EXPECT_NEAR(rigid->velocity().x, c.vxAfter, 1e-3f);
  EXPECT_NEAR(rigid->velocity().y, met.velocity.y + c.lift, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ThrowTest,
                         ::testing::Values(ThrowCase{"pig_at_12", "Cerdo", 12.f, 16.f, 6.f},
                                           ThrowCase{"sheep_at_10", "Oveja", 10.f, 14.f, 7.f},
                                           ThrowCase{"cow_backwards_at_minus_3", "Vaca", -3.f, -4.f, 6.f},
                                           ThrowCase{"sheep_backwards_at_minus_5", "Oveja", -5.f, -7.f, 7.f},
                                           ThrowCase{"mushroom_standing_still", "Seta", 0.f, 0.f, 6.f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CollisionScene, AnAnimalIsMetOnlyOnceAndThenPassedThrough) {
  line("Vaca", {0.f, -1.f});
  hit("Vaca", {2.f, -5.f});
  rigid->setVelocity({0.f, -5.f});
  physicsStep(40); // two metres down: through where the cow's back was
  EXPECT_EQ(posts["choqueEnVaca"], 1);
  EXPECT_LT(body->transform().position().y, -1.5f);
}

TEST_F(CollisionScene, TheRowsStillRunAfterTheFlightIsOver) {
  chicken->volando = false; // in water: the chicken is held still, but what it lies on still counts
  line("Ground", {0.f, -0.45f});
  line("Cerdo", {0.f, 0.4f});
  physicsStep(2);
  EXPECT_TRUE(chicken->enSuelo);
  EXPECT_EQ(posts["choqueEnCerdo"], 1);
}

// ---- the ground ----

TEST_F(CollisionScene, TheGroundIsTouchedFromLandingToTakingOff) {
  line("Ground", {0.f, -1.f});
  hit("Ground", {3.f, -5.f});
  EXPECT_TRUE(chicken->enSuelo);
  EXPECT_TRUE(posts.empty()) << "the ground posts nothing";

  rigid->setVelocity({0.f, 5.f});
  physicsStep(5);
  ASSERT_EQ(log->ends, std::vector<std::string>{"Ground"});
  EXPECT_FALSE(chicken->enSuelo);
}

// Strips of ground meet end to end; leaving one while lying on the next is still lying on the
// ground, or a chicken resting on a seam would never end its flight.
TEST_F(CollisionScene, LeavingOneStripWhileOnAnotherKeepsTheChickenOnTheGround) {
  eng::GameObject& left = line("Ground", {-1.f, -0.45f}, 1.f);
  eng::GameObject& right = line("Ground", {1.f, -0.45f}, 1.f);
  physicsStep(2);
  ASSERT_EQ(log->begins.size(), 2u);
  EXPECT_TRUE(chicken->enSuelo);

  auto* leftEdge = left.getComponent<eng::EdgeCollider2D>();
  ASSERT_NE(leftEdge, nullptr);
  leftEdge->setEnabled(false);
  physicsStep();
  EXPECT_TRUE(chicken->enSuelo) << "still on the right strip";

  right.setActive(false);
  physicsStep();
  EXPECT_FALSE(chicken->enSuelo);
}

// ---- bombs ----

struct BombCase {
  const char* name;
  std::int32_t helmet;
  Vec2 kick;
  bool turboBack;
};

class BombTest : public CollisionScene, public ::testing::WithParamInterface<BombCase> {};

// The blast stops the chicken and takes its flap and rocket for 0.25 s, then kicks it down
// and to the right; the holder goes 0.2 s after the kick.
TEST_P(BombTest, StopsTheChickenThenKicksItDown) {
  const BombCase& c = GetParam();
  wearHelmet(c.helmet);
  flapButton->setActive(true);
  rocketObject->setActive(true);
  chicken->rocketActivado = true;
  turboButton->setActive(false);

  eng::GameObject& b = bomb({0.f, -1.f});
  const std::uint64_t holder = b.parent()->id();
  hit("Bomba", {4.f, -5.f});
  EXPECT_EQ(posts["choqueEnBomba"], 1);
  EXPECT_TRUE(chicken->specialEvent);
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_FALSE(rocketObject->activeSelf());
  EXPECT_FALSE(flapButton->activeSelf());
  EXPECT_EQ(rigid->velocity(), Vec2(0.f, 0.f));
  EXPECT_FALSE(isOn<eng::CircleCollider2D>(b));
  EXPECT_EQ(playedAt(chicken->bombaSfx), std::vector<float>{0.5f});
  ASSERT_NE(engine.find("Blast"), nullptr);
  EXPECT_EQ(engine.find("Blast")->transform().position(), b.transform().position());

  const float held = stepWhile([&] { return chicken->specialEvent; }, 1.f);
  EXPECT_NEAR(held, 0.25f, 0.02f);
  EXPECT_EQ(rigid->velocity(), c.kick) << "mass 1: the impulse is the new velocity";
  EXPECT_TRUE(flapButton->activeSelf());
  EXPECT_EQ(turboButton->activeSelf(), c.turboBack);
  EXPECT_EQ(playedAt(chicken->chickenStart), std::vector<float>{0.1f});
  EXPECT_NE(engine.findById(holder), nullptr) << "the holder stays a moment";
  engine.stepSeconds(0.25f);
  EXPECT_EQ(engine.findById(holder), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Helmets, BombTest,
                         ::testing::Values(BombCase{"bare", 0, {50.f, -50.f}, false},
                                           BombCase{"knight", 5, {50.f, -20.f}, false},
                                           BombCase{"astronaut_gets_turbo_back", 7, {50.f, -50.f}, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CollisionScene, TwoBombsWithinAQuarterSecondEachBlastAndEachKick) {
  wearHelmet(5); // the knight's softer kicks keep the sum under Box2D's top speed
  bomb({0.f, -1.f});
  bomb({10.f, -1.f});
  hit("Bomba", {0.f, -5.f});
  engine.stepSeconds(0.1f);
  body->transform().setPosition({10.f, 0.f});
  log->begins.clear();
  hit("Bomba", {0.f, -5.f}); // the first blast is still holding the chicken
  EXPECT_EQ(posts["choqueEnBomba"], 2);

  engine.stepSeconds(0.5f);
  EXPECT_FALSE(chicken->specialEvent);
  EXPECT_EQ(playedAt(chicken->chickenStart), (std::vector<float>{0.1f, 0.1f}));
  // No gravity here: the vertical speed is the two kicks added up.
  EXPECT_NEAR(rigid->velocity().y, -40.f, 1e-3f);
}

struct VehicleBombCase {
  const char* name;
  bool van;
};

class VehicleBombTest : public CollisionScene, public ::testing::WithParamInterface<VehicleBombCase> {};

// The vehicle is gone at once, with no shut-down; the blast then owns the chicken as usual.
TEST_P(VehicleBombTest, EndsTheVehicleOnTheSpot) {
  const VehicleBombCase& c = GetParam();
  (c.van ? chicken->iceCreamActivo : chicken->planeActivo) = true;
  chicken->specialEvent = true;
  (c.van ? van : planeObject)->setActive(true);
  (c.van ? iceCreamButton : planeButton)->setActive(true);
  vanBall->setActive(false);
  gasBar->gameObject().setActive(true);
  rigid->setGravityScale(1.f);

  bomb({0.f, -1.f});
  hit("Bomba", {4.f, -5.f});
  EXPECT_FALSE(chicken->iceCreamActivo);
  EXPECT_FALSE(chicken->planeActivo);
  EXPECT_FALSE(van->activeSelf());
  EXPECT_FALSE(planeObject->activeSelf());
  EXPECT_FALSE((c.van ? iceCreamButton : planeButton)->activeSelf());
  EXPECT_FALSE(gasBar->gameObject().activeSelf());
  EXPECT_EQ(vanBall->activeSelf(), c.van) << "the van leaves its ice-cream ball";
  EXPECT_EQ(rigid->gravityScale(), 1.f) << "the vehicle's gravity stays";
  EXPECT_TRUE(chicken->specialEvent) << "now the blast's";
  EXPECT_EQ(posts["choqueEnBomba"], 1);

  engine.stepSeconds(0.3f);
  EXPECT_FALSE(chicken->specialEvent);
  EXPECT_NEAR(rigid->velocity().y, -50.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleBombTest,
                         ::testing::Values(VehicleBombCase{"van", true}, VehicleBombCase{"plane", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- what the contacts leave behind ----

struct LeftoverCase {
  const char* name;
  const char* tag;
  const char* effect;
};

class LeftoverTest : public CollisionScene, public ::testing::WithParamInterface<LeftoverCase> {};

// A smash, a blast or a strike leaves its effect where it happened, for a while only: the
// chicken clears it away as it does the trigger rows' effects.
TEST_P(LeftoverTest, TheEffectIsClearedAwayAfterItsTime) {
  const LeftoverCase& c = GetParam();
  if (std::string_view(c.tag) == "Bomba") {
    bomb({0.f, -1.f});
  } else if (std::string_view(c.tag) == "LimiteAltura") {
    line(c.tag, {0.f, 1.f});
  } else {
    line(c.tag, {0.f, -1.f});
  }
  hit(c.tag, {4.f, std::string_view(c.tag) == "LimiteAltura" ? 5.f : -5.f});
  ASSERT_NE(engine.find(c.effect), nullptr);
  engine.stepSeconds(ChickenTuning::effectSeconds - 0.1f);
  EXPECT_NE(engine.find(c.effect), nullptr) << "shown for its time";
  engine.stepSeconds(0.2f);
  EXPECT_EQ(engine.find(c.effect), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Contacts, LeftoverTest,
                         ::testing::Values(LeftoverCase{"zombie", "Zombi", "ZombieBits"},
                                           LeftoverCase{"skeleton", "Esqueleto", "BoxBits"},
                                           LeftoverCase{"bomb", "Bomba", "Blast"},
                                           LeftoverCase{"storm", "LimiteAltura", "Lightning"}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- the storm ceiling ----

struct StormCase {
  const char* name;
  std::int32_t helmet;
};

class StormTest : public CollisionScene, public ::testing::WithParamInterface<StormCase> {};

// Lightning stops the chicken for 0.5 s and throws it down; no helmet softens it.
TEST_P(StormTest, StrikesAndThrowsTheChickenDown) {
  wearHelmet(GetParam().helmet);
  flapButton->setActive(true);
  rocketObject->setActive(true);
  chicken->rocketActivado = true;

  line("LimiteAltura", {0.f, 1.f});
  hit("LimiteAltura", {5.f, 5.f});
  const Vec2 struckAt = body->transform().position();
  EXPECT_EQ(posts["choqueEnTormenta"], 1);
  EXPECT_TRUE(chicken->specialEvent);
  EXPECT_EQ(rigid->velocity(), Vec2(0.f, 0.f));
  EXPECT_FALSE(flapButton->activeSelf());
  EXPECT_FALSE(chicken->rocketActivado);
  EXPECT_FALSE(rocketObject->activeSelf());
  EXPECT_EQ(playedAt(chicken->bombaSfx), std::vector<float>{0.5f});
  ASSERT_NE(engine.find("Lightning"), nullptr);
  EXPECT_EQ(engine.find("Lightning")->transform().position(), struckAt);

  const float held = stepWhile([&] { return chicken->specialEvent; }, 2.f);
  EXPECT_NEAR(held, 0.5f, 0.02f);
  EXPECT_EQ(rigid->velocity(), Vec2(50.f, -50.f));
  EXPECT_TRUE(flapButton->activeSelf());
  EXPECT_EQ(playedAt(chicken->chickenStart), std::vector<float>{0.1f});
}

INSTANTIATE_TEST_SUITE_P(Helmets, StormTest,
                         ::testing::Values(StormCase{"bare", 0}, StormCase{"knight_is_still_kicked_hard", 5}),
                         [](const auto& p) { return std::string(p.param.name); });

// During a barrel, a blast or an earlier strike the storm is counted but does not strike; an
// astronaut's turbo is hidden all the same, and stays hidden.
TEST_F(CollisionScene, TheStormIsSkippedDuringAnotherEvent) {
  wearHelmet(7);
  turboButton->setActive(true);
  flapButton->setActive(true);
  chicken->specialEvent = true; // a barrel holds the chicken

  line("LimiteAltura", {0.f, 1.f});
  const ContactLog::Entry met = hit("LimiteAltura", {5.f, 5.f});
  EXPECT_EQ(posts["choqueEnTormenta"], 1);
  EXPECT_NEAR(rigid->velocity().x, met.velocity.x, 1e-5f) << "not stopped";
  EXPECT_TRUE(flapButton->activeSelf());
  EXPECT_FALSE(turboButton->activeSelf());
  EXPECT_EQ(engine.find("Lightning"), nullptr);
  EXPECT_TRUE(playedAt(chicken->bombaSfx).empty());

  engine.stepSeconds(1.f);
  EXPECT_TRUE(chicken->specialEvent) << "still the barrel's";
  EXPECT_FALSE(turboButton->activeSelf());
}

TEST_F(CollisionScene, ASecondStrikeDuringTheFirstIsSkipped) {
  line("LimiteAltura", {0.f, 1.f});
  line("LimiteAltura", {10.f, 1.f});
  hit("LimiteAltura", {0.f, 5.f});
  engine.stepSeconds(0.2f);
  body->transform().setPosition({10.f, 0.f});
  log->begins.clear();
  hit("LimiteAltura", {0.f, 5.f});
  EXPECT_EQ(posts["choqueEnTormenta"], 2);

  engine.stepSeconds(1.f);
  EXPECT_EQ(playedAt(chicken->bombaSfx).size(), 1u) << "one strike";
  EXPECT_NEAR(rigid->velocity().y, -50.f, 1e-3f) << "one kick";
}

// In a vehicle the ceiling ends it first, which frees the chicken: the strike always comes.
TEST_F(CollisionScene, TheStormEndsAVehicleAndStrikes) {
  chicken->planeActivo = true;
  chicken->specialEvent = true;
  planeObject->setActive(true);
  planeButton->setActive(true);
  gasBar->gameObject().setActive(true);

  line("LimiteAltura", {0.f, 1.f});
  hit("LimiteAltura", {5.f, 5.f});
  EXPECT_FALSE(chicken->planeActivo);
  EXPECT_FALSE(planeObject->activeSelf());
  EXPECT_FALSE(planeButton->activeSelf());
  EXPECT_FALSE(gasBar->gameObject().activeSelf());
  EXPECT_TRUE(chicken->specialEvent) << "the strike's";
  EXPECT_EQ(rigid->velocity(), Vec2(0.f, 0.f));
  EXPECT_NE(engine.find("Lightning"), nullptr);
}

} // namespace
} // namespace game::chicken_test
