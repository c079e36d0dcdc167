// The bot at the mission panels: it collects every lit reward by its button and skips, by
// watching the skip advert to its end, a mission it has not moved on for ten games.
#include <algorithm>
#include <array>
#include <charconv>

#include "app/AutoPlayer.h"
#include "app/BotLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameCtrl.h"
#include "game/quests/CtrlQuests.h"

namespace app {

namespace {

constexpr int kStaleGames = 10;

bool lit(const eng::GameObject* o) {
  const auto* b = o != nullptr && o->activeInHierarchy() ? o->getComponent<eng::Button>() : nullptr;
  return b != nullptr && b->interactable;
}

// The count a mission's text ends with ("...\n3/5" reads 3), as a player reads it.
std::optional<double> countOf(const eng::Text* label) {
  if (label == nullptr) {
    return std::nullopt;
  }
  const std::string& t = label->text;
  const std::size_t slash = t.rfind('/');
  if (slash == std::string::npos) {
    return std::nullopt;
  }
  std::size_t from = slash;
  while (from > 0 && (t[from - 1] == ' ' || (t[from - 1] >= '0' && t[from - 1] <= '9'))) {
    --from;
  }
  while (from < slash && t[from] == ' ') {
    ++from;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(t.data() + from, t.data() + slash, value);
  if (error != std::errc{} || end == t.data() + from) {
    return std::nullopt;
  }
  return value;
}

// What one panel shows of the three slots.
struct SlotsSeen {
  std::array<eng::GameObject*, 3> collect{};
  std::array<eng::GameObject*, 3> skip{};
  std::array<eng::Text*, 3> text{};
};

std::optional<SlotsSeen> panelShown(game::GameCtrl& ctrl, game::CtrlQuests& q) {
  SlotsSeen seen;
  if (shown(ctrl.panelQuestFirst)) {
    seen.collect = {q.buttonCompletada1Pre, q.buttonCompletada2Pre, q.buttonCompletada3Pre};
    seen.text = {q.textoMision1Pre, q.textoMision2Pre, q.textoMision3Pre};
    for (int i = 0; i < 3; ++i) {
      seen.skip[static_cast<std::size_t>(i)] =
          findInside(*ctrl.panelQuestFirst, "ButtonSkip" + std::to_string(i + 1) + "Pre");
    }
    return seen;
  }
  if (shown(q.buttonCompletada1)) {
    seen.collect = {q.buttonCompletada1, q.buttonCompletada2, q.buttonCompletada3};
    seen.skip = {q.buttonSkip1, q.buttonSkip2, q.buttonSkip3};
    seen.text = {q.textoMision1, q.textoMision2, q.textoMision3};
    return seen;
  }
  return std::nullopt;
}

} // namespace

// Looked for by name once a scene, not on every frame: a look through every object of a long
// world costs more than the rest of the bot's frame. Only while it is shown does it count, as a
// look by name would see it.
game::CtrlQuests* AutoPlayer::questsOf() {
  const int load = engine_.scenes().loadCount();
  if (load != questsLoad_ || questsId_ == 0) {
    questsLoad_ = load;
    eng::GameObject* o = engine_.find("CtrlQuests");
    questsId_ = o != nullptr ? o->id() : 0;
  }
  eng::GameObject* o = questsId_ != 0 ? engine_.findById(questsId_) : nullptr;
  if (o == nullptr || o->destroyed() || !o->activeInHierarchy()) {
    questsId_ = 0;
    return nullptr;
  }
  return o->getComponent<game::CtrlQuests>();
}

bool AutoPlayer::quests(game::GameCtrl& ctrl) {
  game::CtrlQuests* q = questsOf();
  if (q == nullptr) {
    return false;
  }
  if (shown(q->panelFirstShop)) {
    return tapButtonIn(q->panelFirstShop);
  }
  const std::optional<SlotsSeen> seen = panelShown(ctrl, *q);
  // The results' missions are done with before the game's report, which lists them.
  if (!seen || (ctrl.gameEnded && reported_)) {
    return false;
  }
  // The texts come a moment after the scene: a player reads them before tapping on.
  if (std::ranges::any_of(seen->text, [](const eng::Text* t) { return t == nullptr || t->text.empty(); })) {
    return true;
  }
  const bool before = !ctrl.gameEnded;
  for (int slot = 0; slot < 3; ++slot) {
    // Where each mission stood when the bot first read it; a mission judged on one game has
    // no count to read, and moves with a longer flight than any before.
    missionWatch_.try_emplace(
        q->questPoint(slot),
        MissionWatch{countOf(seen->text[static_cast<std::size_t>(slot)]).value_or(0.0), 0, !before});
  }
  for (int slot = 0; slot < 3; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    if (!lit(seen->collect[s])) {
      continue;
    }
    const std::int32_t number = q->questPoint(slot);
    if (std::ranges::find(seenLit_, number) == seenLit_.end()) {
      seenLit_.push_back(number);
    }
    if (tapButton(seen->collect[s])) {
      collected_.push_back(number);
      missionWatch_.erase(number);
      return true;
    }
  }
  if (skipWaiting_) {
    return false; // one skip a scene load
  }
  for (int slot = 0; slot < 3; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    const std::int32_t number = q->questPoint(slot);
    const auto watched = missionWatch_.find(number);
    if (watched == missionWatch_.end() || watched->second.stale < kStaleGames || number > q->catalogue().last()) {
      continue;
    }
    if (tapButton(seen->skip[s])) {
      skipped_.push_back(number);
      skipWaiting_ = true;
      return true;
    }
  }
  return false;
}

void AutoPlayer::noteMissions(GameReport& r) {
  r.missionsCollected = std::move(collected_);
  r.missionsSkipped = std::move(skipped_);
  r.missionsCompleted = std::move(seenLit_);
  collected_.clear();
  skipped_.clear();
  seenLit_.clear();
  game::CtrlQuests* q = questsOf();
  if (q == nullptr) {
    return;
  }
  const std::array<eng::Text*, 3> texts{q->textoMision1, q->textoMision2, q->textoMision3};
  for (int slot = 0; slot < 3; ++slot) {
    const std::int32_t number = q->questPoint(slot);
    r.missionsActive.push_back(number);
    // A mission judged on one game shows no count: its progress is the flight itself.
    const double progress =
        countOf(texts[static_cast<std::size_t>(slot)]).value_or(static_cast<double>(r.distanceWhole));
    MissionWatch& w = missionWatch_[number];
    if (w.fresh) {
      w.fresh = false;
    } else if (progress > w.best) {
      w.best = progress;
      w.stale = 0;
    } else {
      ++w.stale;
    }
  }
}

} // namespace app
