// Every prefab a world file may place, built through world::place and checked against what the
// chicken's contact rows do to it (game/chicken/CtrlChicken_collisions.cpp and
// CtrlChicken_triggers.cpp): the tag on the object that owns the collider, trigger or solid, the
// collider kind a row switches off, the holder a row destroys, the animator a row switches on.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/WorldPrefabs.h"

namespace game::scenes_test {
namespace {

// Holds a table of prefabs and runs one contract test on each of its rows. The test places the
// row's prefab in a fresh engine, lets one frame pass, then picks out the object that carries the
// collider or the sprite. What it finds there is compared with the row in order: tag, collider,
// holder, animator, picture and height. Early checks stop the test where later ones would need
// something that is absent. A separate test covers two zones whose vertical reach must not depend
// on the height they are placed at.
enum class Contact { Scenery, Trigger, Solid };
// Each kind but NoPart stands for one collider class that collider() looks up. Scenery rows carry
// NoPart, since the test wants no collider at all on them.
enum class Part { NoPart, Box, Circle, Edge };

// Rows fill this by position, so the order of the fields is part of the table. The defaulted
// fields come last, which lets a plain row stop after stands; a row that names an animator must
// spell out held first, as the cow's "true, false, "VacaHit"" does.
struct PrefabCase {
  const char* prefab;
  const char* tag; // "Untagged" for none
  Contact contact;
  Part part;          // the collider the rows switch off (or the behaviour reads)
  const char* sprite; // "" for none
  // When false, the sprite's centre is at the placement's y instead. For a picture 2 m high placed
  // at y 0, the bottom is expected at 0 if it stands and at -1 if not.
  bool stands;        // its sprite's bottom is the placement's y
  // Checked both ways: a row that leaves this false also fails if the collider or sprite turns up
  // on a child.
  bool held = false;  // under a holder the row destroys
  // An animator its row (or its own behaviour) switches on, which then starts in this state; or,
  // for the bird, plays this state of.
  const char* animator = nullptr;
  // Tells the two uses of animator apart. When true, the test plays the state itself and makes no
  // demand that the animator starts switched off.
  bool played = false;
};

using enum Contact;
using enum Part;

// clang-format off
const PrefabCase kPrefabs[] = {
    // the farm
    {"barn", "Untagged", Scenery, NoPart, "world/farm/barn", true},
    {"tree", "Untagged", Scenery, NoPart, "world/farm/tree", true},
    {"fence", "Untagged", Scenery, NoPart, "world/farm/fence", true},
    {"cow", "Vaca", Solid, Edge, "world/farm/cow", true, false, "VacaHit"},
    {"pig", "Cerdo", Solid, Edge, "world/farm/pig", true, false, "CerdoHit"},
    {"sheep", "Oveja", Solid, Edge, "world/farm/sheep", true},
    {"mushroom", "Seta", Solid, Edge, "world/farm/mushroom", true, false, "SetaHit"},
    {"crate", "Caja", Trigger, Box, "world/farm/box", true},
    {"mud", "Barro", Trigger, Box, "world/common/mud", true},
    {"water", "Agua", Trigger, Box, "world/common/water", true},
    {"corn", "Maiz", Trigger, Box, "world/farm/corn", false, true},
    {"milk", "Maiz", Trigger, Box, "world/farm/milk", false, true},
    // everywhere
    {"rocket", "Rocket", Trigger, Circle, "world/common/rocket_item", false, false, "RocketRecogido"},
    {"magnet", "Magnet", Trigger, Circle, "world/common/magnet_item", false, false, "MagnetRecogido"},
    {"balloon", "Globo", Trigger, Box, "world/common/balloon_red", false, true},
    {"balloonBlue", "Globo", Trigger, Box, "world/common/balloon_blue", false, true},
    {"surpriseEgg", "HuevoSorpresa", Trigger, Circle, "world/common/surprise_egg", false, true},
    {"bird", "BouncyBird", Trigger, Edge, "world/common/bird", false, false, "BouncyBirdFlyHit", true},
    {"bomb", "Bomba", Solid, Circle, "world/common/bomb", false, true},
    {"coin", "Moneda", Trigger, Circle, "world/common/coin", false},
    {"coinSmall", "Moneda", Trigger, Circle, "world/common/coin_small", false},
    {"barrel", "Barril", Trigger, Circle, "world/common/barrel_cannon", false, false, "BarrilDispara"},
    {"bubble", "Untagged", Trigger, Circle, "world/common/bubble", false, false, "BurbujaExplota"},
    {"wingRefill", "Untagged", Trigger, Circle, "world/common/wing_refill", false, false, "RecargaAlasRecogido"},
    {"stormCeiling", "LimiteAltura", Solid, Box, "world/common/storm_cloud", false},
    // the beach
    {"beachBall", "PelotaPlaya", Trigger, Circle, "world/beach/beach_ball", false},
    {"fish", "BouncyFish", Solid, Edge, "world/beach/fish", false},
    {"iceCream", "Helado", Trigger, Box, "world/beach/ice_cream", false, true},
    {"vanItem", "IceCreamItem", Trigger, Circle, "world/beach/ice_cream_van_item", false},
    {"palm", "Untagged", Scenery, NoPart, "world/beach/palm", true},
    {"umbrella", "Untagged", Scenery, NoPart, "world/beach/umbrella", true},
    {"sandcastle", "Untagged", Scenery, NoPart, "world/beach/sandcastle", true},
    // the snow
    {"iceBlock", "BloqueHielo", Trigger, Box, "world/snow/ice_block", true},
    {"stoneBlock", "BloquePiedra", Trigger, Box, "world/snow/stone_block", true},
    {"snowman", "SnowMan", Trigger, Box, "world/snow/snowman", true},
    {"moose", "Alce", Solid, Edge, "world/snow/moose", true, false, "AlceHit"},
    {"pine", "Untagged", Scenery, NoPart, "world/snow/pine", true},
    // the desert
    {"camel", "Camel", Solid, Edge, "world/desert/camel", true},
    {"pot", "Vasija", Trigger, Box, "world/desert/pot", true},
    {"kebab", "Kebab", Trigger, Box, "world/desert/kebab", false, true},
    {"planeItem", "PlaneItem", Trigger, Circle, "world/desert/plane_item", false},
    {"cactus", "Untagged", Scenery, NoPart, "world/desert/cactus", true},
    {"pyramid", "Untagged", Scenery, NoPart, "world/desert/pyramid", true},
    // the haunted stretch
    {"zombie", "Zombi", Solid, Edge, "world/haunted/zombie", true},
    {"ghost", "Fantasma", Solid, Edge, "world/haunted/ghost", false},
    {"skeleton", "Esqueleto", Solid, Edge, "world/haunted/skeleton", true},
    {"tomb", "Tumba", Trigger, Box, "world/haunted/tomb", true},
    {"skullKnight", "SkullKnight", Trigger, Box, "world/haunted/skull_knight", true},
    {"cauldron", "Caldero", Trigger, Box, "world/haunted/cauldron", true},
    {"potion", "Pocion", Trigger, Box, "world/haunted/potion", false},
    {"deadTree", "Untagged", Scenery, NoPart, "world/haunted/dead_tree", true},
    {"moon", "Untagged", Scenery, NoPart, "world/haunted/moon", false},
    // the savanna
    {"lion", "Leon", Solid, Edge, "world/savanna/lion", true},
    {"elephant", "Elefante", Solid, Edge, "world/savanna/elephant", true},
    {"acacia", "Untagged", Scenery, NoPart, "world/savanna/acacia", true},
    // the pixel stretch
    {"pixelBox", "CajaPixel", Trigger, Box, "world/pixel/pixel_box", true},
    {"pixelSpring", "TrampolinPixel", Solid, Edge, "world/pixel/pixel_spring", true, false, "TrampolinPixelHit"},
    {"watermelon", "Sandia", Trigger, Box, "world/pixel/watermelon", false, true},
    {"burger", "Burguer", Trigger, Box, "world/pixel/burger", false, true},
    {"pixelCloud", "Untagged", Scenery, NoPart, "world/pixel/pixel_cloud", false},
    // the monsters
    {"monster", "Monster", Solid, Edge, "world/monster/monster", true},
    {"monsterArm", "Brazo", Trigger, Box, "world/monster/monster_arm", false, true},
    {"monsterIceCream", "HeladoMonster", Trigger, Box, "world/monster/monster_ice_cream", false, true},
    {"cottonCandy", "Algodon", Trigger, Box, "world/monster/cotton_candy", false, true},
    {"drumstick", "Muslo", Trigger, Box, "world/monster/drumstick", false, true},
    {"energyBarrel", "EnergyBarrel", Trigger, Box, "world/monster/energy_barrel", true},
    {"energyShop", "EnergyShop", Solid, Edge, "world/monster/energy_shop", true},
    {"lollipop", "Untagged", Scenery, NoPart, "world/monster/lollipop", true},
    // the lab
    // what weapon X's flame burns: triggers that the chicken's rows pass by
    {"truck", "Camion", Trigger, Box, "world/lab/truck", true},
    {"turbine", "Turbina", Trigger, Box, "world/lab/turbine", true},
    {"scientist", "LabMan", Trigger, Box, "world/lab/scientist", true},
    {"reactor", "Untagged", Scenery, NoPart, "world/lab/reactor", true},
    {"conveyorBelt", "Untagged", Scenery, NoPart, "world/lab/conveyor_belt", true},
    {"areaFinal", "AreaFinal", Trigger, Box, "", false},
    {"armaX", "ArmaX", Trigger, Box, "", false},
    {"finalShotArea", "FinalShotArea", Trigger, Box, "", false},
    {"finalShotPos", "FinalShotPos", Trigger, Box, "", false},
};
// clang-format on

// The object that carries a collider, or a sprite when there is none: the placed object, or
// the one child that owns it.
eng::GameObject* owner(eng::GameObject& top) {
  // Either component is enough: scenery has a sprite without a collider, and an invisible marker
  // has a collider without a sprite.
  auto acts = [](const eng::GameObject& o) {
    return o.getComponent<eng::Collider2D>() != nullptr || o.getComponent<eng::SpriteRenderer>() != nullptr;
  };
  // The placed object is tried before its children, so a child with a sprite of its own cannot
  // pass for the held item when the parent already acts.
  if (acts(top)) {
    return &top;
  }
  // Only direct children are looked at, and the first that acts wins. An item two levels down
  // would not be found.
  for (std::size_t i = 0; i < top.childCount(); ++i) {
    if (acts(*top.child(i))) {
      return top.child(i);
    }
  }
  // The caller has to check for null before reading the tag.
  return nullptr;
}

// Looks the collider up by its concrete class, so one of the wrong shape gives null and fails the
// row. A coin built with a box, for instance, has no CircleCollider2D to return.
const eng::Collider2D* collider(const eng::GameObject& o, Part part) {
  switch (part) {
  case NoPart:
    return o.getComponent<eng::Collider2D>();
  case Box:
    return o.getComponent<eng::BoxCollider2D>();
  case Circle:
    return o.getComponent<eng::CircleCollider2D>();
  case Edge:
    return o.getComponent<eng::EdgeCollider2D>();
  }
  return nullptr;
}

// GoogleTest makes a new fixture for each row, so each prefab gets an engine to itself and nothing
// placed for one row is there to be met by another.
class EveryPrefab : public ::testing::TestWithParam<PrefabCase> {
protected:
  // Places the row's prefab and returns the single object that came of it. The object was made in
  // this fixture's engine, so the reference is for use within the running test only.
  eng::GameObject& build(eng::Vec2 at) {
    world::Placement p;
    p.prefab = GetParam().prefab;
    p.position = at;
    eng::GameObject* top = nullptr;
    engine.build([&] {
      const std::vector<eng::GameObject*> made = world::place(engine, nullptr, p);
      ASSERT_EQ(made.size(), 1u);
      top = made.front();
    });
    // The checks thus see the prefab after a frame has run. An animator that must wait for the
    // contact has had its chance to start by then.
    engine.stepFrames(1);
    return *top;
  }

  eng::Engine engine;
};

TEST_P(EveryPrefab, IsBuiltAsItsContactRowsExpect) {
  const PrefabCase& c = GetParam();
  // Asked first, so a misspelt or unregistered name fails here by itself rather than as an odd
  // placement.
  ASSERT_TRUE(world::isPrefab(c.prefab));
  // The y of 0 matters: the height check at the end compares the sprite's bottom with 0, not with
  // the placement.
  eng::GameObject& top = build({40.f, 0.f});
  eng::GameObject* o = owner(top);
  ASSERT_NE(o, nullptr) << "nothing to meet or to see";
  EXPECT_EQ(o->tag(), c.tag) << "the rows read the tag of the object they meet";

  if (c.contact == Scenery) {
    EXPECT_EQ(o->getComponent<eng::Collider2D>(), nullptr) << "scenery meets nothing";
  } else {
    // Searched on the acting object, not on the placed one, because for a held item the collider
    // sits on the child.
    const eng::Collider2D* shape = collider(*o, c.part);
    ASSERT_NE(shape, nullptr) << "the row switches off a collider of this kind";
    // One comparison serves both kinds: a Trigger row needs a trigger, and a Solid row needs a
    // collider that is not one.
    EXPECT_EQ(shape->isTrigger(), c.contact == Trigger);
    // The row's effect is to switch this collider off, so it has to start switched on.
    EXPECT_TRUE(shape->enabled());
  }

  // Compares two truths, so a missing holder and an unexpected one both fail.
  EXPECT_EQ(o != &top, c.held) << "a holder above what is taken";
  // A collider or a tag on the holder would give the chicken a second thing to meet, so both must
  // be absent there.
  if (c.held) {
    EXPECT_EQ(o->parent(), &top);
    EXPECT_EQ(top.getComponent<eng::Collider2D>(), nullptr);
    EXPECT_EQ(top.tag(), "Untagged") << "only the held item is met";
  }

  auto* anim = o->getComponent<eng::Animator>();
  // The played case comes first because the other branch demands an animator that is still off,
  // which is not asked of one that is already running.
  if (c.animator != nullptr && c.played) {
    ASSERT_NE(anim, nullptr) << "the row plays a state of its animator";
    anim->play(c.animator);
    EXPECT_TRUE(anim->isPlaying(c.animator));
  } else if (c.animator != nullptr) {
    ASSERT_NE(anim, nullptr) << "the row switches an animator on";
    EXPECT_FALSE(anim->enabled()) << "still until it is met";
    // Switching the animator on names no state, so the hit can only show if it is the default one.
    EXPECT_EQ(anim->defaultState(), c.animator);
  }

  const auto* picture = o->getComponent<eng::SpriteRenderer>();
  // Without a picture there is no layer or height to check, so the test ends here.
  if (*c.sprite == '\0') {
    EXPECT_EQ(picture, nullptr) << "an invisible marker";
    return;
  }
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->sprite, c.sprite);
  // Scenery that hangs instead of standing, such as the moon and the pixel cloud, is left out of
  // the layer check.
  if (c.contact == Scenery && c.stands) {
    EXPECT_EQ(picture->sortingLayer, scene::kLayerScenery) << "behind what acts";
  }
  // The object's position is taken as the centre of its sprite. A picture 3 m high that stands has
  // its centre at 1.5 and its bottom at 0; one placed by its centre has its bottom at -1.5.
  const float bottom = o->transform().position().y - picture->size.y * 0.5f;
  EXPECT_NEAR(bottom, c.stands ? 0.f : -picture->size.y * 0.5f, 1e-4f)
      << (c.stands ? "placed by its foot" : "placed by its centre");
}

// The final area's zones stand on the ground however high the file puts them.
TEST(FinalAreaMarkers, ReachFromTheGroundToSixtyMetresWhereverPlaced) {
  // Two prefabs at two heights give four runs, each with an engine of its own. A zone that simply
  // moved with its placement could not pass at both 0 and 30.
  for (const char* prefab : {"areaFinal", "finalShotArea"}) {
    for (float y : {0.f, 30.f}) {
      SCOPED_TRACE(std::string(prefab) + " at " + std::to_string(y));
      eng::Engine engine;
      eng::GameObject* top = nullptr;
      engine.build([&] {
        world::Placement p;
        p.prefab = prefab;
        p.position = {11950.f, y};
        top = world::place(engine, nullptr, p).front();
      });
      const auto* box = top->getComponent<eng::BoxCollider2D>();
      ASSERT_NE(box, nullptr);
      // Position and offset are added, so the test does not care which of them makes up for the
      // placement's height. Reaching from 0 to 60 means a centre at 30 and a height of 60, whether
      // y is 0 or 30.
      const float centre = top->transform().position().y + box->offset().y;
      EXPECT_NEAR(centre - box->size().y * 0.5f, 0.f, 1e-3f);
      EXPECT_NEAR(centre + box->size().y * 0.5f, 60.f, 1e-3f);
      EXPECT_NEAR(box->size().x, 4.f, 1e-4f);
    }
  }
}

// The prefab's name becomes the test's name, and GoogleTest wants those unique and made of
// letters, digits and underscores. A prefab therefore can have only one row in the table.
INSTANTIATE_TEST_SUITE_P(Contract, EveryPrefab, ::testing::ValuesIn(kPrefabs),
                         [](const ::testing::TestParamInfo<PrefabCase>& p) { return std::string(p.param.prefab); });

} // namespace
} // namespace game::scenes_test
