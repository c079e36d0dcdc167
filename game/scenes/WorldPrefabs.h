#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/scenes/WorldLayout.h"

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace game::world {

// The objects a world file can place, by prefab name. Each builds one object (with its
// children) as the contact tables expect it: the tag on the object that owns the collider, a
// holder above the items whose parent is destroyed when they are taken (food, balloons, eggs,
// bombs), the hit animation a landing switches on. The springy animals are met on a flat line
// over their backs that is solid only from above. The barrel cannon, the bubble, the wing
// refill and the storm ceiling come with their behaviours, the rocket, the magnet and the
// vehicles' tokens with a pick-up animation.
//
// A placement's position is where the object stands: the foot of what stands on the ground
// (animals, buildings, crates, mud), the centre of what floats (coins, items, clouds).

[[nodiscard]] bool isPrefab(std::string_view name);
[[nodiscard]] bool isCoinPrefab(std::string_view name);
[[nodiscard]] bool isCloudPrefab(std::string_view name);
// The scene looks objects of this prefab up by name as it starts (the final area's): a block
// holding one is built with the scene, not when it is first shown.
[[nodiscard]] bool isWiredAtStart(std::string_view name);
[[nodiscard]] std::string prefabList(); // the known names, for messages

// Builds a placement (and each of its repeats) under `parent`; returns the objects made.
std::vector<eng::GameObject*> place(eng::Engine& engine, eng::GameObject* parent, const Placement& p);

// The farthest x in the world of the objects place() makes for `p` under a parent (unturned,
// unscaled) standing at `parentAt`, found without making them; the lowest float when it makes none.
[[nodiscard]] float farthestX(const Placement& p, eng::Vec2 parentAt = {});
// The same for parallaxLayer().
[[nodiscard]] float farthestX(const ParallaxLayer& layer);

// A ground strip: an edge collider tagged "Ground" through the points, with its tiles laid
// along each segment so that the grass line is the walkable line.
eng::GameObject& groundStrip(eng::Engine& engine, eng::GameObject* parent, const Placement& p);

// A background layer: its own sprite is one tile (the width CtrlParallax repeats by), with two
// copies on each side so that the view is covered wherever the layer has jumped to.
eng::GameObject& parallaxLayer(eng::Engine& engine, eng::GameObject* parent, const ParallaxLayer& layer,
                               eng::GameObject* camera);

// A zone across the world's height with a box trigger; the loader adds its behaviour.
eng::GameObject& triggerZone(eng::Engine& engine, eng::GameObject* parent, const Trigger& trigger);

// The clouds' wrap marker, tagged "DesNube": a tall box that the clouds compare theirs with.
eng::GameObject& cloudWrapMarker(eng::Engine& engine, eng::GameObject* parent, eng::Vec2 localPosition);

} // namespace game::world
