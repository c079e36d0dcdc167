// The trigger contacts with the world's objects: breakables, food, coins, water, mud, the bird,
// balloons and eggs, and what a vehicle drives through.
#include "TriggerScene.h"

namespace game::chicken_test {
namespace {

// ---- breakables ----

struct BreakCase {
  const char* tag;
  const char* notification;
  // Name of the effect object that must be found in the scene after the contact.
  const char* effect;
  const char* sound;
  // playedAt() is asked for sound and volume together, so the right clip at another volume fails
  // the row.
  float volume;
  bool slows; // breaking through takes a third of the speed
};

class BreakTest : public TriggerScene, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakTest, SmashesWithItsEffectAndSound) {
  const BreakCase& c = GetParam();
  eng::GameObject& o = thing(c.tag, Shape::Box);
  // The contact destroys the object, so its id is kept beforehand; the reference o must not be
  // used afterwards.
  const std::uint64_t id = o.id();
  touch(o, {9.f, 0.f});

  EXPECT_EQ(posted(c.notification), 1);
  EXPECT_TRUE(gone(id));
  ASSERT_NE(effect(c.effect), nullptr);
  // The object lay ahead of the chicken, so an effect spawned on the chicken itself would fail
  // here.
  EXPECT_GT(effect(c.effect)->transform().position().x, body->transform().position().x) << "spawned at the object";
  EXPECT_EQ(playedAt(c.sound, c.volume), 1);
  // A speed of 9 divides evenly: rows that slow leave 9 x 2/3 = 6, the others keep 9.
  expectNear(rigid->velocity(), {c.slows ? 6.f : 9.f, 0.f});
}

// Rows can share a sound or an effect and still differ in the rest: Caja and CajaPixel look and
// sound alike but play at 0.4 and 0.2, and Caldero slows while EnergyBarrel, with the same sound,
// does not.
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
  // The box gets the same vector as the chicken's velocity, so that it lies in the way when the
  // chicken falls or flies backwards too.
  touch(thing("Caja", Shape::Box, c.before), c.before);
  expectNear(rigid->velocity(), c.after);
}

// 9 x 2/3 gives 6. Backwards, -3 x 2/3 would give -2, and the lower limit lifts that to 0, so the
// box stops a chicken flying backwards. The fall of -3 shows that y is not scaled.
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
  // Mid-range, so that the 0.5 gained is not cut off by the end of the bar.
  energyBar->setValue(5.f);
  // The last argument puts the food under a parent, the holder, which is the object that is
  // removed in the end.
  eng::GameObject& food = thing(c.tag, Shape::Box, {1.f, 0.f}, true);
  // Kept as an id because the holder is destroyed before the last check.
  const std::uint64_t holder = food.parent()->id();
  touch(food);

  EXPECT_EQ(posted(c.notification), 1);
  EXPECT_EQ(posts.size(), 1u) << "one notification per item";
  // With its collider off the food cannot be eaten a second time while the holder waits to be
  // removed.
  EXPECT_FALSE(enabledOn<eng::BoxCollider2D>(food));
  EXPECT_EQ(playedAt("energySfx", 0.5f), 1);
  EXPECT_NEAR(energyBar->value(), 5.f + 0.5f, 1e-4f) << "level-1 food";
  EXPECT_TRUE(barAnim->isPlaying("EnergyBarRecarga"));
  const std::vector<eng::GameObject*> sparkles = all("PickUpSparkle");
  EXPECT_EQ(sparkles.size(), 2u);
  // Counts the sparkles that belong to the chicken; the other one must stay in the world where the
  // food was.
  const auto onChicken = std::count_if(sparkles.begin(), sparkles.end(), [&](auto* s) { return inChicken(s); });
  EXPECT_EQ(onChicken, 1) << "one where the food was, one that flies with the chicken";

  // The two waits frame the delay: the holder is still there after 0.05 s and gone after 0.15 s.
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
  // The level is written to the store and reaches the chicken through actualizaEnergyItemLevel(),
  // so that call has to follow the change.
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

// An item gives 0.5 at level 1 and 2 at level 4, so 3 becomes 5. At level 9 a start of 8.5 would
// pass the top and stops at 10, and a full bar stays at 10 even with the smallest item.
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
  // The coin object stays; with its collider off it cannot be counted twice.
  EXPECT_FALSE(enabledOn<eng::CircleCollider2D>(coin));
  EXPECT_FALSE(enabledOn<eng::SpriteRenderer>(coin));
  EXPECT_EQ(playedAt("coinsSfx", 0.2f), 1);
  EXPECT_TRUE(posts.empty()) << "coins are counted at the results, not by notification";
}

TEST_F(TriggerScene, ACoinAfterTheWaterIsNotCounted) {
  // The water ends the flight first. From here on a coin may still be touched but must not change
  // the count, the coin itself or the sound.
  touch(thing("Agua", Shape::Box));
  // Held still and out of sight: bring it back to its size and put the coin on it.
  body->transform().setLocalScale({1.f, 1.f});
  // The coin is placed by hand because the chicken no longer moves and could not reach it.
  eng::GameObject& coin = thing("Moneda", Shape::Circle);
  coin.transform().setPosition(body->transform().position());
  physicsStep(2);
  // Proves that the contact took place; without it a count of 0 would say nothing.
  ASSERT_EQ(touches[coin.id()], 1);
  EXPECT_EQ(chicken->coinsCollected, 0);
  EXPECT_TRUE(enabledOn<eng::CircleCollider2D>(coin));
  EXPECT_EQ(playedAt("coinsSfx", 0.2f), 0);
}

// ---- water ----

TEST_F(TriggerScene, WaterEndsTheFlightInASplash) {
  // The state is first set to the opposite of what the water must leave: rocket, van, event, mud
  // and gravity are all on, so the checks below cannot pass on default values.
  chicken->rocketActivado = true;
  chicken->rocket->setActive(true);
  chicken->iceCreamActivo = true;
  chicken->iceCreamVan->setActive(true);
  chicken->specialEvent = true;
  chicken->enBarro = true;
  rigid->setGravityScale(1.f);
  eng::GameObject& water = thing("Agua", Shape::Box);
  engine.build([&] {
    // The order of the two children matters: the splash point is created second and is read back
    // below as child(1).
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
  // The chicken counts as grounded although it is in the water; the end-of-flight test mentioned
  // below depends on this flag together with the cleared event and mud flags.
  EXPECT_TRUE(chicken->enSuelo);
  EXPECT_FALSE(chicken->enBarro);
  EXPECT_FALSE(chicken->specialEvent);
  EXPECT_EQ(chicken->wingPower, 0.f) << "the flap no longer pushes";
  EXPECT_FALSE(energyBar->gameObject().activeSelf());
  EXPECT_FALSE(speedText->gameObject().activeSelf());
  expectNear(rigid->velocity(), {0.f, 0.f});
  // Speed alone is not enough: with gravity still at 1 the chicken would start falling again on
  // the next step.
  EXPECT_EQ(rigid->gravityScale(), 0.f);
  EXPECT_FALSE(enabledOn<eng::Animator>(*body));
  // The chicken is hidden by shrinking it to nothing, not by switching the object off.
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
  // Slow enough that the chicken is still inside the mud for the steps that follow.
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
  // Read after the last step. The chicken has moved on in between, so only a splash made in the
  // latest step can lie this close to its feet.
  const Vec2 foot = chicken->efectoBarroPos->transform().position();
  EXPECT_TRUE(std::any_of(splashes.begin(), splashes.end(), [&](const eng::GameObject* s) {
    return Vec2::distance(s->transform().position(), foot) < 1e-4f;
  })) << "the latest splash is at the chicken's feet";
  // The splash must not be a child of the chicken, or it would travel along with it.
  EXPECT_FALSE(inChicken(splashes.back())) << "the splash stays in the mud";
  // The steps inside push and splash again but do not post again.
  EXPECT_EQ(posted("choqueEnBarro"), 1) << "entering counts once";
}

struct MudPushCase {
  const char* name;
  std::int32_t helmet;
  bool inVan;
  float gainPerStep; // force x 0.02 s over a mass of 1
  // Also the expected value of enBarro: a chicken on foot gets both the flag and the stains, a van
  // neither.
  bool stains;
};

class MudPushTest : public TriggerScene, public ::testing::WithParamInterface<MudPushCase> {};

TEST_P(MudPushTest, PushesForwardOnEveryStepInside) {
  const MudPushCase& c = GetParam();
  store->cascoActual = c.helmet;
  // Hands the helmet chosen in the store to the chicken; it must come before the contact so that
  // the push already uses it.
  chicken->actualizaCasco();
  if (c.inVan) {
    drive();
  }
  eng::GameObject& mud = thing("Barro", Shape::Box);
  touch(mud, {2.f, 0.f});
  // Lets the contact settle first. The gain is then measured over exactly one step, so the
  // approach and the entry do not mix into it.
  physicsStep();
  const float before = rigid->velocity().x;
  physicsStep();
  EXPECT_NEAR(rigid->velocity().x - before, c.gainPerStep, 1e-4f);
  EXPECT_EQ(chicken->enBarro, c.stains);
  EXPECT_EQ(chicken->barroCara->activeSelf(), c.stains);
}

// 0.12 per step means a force of 6, since 6 x 0.02 = 0.12. The helmet doubles it to 12 and the
// gain to 0.24. The van gets no force at all, so its speed stays the same.
INSTANTIATE_TEST_SUITE_P(Pushes, MudPushTest,
                         ::testing::Values(MudPushCase{"bare", 0, false, 0.12f, true},
                                           MudPushCase{"soldier_pushes_twice_as_hard", 1, false, 0.24f, true},
                                           MudPushCase{"a_van_rolls_through", 0, true, 0.f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TriggerScene, LeavingMudClearsTheFlagButNotTheStains) {
  eng::GameObject& mud = thing("Barro", Shape::Box);
  // Faster than in the tests above, because here the chicken has to get through to the other side.
  touch(mud, {6.f, 0.f});
  physicsStep(2);
  ASSERT_TRUE(chicken->enBarro);
  // Ends as soon as the flag clears, and after 30 steps at the latest, so a flag that sticks gives
  // a failed check instead of an endless loop. 30 steps are 0.6 s, about 3.6 units at a speed of
  // 6.
  for (int i = 0; i < 30 && chicken->enBarro; ++i) {
    physicsStep();
  }
  EXPECT_FALSE(chicken->enBarro);
  // Rules out that the flag cleared while the chicken was still short of the middle or inside the
  // mud.
  EXPECT_GT(body->transform().position().x, mud.transform().position().x + 0.3f) << "left by the far side";
  EXPECT_TRUE(chicken->barroCuerpo->activeSelf());
}

// ---- the bird ----

TEST_F(TriggerScene, ABirdThrowsTheChickenOnAndUp) {
  // The chicken comes in falling, which makes the turn upwards visible in the result.
  eng::GameObject& bird = thing("BouncyBird", Shape::Edge, {9.f, -2.f});
  auto& anim = bird.addComponent<eng::Animator>();
  anim.addState("BouncyBirdFly", 1.f, true);
  // The hit state has to exist on the animator, because the contact is expected to switch to it
  // from the flying loop.
  anim.addState("BouncyBirdFlyHit", 0.5f);
  touch(bird, {9.f, -2.f});
  EXPECT_EQ(posted("choqueEnPajaro"), 1);
  // Forward speed rises from 9 to 12, and the fall of 2 becomes a climb of 4.
  expectNear(rigid->velocity(), {12.f, 4.f});
  EXPECT_FALSE(enabledOn<eng::EdgeCollider2D>(bird));
  EXPECT_TRUE(anim.isPlaying("BouncyBirdFlyHit"));
  EXPECT_EQ(playedAt("birdSound", 0.6f), 1);
}

TEST_F(TriggerScene, ABirdInAVehicleCountsTwiceAndGivesNoBounce) {
  drive();
  eng::GameObject& bird = thing("BouncyBird", Shape::Edge);
  touch(bird);
  // One contact posts twice here, against once on foot; a change that makes both paths share one
  // post would break this count.
  EXPECT_EQ(posted("choqueEnPajaro"), 2);
  // Still the speed of the approach: the vehicle is neither pushed on nor thrown up.
  expectNear(rigid->velocity(), {5.f, 0.f});
  EXPECT_FALSE(enabledOn<eng::EdgeCollider2D>(bird));
}

// ---- balloons, beach balls, surprise eggs ----

TEST_F(TriggerScene, ABalloonBurstsAndGoesAfterItsAnimation) {
  eng::GameObject& balloon = thing("Globo", Shape::Box, {1.f, 0.f}, true);
  auto& anim = balloon.addComponent<eng::Animator>();
  anim.addState("Globo", 1.f, true);
  // Balloon and holder go at different times, so both ids are kept while the objects still exist.
  const std::uint64_t id = balloon.id();
  const std::uint64_t holder = balloon.parent()->id();
  touch(balloon);
  EXPECT_EQ(posted("choqueEnGlobo"), 1);
  EXPECT_FALSE(enabledOn<eng::BoxCollider2D>(balloon));
  EXPECT_EQ(playedAt("balloonPop", 0.3f), 1);
  EXPECT_EQ(playedAt("cajaRotaSfx", 0.2f), 1);
  // The burst is started through this animator parameter; the object has to stay for a while so
  // that the animation can be seen.
  EXPECT_TRUE(anim.getBool("aExplotar"));
  ASSERT_NE(effect("EfectoGlobo"), nullptr);
  expectNear(effect("EfectoGlobo")->transform().position(), balloon.transform().position());
  expectNear(rigid->velocity(), {5.f, 0.f});

  // The balloon is still there at 0.15 s and gone at 0.25 s, while its holder remains. By 0.55 s
  // the holder is gone as well.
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
  // Longer than a balloon's holder lasts, so a ball that was removed in the same way would be
  // noticed.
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
  // Compares the whole list, so the order counts as well as the number: the egg is recorded before
  // the contact is counted, and nothing else is posted.
  EXPECT_EQ(posts, (std::vector<std::string>{"huevoSorpresaRecogido", "choqueHuevoSorpresa"}));
  // The same short delay as with food: the holder outlives the contact by more than 0.05 s and
  // less than 0.15 s.
  engine.stepSeconds(0.05f);
  EXPECT_FALSE(gone(holder));
  engine.stepSeconds(0.1f);
  EXPECT_TRUE(gone(holder));
}

// ---- what a vehicle drives through ----

struct VehicleRowCase {
  const char* tag;
  // The shape decides which collider the contact goes through: the rows that break have a box,
  // those that stay have an edge.
  Shape shape;
  const char* notification; // null: not counted
  const char* sound;        // null: silent
  float volume;
  const char* smash; // the effect of an object that breaks; null: it stays, edge off
};

// Both tests below run over the same rows, so a new row is checked inside and outside a vehicle.
class VehicleRowTest : public TriggerScene, public ::testing::WithParamInterface<VehicleRowCase> {};

TEST_P(VehicleRowTest, AVehicleDrivesThroughAndStillCounts) {
  const VehicleRowCase& c = GetParam();
  drive();
  eng::GameObject& o = thing(c.tag, c.shape);
  const std::uint64_t id = o.id();
  touch(o);
  // The speed of the approach is kept, also for objects that break.
  expectNear(rigid->velocity(), {5.f, 0.f});
  if (c.notification != nullptr) {
    EXPECT_EQ(posted(c.notification), 1);
    // Together with the check above this means one notification and no other.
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
    // A broken object no longer exists, so this branch works with the id; the other branch may
    // still use o.
    EXPECT_TRUE(gone(id));
    EXPECT_NE(effect(c.smash), nullptr);
  } else {
    // The edge is off after the contact, so the vehicle cannot hit the same object twice.
    EXPECT_FALSE(enabledOn<eng::EdgeCollider2D>(o));
  }
}

// The counterpart on foot: the same contact must have no effect here, because the bounce and its
// notification belong to the collision handling. Acting in both places would count an object
// twice.
TEST_P(VehicleRowTest, OutOfAVehicleTheTriggerTableLeavesItToTheCollisions) {
  const VehicleRowCase& c = GetParam();
  eng::GameObject& o = thing(c.tag, c.shape);
  touch(o);
  EXPECT_TRUE(posts.empty());
  EXPECT_TRUE(plays.empty());
  EXPECT_FALSE(gone(o.id()));
  // Asked for the base class, so that it covers the edge rows and the box rows alike.
  EXPECT_TRUE(enabledOn<eng::Collider2D>(o));
  expectNear(rigid->velocity(), {5.f, 0.f});
}

// A null sound or notification is checked as silence, not skipped. Seta counts without a sound,
// while BouncyFish and EnergyShop do neither and merely let the vehicle pass.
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

TEST_F(TriggerScene, ThePlaneDrivesThroughToo) {
  // The plane's flag alone is enough to drive through; the van's is left unset.
  chicken->planeActivo = true;
  eng::GameObject& cow = thing("Vaca", Shape::Edge);
  touch(cow);
  EXPECT_EQ(posted("choqueEnVaca"), 1);
  EXPECT_FALSE(enabledOn<eng::EdgeCollider2D>(cow));
}

} // namespace
} // namespace game::chicken_test
