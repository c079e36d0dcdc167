#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Vec2.h"

namespace eng {
class Engine;
}

namespace game {
class GameCtrl;
}

namespace game {

// "GameScene" with a few scripted taps, so that a picture of the menu, the aim or a flight can
// be taken offscreen: `vortelan --scene showcase-flight --screenshot flight.png --frames 200`.
// The script closes the introduction if it is shown, then plays as a player would.
class ShowcaseScript : public eng::Behaviour {
public:
  enum class Until { Menu, Guide, Aim, Flight, Pause };
  Until until = Until::Menu;
  // Pictures of the far world: once fired, the flight is carried to this x, with the blocks
  // there switched on (the zones it skipped would have done it). Set from --at.
  static inline std::optional<float> flyAt;

  void onStart() override;
  void onFrame(float dt) override;

private:
  eng::Sequence run();
  eng::Sequence tapAt(eng::Vec2 where);
  eng::Sequence tapButton(std::string_view name);
  void carryTo(float x);

  // The power tap is timed before the frame's sequences run: the bar's own sequence then
  // takes it to full power just before the tap is read.
  GameCtrl* ctrl_ = nullptr;
  bool firePerfect_ = false;
  bool release_ = false;
  float lastPower_ = 0.f;
};

// Registers "showcase-menu", "showcase-guide", "showcase-aim", "showcase-flight" and
// "showcase-pause".
void registerShowcases(eng::Engine& engine);

} // namespace game
