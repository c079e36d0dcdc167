#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/services/Advertising.h"

namespace game::testing {

// An advertising back end a test steers: whether adverts are ready, and how the one showing
// ends (finish() reports it), as a network's adverts would.
class ScriptedAdverts : public AdvertisingBackend {
public:
  explicit ScriptedAdverts(bool readyAtFirst = true) : ready(readyAtFirst) {}

  bool ready;
  [[nodiscard]] bool isReady(std::string_view /*placement*/) const override { return ready && !showing_; }
  void show(std::string_view placement, Advertising& service) override {
    showing_ = true;
    placement_ = std::string(placement);
    service.advertStarted(placement_);
  }
  [[nodiscard]] bool showing() const override { return showing_; }
  void finish(Advertising& service, ShowResult result) {
    showing_ = false;
    service.advertFinished(placement_, result);
  }

private:
  bool showing_ = false;
  std::string placement_;
};

// Installs one on the service and hands it to the test.
inline ScriptedAdverts& scriptAdverts(Advertising& service, bool ready = true) {
  auto owned = std::make_unique<ScriptedAdverts>(ready);
  ScriptedAdverts& made = *owned;
  service.setBackend(std::move(owned));
  return made;
}

} // namespace game::testing
