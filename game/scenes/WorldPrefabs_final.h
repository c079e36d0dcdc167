#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Vec2.h"

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace game::world {

// The final area's pieces that are more than one picture: weapon X with its drawing, its
// exhaust, its hull and its flame; the reactor's five cores; a chick cell with its chick and
// bars; an alien with its missile; and the turbine, whose wreck waits behind it. `item` is the
// placed object, which already carries its tag and collider (and its picture, when the piece
// has a single one).
[[nodiscard]] bool isFinalPiece(std::string_view prefab);
void buildFinalPiece(eng::Engine& engine, eng::GameObject& item, std::string_view prefab, bool flipX);
// Where the objects buildFinalPiece makes under `item` stand, in the item's own space.
[[nodiscard]] std::vector<eng::Vec2> finalPieceParts(std::string_view prefab);

} // namespace game::world
