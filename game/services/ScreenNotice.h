#pragma once

#include <string>
#include <string_view>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
class GameObject;
class Text;
} // namespace eng

namespace game {

// A short message on a strip at the top of the screen for a few seconds ("No browser could be
// started", "Link copied"), so that a button whose service cannot do its work still answers.
// A newer message replaces the one shown. It counts real time: it also goes while paused.
class ScreenNotice : public eng::EngineService {
public:
  static constexpr float kSeconds = 3.5f;

  explicit ScreenNotice(eng::Engine& engine) : engine_(engine) {}

  void show(std::string text, float seconds = kSeconds);
  // The text in the player's language.
  void show(std::string_view es, std::string_view en, float seconds = kSeconds);

  // Takes the message away at once (a panel that opens over it).
  void hide();
  [[nodiscard]] bool shown() const { return view_ != nullptr; }
  [[nodiscard]] const std::string& text() const { return text_; }

  void frame(float dt) override;
  void sceneUnloading() override;

private:
  eng::Engine& engine_;
  eng::GameObject* view_ = nullptr;
  std::string text_;
  float left_ = 0.f;
};

} // namespace game
