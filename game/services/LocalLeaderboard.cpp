/*
 * Keeps the player's totals for each leaderboard in a JSON file and ranks the best one among
 * rivals read from a second file. A sign-in is a countdown: authenticate starts it, frame runs it
 * down and answers the waiting callbacks, and until then reportScore refuses totals. No totals
 * stay in memory: a report loads the whole file, changes one board and writes everything back, and
 * view reads both files afresh.
 */
#include "game/services/LocalLeaderboard.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/JsonParse.h"
#include "engine/platform/Log.h"
#include "game/persistence/EstadoJuego.h"
#include "game/persistence/SaveFile.h"
#include "game/services/LeaderboardPanel.h"
#include "game/services/ScreenNotice.h"

namespace game {

namespace {
using nlohmann::json;

void warn(const std::string& text) {
  eng::log::warning("Leaderboard: " + text);
}

bool spanish() {
  return EstadoJuego::estadoJuego != nullptr && EstadoJuego::estadoJuego->languageDetected == 0;
}

} // namespace

LocalGamesServices::LocalGamesServices(eng::Engine& engine, Config config)
    : engine_(engine), config_(std::move(config)), file_(std::make_unique<SaveFile>(config_.scoresPath)) {
  // An empty std::function throws when called, and reportScore calls today without a check.
  if (!config_.today) {
    config_.today = localToday;
  }
}

// Defined here because the header only declares SaveFile, and unique_ptr needs the complete type
// to delete it.
LocalGamesServices::~LocalGamesServices() = default;

std::string LocalGamesServices::localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::array<char, 16> text{};
  std::strftime(text.data(), text.size(), "%Y-%m-%d", &local);
  return text.data();
}

// Callers during a running countdown join it without restarting it: with 1.5 seconds set, a second
// call after 1 second is answered with the first, half a second later. A call after the sign-in
// starts a new countdown, while signedIn_ stays true.
void LocalGamesServices::authenticate(Done done) {
  if (!signingIn_) {
    signingIn_ = config_.signInSeconds;
  }
  waiting_.push_back(std::move(done));
}

void LocalGamesServices::frame(float dt) {
  if (!signingIn_) {
    return;
  }
  // Game time: a paused game (time scale 0) waits with the sign-in; one of no length ends on
  // the next frame.
  *signingIn_ -= dt;
  if (*signingIn_ > 0.f) {
    return;
  }
  // The state is settled before the callbacks run, so one of them may report a score at once or
  // call authenticate again, which starts a fresh countdown.
  signingIn_.reset();
  signedIn_ = true;
  eng::log::info("Leaderboard: the local player is signed in");
  // Taken out of the member first: a callback that calls authenticate adds to waiting_, which
  // would upset a loop running over it.
  std::vector<Done> waiting = std::move(waiting_);
  waiting_.clear();
  for (Done& done : waiting) {
    if (done) {
      done(true);
    }
  }
}

// All or nothing: one bad entry, such as a score of 12.5, refuses the whole text, and the boards
// read so far are dropped.
std::optional<std::vector<LocalGamesServices::Board>> LocalGamesServices::parseBoards(const std::string& text,
                                                                                      std::string& error) {
  const eng::JsonParse<json> parsed = eng::parseJson<json>(text);
  if (!parsed.ok()) {
    error = parsed.error();
    return std::nullopt;
  }
  const json& doc = parsed.doc;
  if (!doc.is_object() || !doc.contains("leaderboards") || !doc["leaderboards"].is_object()) {
    error = "it holds no \"leaderboards\" object";
    return std::nullopt;
  }
  std::vector<Board> boards;
  for (const auto& [id, list] : doc["leaderboards"].items()) {
    if (!list.is_array()) {
      error = "the board \"" + id + "\" is not a list";
      return std::nullopt;
    }
    Board board{id, {}};
    for (const json& entry : list) {
      if (!entry.is_object() || !entry.contains("score") || !entry["score"].is_number_integer() ||
          !entry.contains("date") || !entry["date"].is_string()) {
        error = "an entry of \"" + id + "\" is not a score with a date";
        return std::nullopt;
      }
      board.totals.push_back({entry["score"].get<std::int64_t>(), entry["date"].get<std::string>()});
    }
    boards.push_back(std::move(board));
  }
  return boards;
}

// A missing file gives no boards and no warning. A failed read and a text that does not parse end
// alike: keepAside is tried, the reason is logged and the caller goes on with no boards.
std::vector<LocalGamesServices::Board> LocalGamesServices::load() {
  const SaveFile::Contents contents = file_->read();
  if (contents.status == SaveFile::Status::Missing) {
    return {};
  }
  std::string problem;
  std::optional<std::vector<Board>> boards;
  if (contents.status == SaveFile::Status::Failed) {
    problem = contents.error;
  } else {
    boards = parseBoards(std::string(contents.bytes.begin(), contents.bytes.end()), problem);
  }
  if (!boards) {
    const std::optional<std::string> aside = file_->keepAside(warn);
    warn(file_->path() + " cannot be used (" + problem + ")" +
         (aside ? "; it is kept as " + *aside + " and a new board starts" : ""));
    return {};
  }
  return std::move(*boards);
}

bool LocalGamesServices::save(const std::vector<Board>& boards) {
  json doc;
  // Set even with no boards, since parseBoards refuses a text without this object.
  doc["leaderboards"] = json::object();
  for (const Board& b : boards) {
    json list = json::array();
    for (const BestTotal& t : b.totals) {
      list.push_back({{"score", t.score}, {"date", t.date}});
    }
    doc["leaderboards"][b.id] = std::move(list);
  }
  const std::string text = doc.dump(1) + "\n";
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  return file_->write(bytes, warn);
}

std::vector<BestTotal> LocalGamesServices::totals(const std::string& leaderboardId) {
  for (Board& b : load()) {
    if (b.id == leaderboardId) {
      return std::move(b.totals);
    }
  }
  return {};
}

void LocalGamesServices::reportScore(std::int64_t score, const std::string& leaderboardId, Done done) {
  if (!signedIn_) {
    warn("a score was reported before the sign-in; it is not kept");
    if (done) {
      done(false);
    }
    return;
  }
  std::vector<Board> boards = load();
  auto board = std::ranges::find(boards, leaderboardId, &Board::id);
  if (board == boards.end()) {
    boards.push_back({leaderboardId, {}});
    // push_back may move the vector's storage, so the iterator is taken again.
    board = boards.end() - 1;
  }
  board->totals.push_back({score, config_.today()});
  // Best first; of equal totals the earlier report stays ahead.
  std::ranges::stable_sort(board->totals, std::greater<>{}, &BestTotal::score);
  // The list is sorted by now, so the lowest goes: with 100 kept, a new total equal to the lowest
  // lands behind it and is the one cut.
  if (board->totals.size() > kKeptTotals) {
    board->totals.resize(kKeptTotals);
  }
  const bool saved = save(boards);
  if (done) {
    done(saved);
  }
}

std::vector<Flyer> LocalGamesServices::rivals() const {
  std::ifstream in(config_.rivalsPath, std::ios::binary);
  if (!in) {
    warn("no rivals: " + config_.rivalsPath + " cannot be read");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  const eng::JsonParse<json> parsed = eng::parseJson<json>(text.str());
  std::vector<Flyer> out;
  // Points into parsed, which lives to the end of the method. The key is checked first, because
  // the const operator[] must not be given a missing one.
  const json* list =
      parsed.ok() && parsed.doc.is_object() && parsed.doc.contains("rivals") ? &parsed.doc["rivals"] : nullptr;
  if (list == nullptr || !list->is_array()) {
    warn("no rivals: " + config_.rivalsPath + " holds no \"rivals\" list");
    return {};
  }
  for (const json& r : *list) {
    if (r.is_object() && r.contains("name") && r["name"].is_string() && r.contains("best") &&
        r["best"].is_number_integer()) {
      out.push_back({r["name"].get<std::string>(), r["best"].get<std::int64_t>(), false});
    } else {
      warn("a rival of " + config_.rivalsPath + " has no name or best total; left out");
    }
  }
  return out;
}

// Places the player before the first rival with a lower score. With rivals at 300, 200 and 100 and
// a best of 200, that is the 100 at index 2: the player becomes number 3 and next is the rival at
// 200. If no rival is lower the player goes last; with no totals the field holds rivals alone and
// the rank stays 0.
LeaderboardView LocalGamesServices::rank(std::vector<Flyer> rivals, std::vector<BestTotal> best,
                                         const std::string& playerName) {
  LeaderboardView v;
  std::ranges::stable_sort(rivals, std::greater<>{}, &Flyer::score);
  std::ranges::stable_sort(best, std::greater<>{}, &BestTotal::score);
  v.field = std::move(rivals);
  v.best = std::move(best);
  if (v.best.empty()) {
    return v;
  }
  const std::int64_t mine = v.best.front().score;
  const auto at = std::ranges::find_if(v.field, [mine](const Flyer& f) { return f.score < mine; });
  // Worked out before the insert, which invalidates the iterator.
  const auto index = at - v.field.begin();
  v.field.insert(at, Flyer{playerName, mine, true});
  v.playerRank = static_cast<int>(index) + 1;
  if (index > 0) {
    v.next = v.field[static_cast<std::size_t>(index) - 1];
  }
  return v;
}

LeaderboardView LocalGamesServices::view(const std::string& leaderboardId) {
  return rank(rivals(), totals(leaderboardId), spanish() ? "Tú" : "You");
}

void LocalGamesServices::showLeaderboard() {
  if (panel_ != nullptr) {
    return;
  }
  engine_.service<ScreenNotice>().hide(); // "Signing in…" is answered by the board itself
  panel_ = &buildLeaderboardPanel(engine_, view(config_.leaderboardId), spanish(), [this] { closePanel(); });
}

void LocalGamesServices::closePanel() {
  if (panel_ != nullptr) {
    engine_.destroy(*panel_);
    panel_ = nullptr;
  }
}

void LocalGamesServices::sceneUnloading() {
  // The panel is drawn in the scene, which takes it away.
  panel_ = nullptr;
}

} // namespace game
