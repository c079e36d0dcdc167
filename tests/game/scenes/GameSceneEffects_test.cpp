// The effects and sounds of the real "GameScene": every one its behaviours use is set, and the
// world's bombs and boxes show theirs when the chicken meets them.
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/chicken/CtrlBarril.h"
#include "game/chicken/CtrlFireArmaX.h"
#include "game/chicken/CtrlRecoveryWings.h"
#include "game/chicken/EnemyAlienFinal.h"
#include "game/chicken/MissilCtrl.h"
#include "game/flow/CtrlCannon.h"
#include "game/quests/CtrlQuests.h"
#include "game/shop/CtrlArmy.h"
#include "game/shop/CtrlHuevoSorpresa.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

// One effect or clip field of a behaviour, and how many of the scene's instances leave it unset.
struct Field {
  // Also a lookup key: it must equal the path that declaredFields builds, with forward slashes,
  // such as "game/flow/GameCtrl.h".
  std::string header; // where the behaviour declares it, from the source root
  std::string name;
  // Returns the number of unset instances and adds the number found to the second argument, which
  // the caller must set to 0 first. The std::function hides the behaviour's and the field's types,
  // so that fields of different classes fit in one vector.
  std::function<int(const eng::Engine&, int& instances)> unset;
};

// Both types are deduced from the member pointer: &GameCtrl::blingSfx makes B GameCtrl. The
// pointer is captured by value, so the returned Field can outlive this call. With three objects
// carrying B and one of them unset, instances grows by 3 and the result is 1.
template <class B, class T> Field field(std::string header, std::string name, T B::*member) {
  return {std::move(header), std::move(name), [member](const eng::Engine& e, int& instances) {
            int missing = 0;
            for (const auto& o : e.objects()) {
              // Objects without the behaviour give a null pointer and are passed over, so they
              // count neither as instances nor as missing.
              if (const B* b = o->getComponent<B>()) {
                ++instances;
                // The field's own conversion to bool decides whether it is set, so T has to be
                // usable as a condition.
                missing += (b->*member) ? 0 : 1;
              }
            }
            return missing;
          }};
}

// The name is written once and becomes both the text and the member pointer, so the two cannot
// drift apart and a field that no longer exists fails to compile. The header has to be a string
// literal, because it is joined to "game/" by placing the two side by side.
#define VORTELAN_FIELD(header, Class, name) field("game/" header, #name, &Class::name)

// Kept by hand and checked against the headers by the test below. A name used by two classes, such
// as finalShotSfx in GameCtrl and CtrlChicken, needs a row for each, because the rows are grouped
// by header.
std::vector<Field> sceneFields() {
  return {
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, chickenStart),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, efectoCannon),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, efectoLevelUp),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, levelUpSfx),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, chestOpenning),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, coinJackpotSfx),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, blingSfx),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, wowSfx),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, finalShotSfx),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, noAmmoSfx),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, reactorEndSfx),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, endingSong),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, standardSong),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, explosionSfx),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, toqueSfx),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, cheers),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, banjoWin),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, winSound2),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, efectoShot),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, explosionFinal),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, efectoToque),
      VORTELAN_FIELD("flow/GameCtrl.h", GameCtrl, explosionHuevo),
      VORTELAN_FIELD("flow/CtrlCannon.h", CtrlCannon, cannonSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, finalShotSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, efectoAgua),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, efectoBarro),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, efectoCajaRota),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, efectoHieloRoto),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, efectoRayoNube),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, efectoZombiRoto),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, itemPickUpEffect),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, turboFireEffect),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, efectoBomba),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, efectoGlobo),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, coinsSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, chickenStart),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, energySfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, boingSound),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, barroSound),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, waterSplash),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, pigSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, vacaSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, sheepSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, cajaRotaSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, huevoSorpresaSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, bombaSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, balloonPop),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, shutDown),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, birdSound),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, iceBreakSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, snowSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, alceSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, camelSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, vasijaSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, zombiSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, fantasmaSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, calderoSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, skullSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, leonSfx),
      VORTELAN_FIELD("chicken/CtrlChicken.h", CtrlChicken, elefanteSfx),
      VORTELAN_FIELD("chicken/CtrlFireArmaX.h", CtrlFireArmaX, efectoLabMan),
      VORTELAN_FIELD("chicken/CtrlFireArmaX.h", CtrlFireArmaX, efectoBomba),
      VORTELAN_FIELD("chicken/CtrlFireArmaX.h", CtrlFireArmaX, efectoExplosion),
      VORTELAN_FIELD("chicken/CtrlFireArmaX.h", CtrlFireArmaX, efectoDisparo),
      VORTELAN_FIELD("chicken/CtrlFireArmaX.h", CtrlFireArmaX, explosionSfx),
      VORTELAN_FIELD("chicken/CtrlFireArmaX.h", CtrlFireArmaX, manDamageSfx),
      VORTELAN_FIELD("chicken/EnemyAlienFinal.h", EnemyAlienFinal, efectoExplosion),
      VORTELAN_FIELD("chicken/EnemyAlienFinal.h", EnemyAlienFinal, efectoDisparo),
      VORTELAN_FIELD("chicken/EnemyAlienFinal.h", EnemyAlienFinal, explosionSfx),
      VORTELAN_FIELD("chicken/EnemyAlienFinal.h", EnemyAlienFinal, toqueSfx),
      VORTELAN_FIELD("chicken/MissilCtrl.h", MissilCtrl, efectoExplosion),
      VORTELAN_FIELD("chicken/MissilCtrl.h", MissilCtrl, explosionSfx),
      VORTELAN_FIELD("chicken/CtrlBarril.h", CtrlBarril, efectoDisparo),
      VORTELAN_FIELD("chicken/CtrlBarril.h", CtrlBarril, barrilSfx),
      VORTELAN_FIELD("chicken/CtrlRecoveryWings.h", CtrlRecoveryWings, itemSfx),
      VORTELAN_FIELD("chicken/CtrlRecoveryWings.h", CtrlRecoveryWings, itemPickUpEffect),
      VORTELAN_FIELD("quests/CtrlQuests.h", CtrlQuests, efectoCompletada),
      VORTELAN_FIELD("quests/CtrlQuests.h", CtrlQuests, completadaSFX),
      VORTELAN_FIELD("quests/CtrlQuests.h", CtrlQuests, coinsSfx),
      VORTELAN_FIELD("shop/CtrlArmy.h", CtrlArmy, buttonWrong),
      VORTELAN_FIELD("shop/CtrlArmy.h", CtrlArmy, upgradeSound),
      VORTELAN_FIELD("shop/CtrlHuevoSorpresa.h", CtrlHuevoSorpresa, efectoToque),
      VORTELAN_FIELD("shop/CtrlHuevoSorpresa.h", CtrlHuevoSorpresa, efectoExplota),
      VORTELAN_FIELD("shop/CtrlHuevoSorpresa.h", CtrlHuevoSorpresa, toqueSfx),
      VORTELAN_FIELD("shop/CtrlHuevoSorpresa.h", CtrlHuevoSorpresa, explotaSfx),
      VORTELAN_FIELD("shop/CtrlHuevoSorpresa.h", CtrlHuevoSorpresa, previoSfx),
      VORTELAN_FIELD("shop/CtrlHuevoSorpresa.h", CtrlHuevoSorpresa, successSfx),
      VORTELAN_FIELD("shop/CtrlHuevoSorpresa.h", CtrlHuevoSorpresa, chestOpenning),
      VORTELAN_FIELD("services/SoundManager.h", SoundManager, audioMenuButton),
      VORTELAN_FIELD("services/SoundManager.h", SoundManager, bgmInGame),
      VORTELAN_FIELD("services/SoundManager.h", SoundManager, bgmInMain),
  };
}

#undef VORTELAN_FIELD

// Headers whose effect or clip fields are not the scene's to fill, and why.
const std::map<std::string, std::string> kNotInTheTable{
    {"game/flow/CtrlTramos.h", "a stretch without a tune keeps the music playing"},
};

// Every effect and clip field the game's headers declare, by header.
std::map<std::string, std::set<std::string>> declaredFields() {
  // The source root is the directory above the tests. Paths are made relative to it below, which
  // gives keys that start with "game/" like those of the table.
  const std::filesystem::path root = std::filesystem::path(VORTELAN_TESTS_DIR).parent_path();
  // Matches an indented line that declares one field and ends it with a semicolon directly after
  // the name. For "  eng::ClipRef blingSfx;" the first group is ClipRef and the second is
  // blingSfx, the part that is kept.
  const std::regex member(R"(^\s+eng::(Prefab|ClipRef)\s+(\w+)\s*;)");
  std::map<std::string, std::set<std::string>> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "game")) {
    if (entry.path().extension() != ".h") {
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      // The match points into line, so the name has to be copied out before the next getline
      // overwrites it; the insert into a set of strings does that.
      std::smatch m;
      if (std::regex_search(line, m, member)) {
        // generic_string gives forward slashes on every platform, as the table writes them. The
        // map entry is created only on a match, so a header without such fields does not appear in
        // the result.
        out[std::filesystem::relative(entry.path(), root).generic_string()].insert(m[2]);
      }
    }
  }
  return out;
}

// Shared by the check of the fields and by the parameterised hits below, which use its helper to
// start each meeting.
class GameSceneEffects : public GameSceneRun {
protected:
  // The chicken sent from `from` at `velocity`, with the camera after it at once.
  void sendChicken(eng::Vec2 from, eng::Vec2 velocity) {
    ctrl().chicken->transform().setPosition(from);
    ctrl().chickenRigid->setVelocity(velocity);
    object("CameraRig").transform().setPosition(from);
    // Comes last: it has to act on the positions just given to the chicken and the rig, not on
    // those they had before the jump.
    ctrl().myVirtualCam->snapToTarget();
  }
};

TEST_F(GameSceneEffects, EveryEffectAndClipOfTheScenesBehavioursIsSet) {
  start();
  // Must come before the count: a behaviour not yet made is not among the engine's objects, and
  // its fields would fail the check for at least one instance.
  makeEveryBlock(); // the final area's behaviours among them
  const std::vector<Field> fields = sceneFields();
  for (const Field& f : fields) {
    // Declared inside the loop because unset only adds to it; a count carried over from the field
    // before would hide a behaviour that the scene lacks.
    int instances = 0;
    const int missing = f.unset(engine(), instances);
    // With no instances nothing can be missing, so the next check would pass without having looked
    // at anything.
    EXPECT_GT(instances, 0) << f.header << ": no behaviour of the scene has " << f.name;
    EXPECT_EQ(missing, 0) << f.name << " (" << f.header << ") is unset on " << missing << " of " << instances;
  }

  // The looping sounds the chicken switches on with its rocket, magnet and vehicles.
  CtrlChicken& c = chicken();
  for (eng::GameObject* gear : {c.rocket, c.magnet, c.iceCreamVan, c.plane}) {
    ASSERT_NE(gear, nullptr);
    const auto* sound = gear->getComponent<eng::AudioSource>();
    // The null test comes first and stops the expression there, so a piece of gear without an
    // audio source fails the check instead of crashing it.
    EXPECT_TRUE(sound != nullptr && sound->clip() && sound->loop()) << gear->name() << " has no looping sound";
  }

  // The table is every such field the game declares: a new one must be set in the scene too.
  std::map<std::string, std::set<std::string>> listed;
  // Regroups the rows by header, the same shape as the declared fields, so that the two can be
  // compared name by name.
  for (const Field& f : fields) {
    listed[f.header].insert(f.name);
  }
  const std::map<std::string, std::set<std::string>> declared = declaredFields();
  // Proves with one known field that the scan and its pattern work. Had they found nothing, the
  // loop below would have nothing to go through and would pass.
  ASSERT_TRUE(declared.contains("game/chicken/CtrlChicken.h") &&
              declared.at("game/chicken/CtrlChicken.h").contains("efectoAgua"))
      << "the headers are read";
  // Compares in one direction only, from the headers to the table. The other needs no test, since
  // a row naming a field that its class lacks does not compile.
  for (const auto& [header, names] : declared) {
    if (kNotInTheTable.contains(header)) {
      continue;
    }
    for (const std::string& name : names) {
      // Indexing gives an empty set for a header with no rows, so each of its fields is reported
      // by name; at() would throw on the first one.
      EXPECT_TRUE(listed[header].contains(name)) << header << " declares " << name << ", which the table misses";
    }
  }
}

// A box, a bomb, a balloon and a pond of the farm and the storm over them, met in flight: each
// shows its effect where it happened, and the effect is gone a little later.
struct WorldHit {
  // Also becomes the end of the test's name, so it must be unique among the rows and made of
  // letters, digits or underscores.
  const char* name;
  const char* block; // switched on first, as the zones before it would have; nullptr: on at start
  eng::Vec2 from;
  eng::Vec2 velocity;
  // The name of the object that must appear in the engine after the hit and be gone again at the
  // end.
  const char* effect;
  const char* picture;
};

// GoogleTest finds this by the argument's namespace and uses it to print the parameter; without
// it, a failure would show the struct as raw bytes.
void PrintTo(const WorldHit& h, std::ostream* os) {
  *os << h.name;
}

// Adds the parameter to the shared fixture, so that each WorldHit row runs as a test of its own on
// a newly built fixture.
class GameSceneWorldHit : public GameSceneEffects, public ::testing::WithParamInterface<WorldHit> {};

TEST_P(GameSceneWorldHit, ShowsItsEffectAndClearsItAway) {
  const WorldHit& h = GetParam();
  fly();
  for (const auto& o : engine().objects()) {
    // The null test has to come first, since comparing a string with a null pointer is undefined.
    // For a row without a block the condition is false for every object and nothing is switched
    // on.
    if (h.block != nullptr && o->name() == h.block) {
      o->setActive(true); // off until now: looked for among every object
    }
  }
  sendChicken(h.from, h.velocity);
  ASSERT_TRUE(stepUntil(
      [&] {
        // Set again each time the condition is asked, so that gravity or a knock does not bend the
        // path. The balloon row, for example, has to keep its height of 19 while moving along x at
        // 10.
        ctrl().chickenRigid->setVelocity(h.velocity);
        return engine().find(h.effect) != nullptr;
      },
      90))
      << "never met";
  // The picture is taken ten frames after the effect was first found, not on the frame where it
  // appears.
  engine().stepFrames(10);
  screenshot(h.picture);
  // Held where it is meanwhile: a bubble or a guide further on is not this test's business.
  for (int i = 0; i < 150; ++i) {
    // Repeated before every frame because a single stop would not last: gravity would set the
    // chicken moving again.
    ctrl().chickenRigid->setVelocity({0.f, 0.f});
    engine().stepFrames(1);
  }
  // The effect has had 160 frames since it was found, the 10 before the picture and the 150 held
  // still. Since the lookup is by name, a second effect of the same name would fail this too.
  EXPECT_EQ(engine().find(h.effect), nullptr) << "cleared away";
}

// Only the pond names a block to switch on; the other rows pass nullptr. The function at the end
// replaces the default numbering with the row's name, so the first test ends in "/box" and can be
// picked out with a filter.
INSTANTIATE_TEST_SUITE_P(
    FirstFields, GameSceneWorldHit,
    ::testing::Values(WorldHit{"box", nullptr, {40.f, 0.9f}, {10.f, 0.f}, "EfectoCajaRota", "box_breaking.png"},
                      WorldHit{"bomb", nullptr, {104.f, 6.f}, {10.f, -2.f}, "EfectoBomba", "bomb_exploding.png"},
                      WorldHit{"balloon", nullptr, {79.f, 19.f}, {10.f, 0.f}, "EfectoGlobo", "balloon_bursting.png"},
                      WorldHit{"storm", nullptr, {60.f, 34.f}, {8.f, 12.f}, "EfectoRayoNube", "storm_striking.png"},
                      WorldHit{"pond", "Granja2", {426.f, 3.f}, {6.f, -6.f}, "EfectoAgua", "water_splash.png"}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace game::scenes_test
