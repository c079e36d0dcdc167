#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
}

namespace game {

// How an advert ended.
enum class ShowResult { Failed, Skipped, Finished };
[[nodiscard]] std::string_view toString(ShowResult r);

// Told what the advertising service does. A listener registers itself and must unregister
// before it goes away.
class AdvertisingListener {
public:
  virtual ~AdvertisingListener() = default;
  virtual void onAdvertReady(std::string_view placementId) = 0;
  virtual void onAdvertError(std::string_view message) = 0;
  virtual void onAdvertStart(std::string_view placementId) = 0;
  virtual void onAdvertFinish(std::string_view placementId, ShowResult result) = 0;
};

class Advertising;

// What actually shows the adverts (the game's own house adverts, or none). It reports back
// through the service, which tells the listeners.
class AdvertisingBackend {
public:
  virtual ~AdvertisingBackend() = default;
  [[nodiscard]] virtual bool isReady(std::string_view placement) const = 0;
  // Starts the advert of a ready placement; its start and end are reported to `service`.
  virtual void show(std::string_view placement, Advertising& service) = 0;
  [[nodiscard]] virtual bool showing() const = 0;
  // Every frame, with the frame's unscaled length: adverts play on while the game is paused.
  virtual void frame(float /*unscaledDt*/, Advertising& /*service*/) {}
  // The scene an advert is drawn in is going away.
  virtual void sceneUnloading(Advertising& /*service*/) {}
};

// The advertising service as the game sees it: initialised with the game id and test mode,
// asked whether a placement is ready, told to show it; listeners hear how each advert went.
// It lives as long as the engine, so it outlives every load of "GameScene".
class Advertising : public eng::EngineService {
public:
  explicit Advertising(eng::Engine& engine);
  ~Advertising() override;

  // An empty placement is the interstitial.
  static constexpr std::string_view kInterstitial{};

  void initialize(std::string gameId, bool testMode);
  [[nodiscard]] bool initialized() const { return initialized_; }
  [[nodiscard]] const std::string& gameId() const { return gameId_; }
  [[nodiscard]] bool testMode() const { return testMode_; }

  // A listener is registered once however often it is added.
  void addListener(AdvertisingListener* listener);
  void removeListener(AdvertisingListener* listener);
  [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }

  [[nodiscard]] bool isReady(std::string_view placement = kInterstitial) const;
  // Shows the advert of the placement; false, and nothing shown, when none is ready.
  bool show(std::string_view placement = kInterstitial);
  [[nodiscard]] bool showing() const { return backend_->showing(); }

  // The back end chosen in the settings; with none chosen nothing is ever ready.
  void setBackend(std::unique_ptr<AdvertisingBackend> backend);
  [[nodiscard]] AdvertisingBackend& backend() { return *backend_; }

  // Reports of the back end, passed on to every listener.
  void advertReady(std::string_view placement);
  void advertError(std::string_view message);
  void advertStarted(std::string_view placement);
  void advertFinished(std::string_view placement, ShowResult result);

  // Every advert shown, in order, with how it ended once it has.
  struct Shown {
    std::string placement; // "" for the interstitial
    std::optional<ShowResult> result;
  };
  [[nodiscard]] const std::vector<Shown>& history() const { return history_; }
  // The placements shown so far, in order.
  [[nodiscard]] std::vector<std::string> shown() const;

  void frame(float dt) override;
  void sceneUnloading() override;

private:
  template <class F> void tellListeners(F&& tell);

  eng::Engine& engine_;
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = true;
  std::unique_ptr<AdvertisingBackend> backend_;
  std::vector<AdvertisingListener*> listeners_;
  std::vector<Shown> history_;
};

// The `none` back end: nothing is ever ready, so every caller takes its "not ready" road.
class NoAdverts : public AdvertisingBackend {
public:
  [[nodiscard]] bool isReady(std::string_view /*placement*/) const override { return false; }
  void show(std::string_view /*placement*/, Advertising& /*service*/) override {}
  [[nodiscard]] bool showing() const override { return false; }
};

} // namespace game
