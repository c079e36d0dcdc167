#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"

namespace eng {
class Engine;
}

namespace game {

// What actually signs the player in and keeps the scores (a leaderboard file, or none).
class GamesServicesBackend {
public:
  using Done = std::function<void(bool success)>;
  virtual ~GamesServicesBackend() = default;
  virtual void authenticate(Done done) = 0;
  [[nodiscard]] virtual bool authenticated() const = 0;
  virtual void reportScore(std::int64_t score, const std::string& leaderboardId, Done done) = 0;
  virtual void showLeaderboard() = 0;
  // Every frame, with the frame's game time.
  virtual void frame(float /*dt*/) {}
  // A scene load is about to take whatever the back end drew away.
  virtual void sceneUnloading() {}
};

// The games services as the game sees them: configured and activated once, then asked to
// authenticate the local player, report a score and show the leaderboard. It lives as long as
// the engine, so a sign-in under way carries over a load of "GameScene".
class GamesServices : public eng::EngineService {
public:
  // The client configuration; the game adds nothing to the default one.
  struct ClientConfiguration {};
  [[nodiscard]] static ClientConfiguration defaultConfiguration() { return {}; }

  explicit GamesServices(eng::Engine& /*engine*/);
  ~GamesServices() override;

  void initialize(const ClientConfiguration& configuration);
  void activate();
  [[nodiscard]] bool active() const { return active_; }

  void authenticate(GamesServicesBackend::Done done);
  [[nodiscard]] bool authenticated() const { return backend_->authenticated(); }
  void reportScore(std::int64_t score, const std::string& leaderboardId, GamesServicesBackend::Done done);
  void showLeaderboard();

  // The back end chosen in the settings; with none, every sign-in fails at once.
  void setBackend(std::unique_ptr<GamesServicesBackend> backend);
  [[nodiscard]] GamesServicesBackend& backend() { return *backend_; }

  // Every score reported so far, in order (the bot's report reads them).
  struct Report {
    std::string leaderboardId;
    std::int64_t score = 0;
  };
  [[nodiscard]] const std::vector<Report>& reports() const { return reports_; }
  [[nodiscard]] int signInsStarted() const { return signIns_; }

  void frame(float dt) override;
  void sceneUnloading() override;

private:
  bool initialized_ = false;
  bool active_ = false;
  int signIns_ = 0;
  std::unique_ptr<GamesServicesBackend> backend_;
  std::vector<Report> reports_;
};

// The `none` back end: no player can sign in, nothing is kept, nothing shows.
class NoGamesServices : public GamesServicesBackend {
public:
  void authenticate(Done done) override;
  [[nodiscard]] bool authenticated() const override { return false; }
  void reportScore(std::int64_t score, const std::string& leaderboardId, Done done) override;
  void showLeaderboard() override;
};

} // namespace game
