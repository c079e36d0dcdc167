/*
 * Carries one run of the game from its options to its exit code. The constructor reads a replay
 * and writes out its saves, prepare() attaches the recorder and then the replay player or the bot,
 * the frame hooks pass control to whichever of the two exists, and finish() measures, quits the
 * engine and reports. With --json the notes go to err_ instead of out_, so that out_ carries
 * nothing but JSON from this class.
 */
#include "app/PlaySession.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/GameTally.h"
#include "app/JsonFloat.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/Runners.h"
#include "app/ScratchFolder.h"
#include "app/TrajectoryHash.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/flow/GameCtrl.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// A plain headless run without a frame count runs ten seconds, as it always has.
constexpr int kPlainFrames = 600;

// Replaces files of the same name and stops at the first failure, leaving those already written in
// place. The folder must exist by then, as the stream does not create it.
bool writeSaves(const std::map<std::string, std::vector<std::uint8_t>>& saves, const std::string& dir,
                std::string& error) {
  for (const auto& [name, bytes] : saves) {
    // The names were checked when the file was read: plain names, inside the folder.
    const fs::path path = fs::path(dir) / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened is caught here too, since a failed open puts the stream in
    // its failed state.
    if (!out) {
      error = "cannot write " + path.string();
      return false;
    }
  }
  return true;
}

// Rounds to one decimal for reading, so 12.34 gives "12.3 m". The JSON of a replay uses
// shortestDouble() instead, which loses nothing.
std::string metres(float d) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f m", static_cast<double>(d));
  return text.data();
}

// Distances of 12.3 and 4 give "flights of 12.3 m, 4.0 m".
std::string distancesText(const Replay::Outcome& o) {
  std::string text;
  for (float d : o.distances) {
    text += (text.empty() ? "" : ", ") + metres(d);
  }
  return text.empty() ? "no flight ended" : "flights of " + text;
}

} // namespace

PlaySession::PlaySession(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {
  // A demo counts as one game; 0 means that prepare() makes no bot.
  gamesToPlay_ = options_.autoplayGames > 0 ? options_.autoplayGames : (options_.demo ? 1 : 0);
  if (options_.replayFile.empty()) {
    return;
  }
  // Read this early because the caller builds the engine with seed(), which must be the recorded
  // one by then.
  ReplayRead read = readReplay(options_.replayFile);
  if (!read.replay) {
    err_ << "vortelan: " << read.error << '\n';
    ready_ = false;
    return;
  }
  replay_ = std::move(read.replay);
  if (options_.dataDir.empty()) {
    scratchDir_ = makeScratchFolder("replay");
    removeScratch_ = true;
  } else {
    // A folder of the player's saves must not be overwritten by the recorded ones.
    std::error_code ec;
    if (fs::exists(options_.dataDir, ec) && !fs::is_empty(options_.dataDir, ec)) {
      err_ << "vortelan: --data-dir for a replay must be a new or empty folder (" << options_.dataDir
           << " is not): the replay writes the saves it recorded there\n";
      ready_ = false;
      return;
    }
    fs::create_directories(options_.dataDir, ec);
    scratchDir_ = options_.dataDir;
  }
  std::string error;
  // An empty scratchDir_ counts as a failure too, and then the message has no detail to add.
  if (scratchDir_.empty() || !writeSaves(replay_->saves, scratchDir_, error)) {
    err_ << "vortelan: cannot prepare a data folder for the replay" << (error.empty() ? "" : ": " + error) << '\n';
    ready_ = false;
  }
}

PlaySession::~PlaySession() {
  // The recorder and the bot let go of the engine before it goes.
  recorder_.reset();
  bot_.reset();
  player_.reset();
  // A folder named by --data-dir stays, with the saves the replay left in it; only the temporary
  // one is removed.
  if (removeScratch_) {
    removeScratchFolder(scratchDir_);
  }
}

// Ask for it before prepare(): that call hands the recording to the player and empties replay_,
// after which this gives the seed of the options.
std::uint64_t PlaySession::seed() const {
  return replay_ ? replay_->seed : options_.seed;
}

bool PlaySession::prepare(eng::Engine& engine) {
  engine_ = &engine;
  if (drivesInputByOptions()) {
    // The lines a run writes are kept in memory: the reports are what it prints.
    eng::log::setQuiet(true);
  }
  // Made first, so that they take part in every fixed step from the first one on.
  tally_ = &engine.service<GameTally>();
  hash_ = &engine.service<TrajectoryHash>();
  // Works on a copy, since a replay puts its own folder and seed in place of the given ones while
  // options_ is still read later as the user wrote it.
  Options o = options_;
  if (replay_) {
    engine.platform().setSystemLanguage(replay_->language);
    o.dataDir = scratchDir_;
    o.seed = replay_->seed;
  }
  engine.random().setSeed(o.seed);
  if (!o.recordFile.empty()) {
    // The recorder is given the data folder when it is made, so --data-dir has to be applied
    // before that and cannot wait for prepareEngine().
    if (!o.dataDir.empty()) {
      engine.platform().setDataDir(o.dataDir);
    }
    recorder_ = std::make_unique<ReplayRecorder>(engine, engine.platform().dataDir());
  }
  if (!prepareEngine(engine, o)) {
    return false;
  }
  if (replay_) {
    player_ = std::make_unique<ReplayPlayer>(engine, std::move(*replay_));
    // Moving the recording out leaves the optional engaged, so it is emptied by hand; otherwise
    // seed() would go on reading a moved-from value.
    replay_.reset();
  } else if (gamesToPlay_ > 0) {
    bot_ = std::make_unique<AutoPlayer>(engine, *tally_, gamesToPlay_,
                                        AutoPlayer::Style{.skill = o.skill, .shop = o.shop, .seed = o.seed});
  }
  started_ = std::chrono::steady_clock::now();
  if (bot_ != nullptr && !options_.json) {
    out_ << (options_.demo ? "Demo: the autoplay bot plays one game with no window"
                           : "Autoplay: " + std::to_string(gamesToPlay_) + (gamesToPlay_ == 1 ? " game" : " games"))
         << " (seed " << o.seed << ", saves in " << engine.platform().dataDir() << ")\n";
    printTableHeader(out_);
  }
  return true;
}

// Answers from the options because prepare() asks before the bot or the player exists. Once they
// are made, drivesInput() answers from the objects.
bool PlaySession::drivesInputByOptions() const {
  return gamesToPlay_ > 0 || !options_.replayFile.empty();
}

void PlaySession::beforeFrame() {
  if (player_ != nullptr) {
    player_->beforeFrame();
  } else if (bot_ != nullptr) {
    bot_->beforeFrame();
  }
}

void PlaySession::afterFrame() {
  printReports();
}

bool PlaySession::frameLimitReached() const {
  // A window plays until it is closed.
  const bool plain = bot_ == nullptr && player_ == nullptr && options_.mode == Options::Mode::Headless;
  // A given --frames limits any kind of run. Without it a plain headless run gets 600 and the
  // others get -1, which is no limit. With --frames 0 the limit is met at once, so a loop that
  // asks done() first steps no frame.
  const int limit = options_.frames >= 0 ? options_.frames : (plain ? kPlainFrames : -1);
  return limit >= 0 && engine_->time().frameCount >= static_cast<std::uint64_t>(limit);
}

// A session that was not prepared counts as done, which keeps the loop from stepping it. A quit
// request or the frame limit ends every run; after that the player or the bot decides, and a run
// with neither goes on.
bool PlaySession::done() const {
  if (engine_ == nullptr || engine_->quitRequested() || frameLimitReached()) {
    return true;
  }
  if (player_ != nullptr) {
    return player_->done();
  }
  return bot_ != nullptr && bot_->finished();
}

Replay::Outcome PlaySession::outcome() const {
  Replay::Outcome o;
  if (hash_ != nullptr) {
    o.trajectoryHash = hash_->value();
    o.fixedSteps = hash_->steps();
  }
  if (tally_ != nullptr) {
    for (const GameTally::Game& g : tally_->games()) {
      // Games without a measured distance are skipped, so the list can be shorter than games() and
      // its positions need not match.
      if (g.distance) {
        o.distances.push_back(*g.distance);
      }
    }
  }
  if (engine_ != nullptr) {
    if (eng::GameObject* c = engine_->find("GameCtrl")) {
      if (const auto* ctrl = c->getComponent<game::GameCtrl>(); ctrl != nullptr && ctrl->chicken != nullptr) {
        // Unlike the distances above, this is where the chicken is at the moment of the call, even
        // in mid flight: x 150 with a start of 20 gives 130. Without a controller or a chicken it
        // stays empty.
        o.finalDistance = ctrl->chicken->transform().position().x - ctrl->inicioMedicion;
      }
    }
  }
  return o;
}

// printed_ counts the reports already written, so this can run after every frame and once more at
// the end without repeating one. The flush shows each game as soon as it is reported.
void PlaySession::printReports() {
  if (bot_ == nullptr) {
    return;
  }
  const auto& reports = bot_->reports();
  for (; printed_ < reports.size(); ++printed_) {
    if (options_.json) {
      out_ << toJsonLine(reports[printed_]) << '\n';
    } else {
      printTableRow(out_, reports[printed_]);
    }
    out_.flush();
  }
}

// Needs a successful prepare(), as engine_ is used without a check.
int PlaySession::finish() {
  // Taken before quit(), because outcome() looks up the controller and the chicken among the
  // engine's live objects.
  const Replay::Outcome measured = outcome();
  // The clock is read before quit() as well, so the time printed leaves out the shutdown.
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  if (!engine_->quitRequested()) {
    engine_->quit();
  }
  std::ostream& notes = options_.json ? err_ : out_;
  int code = 0;
  if (bot_ != nullptr) {
    code = finishAutoplay();
  } else if (player_ != nullptr) {
    code = finishReplay(measured);
  } else if (options_.mode == Options::Mode::Headless) {
    notes << "Ran " << engine_->time().frameCount << " frames (" << engine_->time().time << " s of game time) in scene "
          << engine_->scenes().activeScene() << ".\n";
  }
  if (bot_ != nullptr || player_ != nullptr) {
    std::array<char, 160> line{};
    std::snprintf(line.data(), line.size(), "%llu frames, %.1f s of game time, in %.2f s.\n",
                  static_cast<unsigned long long>(engine_->time().frameCount), engine_->time().time, wall);
    notes << line.data();
  }
  if (recorder_ != nullptr) {
    // Stores the outcome taken before quit(), which is also the one finishReplay() compares, so a
    // recording and its replay are measured at the same point.
    recorder_->finish(measured);
    std::string error;
    if (!writeReplay(recorder_->replay(), options_.recordFile, error)) {
      err_ << "vortelan: " << error << '\n';
      // A recording that could not be written replaces whatever code the bot or the replay gave.
      return 2;
    }
    notes << "Recorded " << recorder_->replay().events.size() << " input events over " << recorder_->replay().frames
          << " frames (seed " << recorder_->replay().seed << ") to " << options_.recordFile << ".\n";
  }
  if (options_.demo) {
    notes << "To play in a window, start vortelan with no flags from a desktop session (it needs a display).\n";
  }
  return code;
}

// Writes the reports still waiting, then the summary, then picks the exit code. A failure of the
// bot is looked at first, then games left unplayed, then lost progress; each gives 1, and the
// message about lost progress is printed in all three cases.
int PlaySession::finishAutoplay() {
  printReports();
  const auto& reports = bot_->reports();
  // The check for an empty list also keeps the average below from dividing by zero.
  if (!options_.json && !reports.empty()) {
    float sum = 0.f;
    float best = 0.f;
    int coins = 0;
    int perfect = 0;
    for (const GameReport& r : reports) {
      sum += r.distance;
      best = std::max(best, r.distance);
      coins += r.coins;
      perfect += r.perfectShot ? 1 : 0;
    }
    const auto n = static_cast<float>(reports.size());
    // Coins and perfect shots are summed over the games, while the level and the total metres are
    // read from the last report alone.
    out_ << reports.size() << (reports.size() == 1 ? " game" : " games") << ": " << metres(sum / n)
         << " on average, best " << metres(best) << ", " << coins << " coins, perfect shots " << perfect << " of "
         << reports.size() << "; level " << reports.back().level << ", " << reports.back().distanceTotal
         << " m in all.\n";
  }
  if (bot_->saveProblem()) {
    // A bot run whose progress was lost must not pass for a good one.
    err_ << "vortelan: the games' progress was not saved: " << *bot_->saveProblem() << '\n';
  }
  if (bot_->failure()) {
    err_ << "vortelan: autoplay stopped: " << *bot_->failure() << '\n';
    return 1;
  }
  if (!bot_->finished()) {
    err_ << "vortelan: autoplay stopped after " << reports.size() << " of " << gamesToPlay_
         << " games: the frame limit came first\n";
    return 1;
  }
  return bot_->saveProblem() ? 1 : 0;
}

// Gives 1 only when a replay that ran to its end differs from its recorded outcome. One that was
// cut short, or whose recording keeps no outcome, gives 0 with a note.
int PlaySession::finishReplay(const Replay::Outcome& measured) {
  const Replay& replay = player_->replay();
  std::ostream& notes = options_.json ? err_ : out_;
  const bool complete = player_->done();
  // Has three states: true, false, or empty when there was nothing to compare. The JSON shows the
  // empty one as null, so a reader can tell it from a mismatch.
  std::optional<bool> matches;
  if (complete && replay.outcome) {
    matches = measured == *replay.outcome;
  }
  if (options_.json) {
    nlohmann::ordered_json j;
    j["frames"] = engine_->time().frameCount;
    j["trajectoryHash"] = hashText(measured.trajectoryHash);
    j["fixedSteps"] = measured.fixedSteps;
    nlohmann::ordered_json distances = nlohmann::ordered_json::array();
    for (float d : measured.distances) {
      distances.push_back(shortestDouble(d));
    }
    j["distances"] = distances;
    j["finalDistance"] = measured.finalDistance ? nlohmann::ordered_json(shortestDouble(*measured.finalDistance))
                                                : nlohmann::ordered_json(nullptr);
    j["matches"] = matches ? nlohmann::ordered_json(*matches) : nlohmann::ordered_json(nullptr);
    out_ << j.dump() << '\n';
  }
  notes << "Replayed " << options_.replayFile << ": trajectory hash " << hashText(measured.trajectoryHash) << " over "
        << measured.fixedSteps << " fixed steps, " << distancesText(measured) << ".\n";
  if (!complete) {
    notes << "Stopped at frame " << engine_->time().frameCount << " of " << replay.frames
          << ": not compared with the recording.\n";
    return 0;
  }
  if (!matches) {
    notes << "The recording keeps no outcome to compare with.\n";
    return 0;
  }
  if (*matches) {
    notes << "The replay matches the recording.\n";
    return 0;
  }
  const Replay::Outcome& want = *replay.outcome;
  err_ << "vortelan: the replay does not match the recording: trajectory hash " << hashText(measured.trajectoryHash)
       << " over " << measured.fixedSteps << " steps (recorded " << hashText(want.trajectoryHash) << " over "
       << want.fixedSteps << "), " << distancesText(measured) << " (recorded " << distancesText(want) << ")\n";
  return 1;
}

} // namespace app
