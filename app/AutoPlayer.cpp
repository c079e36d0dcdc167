#include "app/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <string_view>

#include "app/BotLookup.h"
#include "app/GameTally.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/GameCtrl.h"
#include "game/persistence/DatosAGuardarJuego.h"
#include "game/persistence/EstadoJuego.h"
#include "game/persistence/SaveFile.h"
#include "game/persistence/SaveRecordCodec.h"
#include "game/quests/EstadoQuest.h"
#include "game/scenes/Scenes.h"
#include "game/services/Advertising.h"
#include "game/services/GamesServices.h"
#include "game/shop/CtrlHuevoSorpresa.h"

namespace app {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;
// The barrel still turns one degree after the angle tap, and may take one more tick in the
// frame of the tap: tapping this far before the target lands on it or one degree past.
constexpr float kAimLead = 2.f;
// A flap pushes for one physics step; spacing them lets each one show before the next.
constexpr double kFlapGap = 0.3;
// A person taps a button at most some three times a second, and lands each tap a reaction time
// after deciding on it.
constexpr double kCasualFlapGap = 0.33;
constexpr double kFastestReaction = 0.08;
constexpr double kSlowestReaction = 0.5;
// No player fixes the angle on the same degree every time: game after game the bot aims a few
// degrees under its best, in a fixed round so that a seed still plays the same games.
constexpr std::array<float, 20> kAimShortfall{0.f, 4.f,  9.f, 2.f,  13.f, 6.f, 17.f, 1.f,  11.f, 7.f,
                                              3.f, 15.f, 5.f, 10.f, 0.5f, 8.f, 14.f, 2.5f, 12.f, 6.5f};
constexpr float kLowestAim = 5.f;
// Driving: the van's jump once in a while, the plane held to cruise between two heights.
constexpr double kVanJumpGap = 1.2;
constexpr float kPlaneClimbBelow = 8.f;
constexpr float kPlaneGlideAbove = 14.f;
constexpr float kRisingSpeed = 0.5f;  // units per second upwards
constexpr float kLateFlapBelow = 4.f; // metres
// Places on the world where a tap reaches no control (the sky above the cannon first).
constexpr std::array<eng::Vec2, 4> kWorldSpots{{{640.f, 300.f}, {400.f, 250.f}, {900.f, 250.f}, {640.f, 450.f}}};
// Words in the names of the buttons that lead out of a panel, tried before its other buttons.
constexpr std::array<std::string_view, 9> kWayOut{"Cerrar", "Close", "Fin", "Seguir",   "Continu",
                                                  "Jugar",  "Play",  "Ok",  "Entendido"};
// Buttons a panel may have that the bot leaves alone: quitting, the shop, adverts, the outside.
constexpr std::array<std::string_view, 10> kNever{"Salir",   "Quit", "Exit",  "Tienda", "Shop",
                                                  "Ranking", "Rate", "Video", "Saltar", "Skip"};

void collectButtons(eng::GameObject& o, std::vector<eng::Button*>& out) {
  if (!o.activeInHierarchy()) {
    return;
  }
  if (auto* b = o.getComponent<eng::Button>(); b != nullptr && b->canBeClicked()) {
    out.push_back(b);
  }
  for (eng::GameObject* c : o.children()) {
    collectButtons(*c, out);
  }
}

bool named(const eng::GameObject& o, std::span<const std::string_view> words) {
  return std::ranges::any_of(words, [&](std::string_view w) { return o.name().find(w) != std::string::npos; });
}

// Whether the save file on disk holds what the store has: the game saved its result.
bool savedOnDisk(const game::EstadoJuego& estado) {
  if (estado.rutaArchivo.empty()) {
    return false;
  }
  const game::SaveFile::Contents contents = game::SaveFile(estado.rutaArchivo).read();
  if (contents.status != game::SaveFile::Status::Read) {
    return false;
  }
  const auto decoded = game::SaveRecordCodec<game::DatosAGuardarJuego>::decode(contents.bytes);
  if (!decoded.record) {
    return false;
  }
  const game::DatosAGuardarJuego& d = *decoded.record;
  return d.coinsActual == estado.coinsActual && d.huevosActual == estado.huevosActual &&
         d.playerLevel == estado.playerLevel && d.distanceAmountActual == estado.distanceAmountActual &&
         d.distanciaAcumulada == estado.distanciaAcumulada && d.mejorVuelo == estado.mejorVuelo;
}

} // namespace

AutoPlayer::AutoPlayer(eng::Engine& engine, GameTally& tally, int games, Style style)
    : engine_(engine), tally_(tally), games_(games), style_(style), reactions_(style.seed) {}

void AutoPlayer::beforeFrame() {
  if (finished_) {
    return;
  }
  game::GameCtrl* ctrl = findCtrl();
  if (ctrl != nullptr) {
    observe(*ctrl);
  }
  if (held_) {
    engine_.input().pointerUp(*held_);
    held_.reset();
    return;
  }
  if (engine_.time().unscaledTime - tally_.current().startUnscaledTime > kMaxGameSeconds) {
    failure_ = "game " + std::to_string(reports_.size() + 1) + " did not end within " +
               std::to_string(static_cast<int>(kMaxGameSeconds)) + " s";
    if (ctrl != nullptr && ctrl->chicken != nullptr) {
      const eng::Vec2 at = ctrl->chicken->transform().position();
      *failure_ += " (the chicken at x " + std::to_string(static_cast<int>(at.x)) + " m, y " +
                   std::to_string(static_cast<int>(at.y)) + " m)";
    }
    if (ctrl != nullptr) {
      concludeGame(*ctrl, false);
    }
    finished_ = true;
    return;
  }
  // A tap decided on earlier lands now; until then the hand is on its way. A hand's time runs
  // on while the game stands still (a guide, the pause), or a tap due in frozen time would never
  // come and the bot would wait for ever.
  if (pending_) {
    if (engine_.time().unscaledTime >= pending_->due) {
      tap(pending_->where);
      pending_.reset();
    }
    return;
  }
  if (ctrl == nullptr || concluding_ || engine_.scenes().loadPending() || shown(ctrl->panelLoading)) {
    return;
  }
  if (watchAdvert() || quests(*ctrl) || closePanels(*ctrl)) {
    return;
  }
  if (ctrl->gameEnded) {
    if (!reported_ && ranking(*ctrl)) {
      return;
    }
    if (!reported_ && resultsDone(*ctrl)) {
      concludeGame(*ctrl, true);
    }
    // The shop first, then play again, as the results offer them.
    if (reported_ && !finished_ && !shop(*ctrl)) {
      concluding_ = tapButton(ctrl->buttonPlay);
    }
    return;
  }
  if (shown(ctrl->panelMain)) {
    tapButton(findInside(*ctrl->panelMain, "BotonJugar"));
    return;
  }
  if (aim(*ctrl) || setPower(*ctrl) || rideArmaX(*ctrl) || finalShot(*ctrl) || drive(*ctrl)) {
    return;
  }
  fly(*ctrl);
}

// A vehicle is driven with the keys a desktop player uses: the accelerator held, the jump now
// and then, the plane's climb held low and let go high.
bool AutoPlayer::drive(game::GameCtrl& ctrl) {
  const game::CtrlChicken* c = ctrl.myChickenController;
  const bool van = ctrl.jugando && c != nullptr && shown(c->iceCreamButton);
  const bool plane = ctrl.jugando && c != nullptr && shown(c->planeButton);
  const double now = engine_.time().time;
  holdKey(eng::Key::Right, van);
  if (van) {
    const bool jump = !upHeld_ && (lastJump_ < 0.0 || now - lastJump_ >= kVanJumpGap);
    holdKey(eng::Key::Up, jump);
    if (jump) {
      lastJump_ = now;
    }
  } else if (plane) {
    const float y = ctrl.chicken->transform().position().y;
    holdKey(eng::Key::Up, y < kPlaneClimbBelow || (upHeld_ && y < kPlaneGlideAbove));
  } else {
    holdKey(eng::Key::Up, false);
  }
  return van || plane;
}

void AutoPlayer::holdKey(eng::Key key, bool down) {
  bool& held = key == eng::Key::Right ? rightHeld_ : upHeld_;
  if (down == held) {
    return;
  }
  held = down;
  if (down) {
    engine_.input().keyDown(key);
  } else {
    engine_.input().keyUp(key);
  }
}

game::GameCtrl* AutoPlayer::findCtrl() {
  const int load = engine_.scenes().loadCount();
  if (load != ctrlLoad_) {
    ctrlLoad_ = load;
    ctrl_ = nullptr;
    if (engine_.scenes().activeScene() == game::kGameScene) {
      if (eng::GameObject* o = engine_.find("GameCtrl")) {
        ctrl_ = o->getComponent<game::GameCtrl>();
      }
      newGame();
    }
  }
  return ctrl_;
}

void AutoPlayer::newGame() {
  holdKey(eng::Key::Right, false);
  holdKey(eng::Key::Up, false);
  lastJump_ = -1.0;
  lastAngle_.reset();
  angleRising_ = false;
  angleMovedAt_.reset();
  angleSpeed_ = 0.f;
  angleTurns_ = 0;
  powerPeaks_ = 0;
  power_.reset();
  powerBefore_.reset();
  lastFlap_ = -1.0;
  flaps_ = 0;
  shotAngle_ = 0.f;
  concluding_ = false;
  reported_ = false;
  eggPrizes_.clear();
  advertsBefore_ = engine_.service<game::Advertising>().history().size();
  scoresBefore_ = engine_.service<game::GamesServices>().reports().size();
  rankingPressedAt_.reset();
  rankingDone_ = false;
  rankingShown_ = false;
  pending_.reset();
  shopped_ = false;
  shopTaps_ = 0;
  final_ = {};
  skipWaiting_ = false;
}

void AutoPlayer::observe(game::GameCtrl& ctrl) {
  watchFinal(ctrl);
  if (ctrl.currentCannon != nullptr && !ctrl.jugando && !ctrl.gameEnded) {
    const float angle = ctrl.currentCannon->transform().localRotation();
    const double now = engine_.time().unscaledTime;
    if (lastAngle_ && angle != *lastAngle_) {
      const bool rising = angle > *lastAngle_;
      if (!rising && angleRising_) {
        ++angleTurns_;
      }
      angleRising_ = rising;
      if (angleMovedAt_) {
        angleSpeed_ = std::abs(angle - *lastAngle_) / static_cast<float>(now - *angleMovedAt_);
      }
      angleMovedAt_ = now;
    }
    lastAngle_ = angle;
    shotAngle_ = angle;
  }
  if (ctrl.powerBar != nullptr && ctrl.anguloFijado && !ctrl.powerFijado) {
    // Read on every frame, also those of a release, so that the bar's step per frame is known.
    powerBefore_ = power_;
    power_ = ctrl.powerBar->value();
    if (powerBefore_ && *powerBefore_ < ctrl.powerBar->maxValue() && *power_ >= ctrl.powerBar->maxValue()) {
      ++powerPeaks_;
    }
  }
}

bool AutoPlayer::closePanels(game::GameCtrl& ctrl) {
  // The topmost first: a panel under another cannot be reached anyway.
  if (game::CtrlChicken* c = ctrl.myChickenController; c != nullptr && shown(c->baseGuide)) {
    for (eng::GameObject* guide : {c->howToFlyEs, c->howToFlyEN, c->howToDriveEs, c->howToDriveEN, c->howToArmaXEs,
                                   c->howToArmaXEN, c->howToFinalAtack, c->howToFinalAtackEn}) {
      if (tapButtonIn(guide)) {
        return true;
      }
    }
  }
  for (eng::GameObject* panel : {ctrl.pausePanel, ctrl.panelFirstShow, ctrl.panelFirstTimeGuide,
                                 ctrl.panelFirstTimePresent, ctrl.firstDoubler}) {
    if (tapButtonIn(panel)) {
      return true;
    }
  }
  if (openEgg(ctrl)) {
    return true;
  }
  for (eng::GameObject* panel : {ctrl.panelLevelUp, ctrl.panelQuestFirst}) {
    if (tapButtonIn(panel)) {
      return true;
    }
  }
  // A shop the bot did not open to shop in: out, the way it came in.
  const bool shopping = style_.shop && ctrl.gameEnded && reported_ && !shopped_;
  if (shown(ctrl.panelShop) && !shopping) {
    return tapButtonIn(ctrl.panelShop);
  }
  return false;
}

// An advert over the game: an interstitial is closed as soon as it lets itself be, a rewarded
// video is watched to its end.
bool AutoPlayer::watchAdvert() {
  const auto& ads = engine_.service<game::Advertising>();
  if (!ads.showing()) {
    return false;
  }
  const auto& shown = ads.history();
  if (!shown.empty() && shown.back().placement.empty()) {
    tapButton(engine_.find("CerrarAnuncio"));
  }
  return true;
}

// The surprise egg: tapped until it bursts, then its three chests opened one by one. What they
// held is noted once all three are open, while the panel waits to close.
bool AutoPlayer::openEgg(game::GameCtrl& ctrl) {
  if (!shown(ctrl.panelHuevoSorpresa)) {
    return false;
  }
  eng::GameObject* figure = findInside(*ctrl.panelHuevoSorpresa, "Huevo");
  const auto* egg = figure != nullptr ? figure->getComponent<game::CtrlHuevoSorpresa>() : nullptr;
  if (egg == nullptr) {
    return tapButtonIn(ctrl.panelHuevoSorpresa);
  }
  if (egg->numberOfTouchs > 0) {
    tap(eng::Widget::referenceRectOf(*figure).center());
    return true;
  }
  if (tapButtonIn(ctrl.panelHuevoSorpresa)) {
    return true;
  }
  if (shown(egg->grupoCofres)) {
    eggPrizes_ = {egg->eggPrize1, egg->eggPrize2};
  }
  return false;
}

bool AutoPlayer::aim(game::GameCtrl& ctrl) {
  if (ctrl.anguloFijado) {
    return false;
  }
  if (!lastAngle_ || !angleRising_) {
    return true;
  }
  // The highest angle this cannon swings to, from its limit on the barrel's quaternion.
  const float top = 2.f * std::asin(std::clamp(ctrl.maximaRotacion, -1.f, 1.f)) * kRadToDeg;
  const float shortfall = kAimShortfall[reports_.size() % kAimShortfall.size()];
  const float target = std::max(std::min(kBestAngle, top) - shortfall, kLowestAim);
  const float degreesToGo = std::max(target - kAimLead - *lastAngle_, 0.f);
  // At the pace the barrel was seen to swing; until that is known, not yet.
  const double secondsToGo = degreesToGo <= 0.f  ? 0.0
                             : angleSpeed_ > 0.f ? degreesToGo / angleSpeed_
                                                 : std::numeric_limits<double>::infinity();
  // A person has seen the barrel turn at the top before aiming with it.
  if (style_.skill == Options::Skill::Perfect || angleTurns_ > 0) {
    tapWorldAhead(secondsToGo);
  }
  return true;
}

bool AutoPlayer::setPower(game::GameCtrl& ctrl) {
  if (ctrl.powerFijado || ctrl.powerBar == nullptr) {
    return ctrl.powerFijado && !ctrl.jugando; // the fuse burns: nothing to do until the shot
  }
  if (!power_ || !powerBefore_) {
    return true;
  }
  // The bar moves one step a frame; the tap is read after this frame's step, so the mark is
  // the frame before the one whose step reaches the maximum.
  const float v = *power_;
  const float step = v - *powerBefore_;
  if (step <= 0.f) {
    return true;
  }
  // A person lets the bar run up and down once to learn its pace before aiming with it.
  if (style_.skill == Options::Skill::Casual && powerPeaks_ == 0) {
    return true;
  }
  int framesToGo = 0;
  for (float next = v; next + step < ctrl.powerBar->maxValue(); next += step) {
    ++framesToGo;
  }
  tapWorldAhead(framesToGo * static_cast<double>(engine_.time().unscaledDeltaTime));
  return true;
}

bool AutoPlayer::fly(game::GameCtrl& ctrl) {
  game::CtrlChicken* c = ctrl.myChickenController;
  if (!ctrl.jugando || c == nullptr || ctrl.chickenRigid == nullptr || c->energyBar == nullptr ||
      !shown(ctrl.buttonAlas) || c->specialEvent) {
    return false;
  }
  const double now = engine_.time().time;
  const eng::Vec2 v = ctrl.chickenRigid->velocity();
  // Every other game the wings are kept for late: a flap as the chicken comes down near the
  // ground, to hop on instead of climbing higher.
  const bool late = reports_.size() % 2 == 1;
  const bool due =
      late ? v.y < -kRisingSpeed && ctrl.chicken->transform().position().y < kLateFlapBelow : v.y > kRisingSpeed;
  const bool energy = c->energyBar->value() > c->consumoEnergia;
  const double gap = style_.skill == Options::Skill::Casual ? kCasualFlapGap : kFlapGap;
  if (due && energy && (lastFlap_ < 0.0 || now - lastFlap_ >= gap) && tapButtonLate(ctrl.buttonAlas)) {
    lastFlap_ = now;
    ++flaps_;
    return true;
  }
  return false;
}

bool AutoPlayer::resultsDone(game::GameCtrl& ctrl) const {
  // The last closing step shows the main-menu button; the chests pay and close on their own
  // time after the second one is tapped.
  if (!shown(ctrl.buttonMain) || shown(ctrl.panelLevelUp)) {
    return false;
  }
  const auto* play = ctrl.buttonPlay != nullptr ? ctrl.buttonPlay->getComponent<eng::Button>() : nullptr;
  if (play == nullptr) {
    return false;
  }
  const eng::Vec2 at = eng::Widget::referenceRectOf(*ctrl.buttonPlay).center();
  return engine_.service<eng::UiSystem>().hitTest(at).button == play;
}

void AutoPlayer::concludeGame(game::GameCtrl& ctrl, bool ended) {
  const GameTally::Game& g = tally_.current();
  GameReport r;
  r.flight = static_cast<int>(reports_.size()) + 1;
  r.ended = ended;
  r.distance = g.distance.value_or(ctrl.distanciaFinalValue);
  r.distanceWhole = g.distance ? g.distanceWhole : ctrl.distanciaForQuest;
  r.coins = ctrl.monedasRecogidas;
  r.coinsCollected = ctrl.myChickenController != nullptr ? ctrl.myChickenController->coinsCollected : 0;
  r.doubledCoins = ctrl.gotDoubleCoins;
  r.eggPrizes = eggPrizes_;
  const auto& adverts = engine_.service<game::Advertising>().history();
  for (std::size_t i = std::min(advertsBefore_, adverts.size()); i < adverts.size(); ++i) {
    r.adverts.push_back({adverts[i].placement.empty() ? "interstitial" : adverts[i].placement,
                         adverts[i].result ? std::string(game::toString(*adverts[i].result)) : "showing"});
  }
  noteScores(r);
  r.leveledUp = ctrl.leveledUp;
  r.perfectShot = tally_.count("perfectShot") > 0;
  r.angle = shotAngle_;
  r.power = ctrl.powerToAdd;
  r.flaps = flaps_;
  r.gameSeconds = engine_.time().time - g.startTime;
  r.flightSeconds = g.launchTime && g.flightEndTime ? *g.flightEndTime - *g.launchTime : 0.0;
  r.frames = engine_.time().frameCount - g.startFrame;
  r.events = g.events;
  r.bought = std::move(bought_);
  bought_.clear();
  noteFlownWith(r);
  noteFinal(r);
  noteMissions(r);
  if (const game::EstadoJuego* estado = game::EstadoJuego::estadoJuego) {
    r.coinsBalance = estado->coinsActual;
    r.eggsBalance = estado->huevosActual;
    r.level = estado->playerLevel;
    r.levelProgress = estado->distanceAmountActual;
    r.levelGoal = game::GameCtrl::goalOfLevel(estado->playerLevel);
    r.distanceTotal = estado->distanciaAcumulada;
    r.bestFlight = estado->mejorVuelo;
    r.saved = ended && savedOnDisk(*estado);
    if (ended && !saveProblem_) {
      const game::EstadoQuest* quests = game::EstadoQuest::estadoQuest;
      if (!r.saved) {
        saveProblem_ = estado->saveProblem().value_or("the save file does not hold the game's result");
      } else if (quests != nullptr && quests->saveProblem()) {
        saveProblem_ = quests->saveProblem();
      }
    }
  }
  reports_.push_back(std::move(r));
  reported_ = true;
  if (!ended || static_cast<int>(reports_.size()) >= games_) {
    finished_ = true;
  }
}

bool AutoPlayer::tapButton(eng::GameObject* object) {
  if (!shown(object)) {
    return false;
  }
  const auto* button = object->getComponent<eng::Button>();
  const eng::Vec2 at = eng::Widget::referenceRectOf(*object).center();
  if (button == nullptr || engine_.service<eng::UiSystem>().hitTest(at).button != button) {
    return false;
  }
  tap(at);
  return true;
}

bool AutoPlayer::tapButtonIn(eng::GameObject* panel) {
  if (!shown(panel)) {
    return false;
  }
  std::vector<eng::Button*> buttons;
  collectButtons(*panel, buttons);
  std::erase_if(buttons, [](eng::Button* b) { return named(b->gameObject(), kNever); });
  std::stable_partition(buttons.begin(), buttons.end(), [](eng::Button* b) { return named(b->gameObject(), kWayOut); });
  for (eng::Button* b : buttons) {
    if (tapButton(&b->gameObject())) {
      return true;
    }
  }
  return false;
}

std::optional<eng::Vec2> AutoPlayer::worldSpot() const {
  const auto& ui = engine_.service<eng::UiSystem>();
  for (eng::Vec2 spot : kWorldSpots) {
    if (ui.hitTest(spot).widget == nullptr) {
      return spot;
    }
  }
  return std::nullopt;
}

bool AutoPlayer::tapWorldLate() {
  const std::optional<eng::Vec2> spot = worldSpot();
  if (spot) {
    tapLate(*spot);
  }
  return spot.has_value();
}

bool AutoPlayer::tapButtonLate(eng::GameObject* object) {
  if (style_.skill == Options::Skill::Perfect) {
    return tapButton(object);
  }
  if (!shown(object) || object->getComponent<eng::Button>() == nullptr) {
    return false;
  }
  // Where the button is now: a late tap on a button that went away meets what is there then.
  tapLate(eng::Widget::referenceRectOf(*object).center());
  return true;
}

void AutoPlayer::tapLate(eng::Vec2 where) {
  if (style_.skill == Options::Skill::Perfect) {
    tap(where);
    return;
  }
  pending_ = PendingTap{engine_.time().unscaledTime + reactionTime(), where};
}

double AutoPlayer::reactionTime() {
  // A normal spread by the Box-Muller transform, kept to what hands do.
  const double u1 = std::max(static_cast<double>(reactions_.value()), 1e-6);
  const auto u2 = static_cast<double>(reactions_.value());
  const double normal = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
  return std::clamp(kReactionMean + kReactionSpread * normal, kFastestReaction, kSlowestReaction);
}

bool AutoPlayer::tapWorldAhead(double secondsToMark) {
  if (style_.skill == Options::Skill::Perfect) {
    return secondsToMark <= 0.0 && tapWorldLate();
  }
  // Someone who watches a swing knows its pace: the tap is started a reaction time before the
  // mark, so it lands around the mark, early or late by how far this reaction strays from the
  // usual one. Half a frame of slack puts an exact hand on the mark's frame.
  if (secondsToMark > kReactionMean) {
    return false;
  }
  const std::optional<eng::Vec2> spot = worldSpot();
  if (!spot) {
    return false;
  }
  const double halfFrame = 0.5 * engine_.time().unscaledDeltaTime;
  const double early = kReactionMean - secondsToMark; // the hand starts this much sooner
  pending_ = PendingTap{engine_.time().unscaledTime + reactionTime() - early - halfFrame, *spot};
  return true;
}

void AutoPlayer::tap(eng::Vec2 where) {
  engine_.input().pointerDown(where);
  held_ = where;
}

} // namespace app
