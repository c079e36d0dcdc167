#pragma once

#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/PlaySession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/TempDir.h"

namespace app_test {

// A run of the real game as `vortelan --headless` makes it, with the options a test gives,
// stepped frame by frame so that the test can look at the game in between.
class BotRun : public ::testing::Test {
protected:
  BotRun() { eng::log::setQuiet(true); }
  ~BotRun() override {
    // The session lets go of the engine first.
    session_.reset();
    engine_.reset();
  }

  // `vortelan --headless --autoplay N --data-dir <this test's folder> --seed S --json`.
  [[nodiscard]] app::Options autoplay(int games, std::uint64_t seed = 3) const {
    app::Options o;
    o.mode = app::Options::Mode::Headless;
    o.autoplayGames = games;
    o.seed = seed;
    o.seedGiven = true;
    o.dataDir = dir.path();
    o.json = true;
    // The bot of these tests hits every shot and buys nothing, so that a game is the same game
    // whatever came before; the casual and shopping bot has tests of its own.
    o.skill = app::Options::Skill::Perfect;
    o.shop = false;
    return o;
  }

  // `lengthsOnly`: the clips are made as `vortelan --headless` makes them, with their lengths
  // and no samples (a test that listens to clips leaves it off).
  void start(const app::Options& options, bool lengthsOnly = false) {
    out.str({});
    err.str({});
    session_.reset();
    engine_.reset();
    session_ = std::make_unique<app::PlaySession>(options, out, err);
    ASSERT_TRUE(session_->ready()) << err.str();
    engine_ = std::make_unique<eng::Engine>(session_->seed());
    if (lengthsOnly) {
      engine_->service<eng::AudioSystem>().keepLengthsOnly();
    }
    ASSERT_TRUE(session_->prepare(*engine_)) << err.str();
    if (triggersInBox2D) {
      engine_->service<eng::PhysicsWorld>().setTriggersOutsideBox2D(false);
    }
  }

  // One frame as the runner steps it; false once the session is done.
  bool frame() {
    if (session_->done()) {
      return false;
    }
    session_->beforeFrame();
    engine_->step(engine_->time().targetFrameSeconds());
    session_->afterFrame();
    return true;
  }
  void frames(int n) {
    for (int i = 0; i < n && frame(); ++i) {
    }
  }
  template <class F> bool stepUntil(F done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) {
        return true;
      }
      if (!frame()) {
        break;
      }
    }
    return done();
  }
  // Runs to the end and returns the exit code.
  int finish() {
    while (frame()) {
    }
    return session_->finish();
  }

  eng::Engine& engine() { return *engine_; }
  app::PlaySession& session() { return *session_; }
  game::GameCtrl* ctrl() {
    eng::GameObject* o = engine_->find("GameCtrl");
    return o != nullptr ? o->getComponent<game::GameCtrl>() : nullptr;
  }

  TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  // The static triggers as Box2D static sensors, as the physics world once held them (from
  // the next start on).
  bool triggersInBox2D = false;

private:
  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<app::PlaySession> session_;
};

} // namespace app_test
