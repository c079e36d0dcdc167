#pragma once

#include "engine/core/Vec2.h"

namespace game::palette {

// The colours of the game's art (assets/README.md), for what the scene tints or fills in code.
inline constexpr eng::Color kInk{61, 44, 62, 255};
inline constexpr eng::Color kPlum{90, 70, 89, 255};
inline constexpr eng::Color kCream{255, 244, 214, 255};
inline constexpr eng::Color kCreamShade{255, 235, 194, 255};
inline constexpr eng::Color kButter{255, 214, 92, 255};
inline constexpr eng::Color kHoney{245, 184, 61, 255};
inline constexpr eng::Color kOrange{255, 159, 67, 255};
inline constexpr eng::Color kCoral{238, 99, 82, 255};
inline constexpr eng::Color kGrass{140, 200, 75, 255};
inline constexpr eng::Color kDarkGrass{94, 158, 58, 255};
inline constexpr eng::Color kHill{168, 214, 114, 255};
inline constexpr eng::Color kSky{142, 202, 230, 255};
inline constexpr eng::Color kDeepSky{33, 158, 188, 255};
inline constexpr eng::Color kSoil{176, 122, 79, 255};
inline constexpr eng::Color kWood{201, 139, 85, 255};
inline constexpr eng::Color kWhite{255, 255, 255, 255};

// Veils laid over the game behind a panel: dark enough to read the panel, light enough to
// still see where the player is.
inline constexpr eng::Color kVeil{61, 44, 62, 150};
inline constexpr eng::Color kShadow{61, 44, 62, 210};
inline constexpr eng::Color kClear{0, 0, 0, 0};

} // namespace game::palette
