// The reactor at the end of the world: its display, the final shot that wears it down with the
// player's eggs, the attempt that runs out of eggs, and the victory with its ending, its chest,
// its prizes and the new game that restores the reactor.
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GameCtrl.h"
#include "game/flow/Metres.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

// Each core breaks when the power falls to its threshold; the last one only at 0.
constexpr std::array<float, 4> kCoreBreaksAt{40000.f, 30000.f, 20000.f, 10000.f};
// This index lies past the end of kCoreBreaksAt, so the threshold loop in actualizaReactorState
// never breaks this core. Only finalShooting does, once the power is 0.
constexpr std::size_t kLastCore = 4;
// Each shot costs one egg and one point of power, so a full volley takes ten of both between two
// waits.
constexpr int kShotsPerVolley = 10;
constexpr float kNextFrame = 0.0001f;
constexpr float kFlashSeconds = 0.1f;
constexpr float kNoAmmoSeconds = 3.f;
// muestraPremios loads this into numberOfTouchs and getPrize counts it down, so it has to equal
// the number of prizes that can be collected, or the end message comes early or never.
constexpr std::int32_t kTouches = 8;
constexpr std::int32_t kFinalPrize = 20000;
constexpr float kMusicVolume = 0.4f;
constexpr eng::Color kRed{255, 0, 0, 255};
constexpr eng::Color kWhite{255, 255, 255, 255};

// The ending group's children.
constexpr std::size_t kChestScene = 0;
constexpr std::size_t kChest = 1;
constexpr std::size_t kPrizes = 2;
constexpr std::size_t kEndMessage = 3;
constexpr std::size_t kStartButton = 2; // of panelFinalShot

// A number as a player reads it: no decimals when it is whole.
std::string plainNumber(float v) {
  // The size limit keeps the cast inside long long, and infinities and NaN never reach it. 39975
  // prints as "39975", while 0.5 goes on to to_chars.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15f) {
    return std::to_string(static_cast<long long>(v));
  }
  std::array<char, 32> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
  // to_chars writes no terminator, so the string is built from the range it reports.
  return {buf.data(), res.ptr};
}

// Child 0 is the intact look, the one flashNucleo tints, and child 1 the broken one.
void showCoreBroken(eng::GameObject* core) {
  setChildShown(core, 0, false);
  setChildShown(core, 1, true);
}

// The animator is enabled before playing because it may have been switched off. A null object or
// one without an animator is ignored.
void playAnim(eng::GameObject* object, std::string_view state) {
  if (object != nullptr) {
    if (auto* anim = object->getComponent<eng::Animator>()) {
      anim->setEnabled(true);
      anim->play(state);
    }
  }
}

void setSpriteColor(eng::GameObject* object, eng::Color color) {
  if (object != nullptr) {
    if (auto* sprite = object->getComponent<eng::SpriteRenderer>()) {
      sprite->color = color;
    }
  }
}

void disableAudioOf(eng::GameObject* object) {
  if (object != nullptr) {
    if (auto* audio = object->getComponent<eng::AudioSource>()) {
      audio->setEnabled(false);
    }
  }
}

void playGameSong(const eng::ClipRef& song) {
  if (SoundManager* sound = SoundManager::soundManager) {
    sound->bgmInGame = song;
    sound->playMusicInGame(kMusicVolume);
  }
}

} // namespace

// Brings the display in line with the saved power. The cores are judged by the slider's value, so
// bar and cores agree. At 25000 the first two are shown broken, being at or below 40000 and 30000.
// No core is mended here.
void GameCtrl::actualizaReactorState() {
  if (reactorLifeBar == nullptr) {
    return;
  }
  if (EstadoJuego::estadoJuego != nullptr) {
    reactorLifeBar->setValue(EstadoJuego::estadoJuego->reactorLifeStatus);
  }
  showPowerText();
  for (std::size_t k = 0; k < kCoreBreaksAt.size() && k < nucleosReactor.size(); ++k) {
    if (reactorLifeBar->value() <= kCoreBreaksAt[k]) {
      showCoreBroken(nucleosReactor[k]);
    }
  }
}

void GameCtrl::showPowerText() {
  if (reactorLifeBar != nullptr) {
    setText(reactorLifeAmount,
            "Power: " + plainNumber(reactorLifeBar->value()) + "/" + plainNumber(reactorLifeBar->maxValue()));
  }
}

void GameCtrl::showAmmoText() {
  setText(municionHuevos, "Munición: <size=25>" + std::to_string(huevosActual) + "</size>");
}

// Once finalReached is set, trackFlight stops testing for rest and for the end of the world and
// only widens the camera. The flight then ends through the paths that set specialEnd.
void GameCtrl::finalShotReached() {
  finalReached = true;
  if (reactorLifeBar != nullptr) {
    reactorLifeBar->gameObject().setActive(true);
  }
  showAmmoText();
  setShown(panelFinalShot, true);
}

} // namespace game

namespace game {

// --- the final shot ------------------------------------------------------------------------

void GameCtrl::finalShotStart() {
  startSequence("finalShooting", finalShooting());
  // With the button gone, the player cannot start a second run of finalShooting from it while the
  // first is still spending eggs.
  setChildShown(panelFinalShot, kStartButton, false);
}

eng::Sequence GameCtrl::finalShooting() {
  // A missing bar reads as 0, which keeps the firing loop, where the bar is used unchecked, from
  // being entered.
  const auto power = [this] { return reactorLifeBar != nullptr ? reactorLifeBar->value() : 0.f; };
  // A reactor already at 0 (a victory left before its new game) takes no more eggs.
  if (huevosActual >= 1 && power() > 0.f) {
    setText(armaReady1, "ATACANDO");
    setText(armaReady2, "OBJETIVO");
    setShown(enemyAliens, true);
    playAnim(armaX, "ArmaXFinalShotON");
    if (auto* audio = armaX != nullptr ? armaX->getComponent<eng::AudioSource>() : nullptr) {
      audio->setClip(finalShotSfx);
      audio->setVolume(0.1f);
      audio->play();
    }
    bool over = false;
    while (!over) {
      // With 25 eggs against 40000, two full volleys run and the third stops at its fifth shot,
      // leaving 39975. Leaving the loop skips the two texts, so the branches after it write the
      // final figures.
      for (int shot = 0; shot < kShotsPerVolley; ++shot) {
        reactorLifeBar->setValue(power() - 1.f);
        --huevosActual;
        if (huevosActual == 0 || power() == 0.f) {
          over = true;
          break;
        }
        showAmmoText();
        showPowerText();
      }
      if (!over) {
        // The flash is started, not awaited: it lasts longer than the wait between volleys, so
        // firing goes on while earlier flashes are still fading.
        startSequence(efectoRojoNucleo());
        co_await eng::wait(kNextFrame);
      }
    }
  }

  // Having no eggs at the start also leads here. If the last egg brings the power to exactly 0,
  // this test fails and the victory wins.
  if (huevosActual == 0 && power() != 0.f) {
    setText(municionHuevos, "Munición: <size=25>0</size>");
    showPowerText();
    playSfx(noAmmoSfx, 0.6f);
    startSequence(finDeFinalShootingNoAmmo());
  }
  // A reactor already at 0 on entry arrives here without spending an egg, so the ending can be
  // played again until acceptNewGame refills the power.
  if (power() == 0.f) {
    showPowerText();
    if (nucleosReactor.size() > kLastCore) {
      showCoreBroken(nucleosReactor[kLastCore]);
    }
    playSfx(reactorEndSfx, 0.6f);
    startSequence(finDeFinalShootingVictory());
  }
}

// The core under fire flashes red; each band of power has its core, and the core of the band
// above it is shown broken. A power exactly on a threshold is in no band.
eng::Sequence GameCtrl::efectoRojoNucleo() {
  // The power is read once, so the flash belongs to the band at its start even if later volleys
  // cross a threshold meanwhile. At 35000 core 0 is shown broken and core 1 flashes.
  const float v = reactorLifeBar != nullptr ? reactorLifeBar->value() : 0.f;
  const auto breakCore = [this](std::size_t k) {
    if (k < nucleosReactor.size()) {
      showCoreBroken(nucleosReactor[k]);
    }
  };
  if (v > 40000.f) {
    co_await flashNucleo(0);
  }
  if (v < 40000.f && v > 30000.f) {
    breakCore(0);
    co_await flashNucleo(1);
  }
  if (v < 30000.f && v > 20000.f) {
    breakCore(1);
    co_await flashNucleo(2);
  }
  if (v < 20000.f && v > 10000.f) {
    breakCore(2);
    co_await flashNucleo(3);
  }
  if (v < 10000.f) {
    breakCore(3);
    co_await flashNucleo(4);
  }
}

eng::Sequence GameCtrl::flashNucleo(std::size_t core) {
  eng::GameObject* k = core < nucleosReactor.size() ? nucleosReactor[core] : nullptr;
  if (k == nullptr) {
    co_return;
  }
  setSpriteColor(k->child(0), kRed);
  if (efectoShot) {
    engine().spawn(efectoShot, k->transform().position());
  }
  co_await eng::wait(kFlashSeconds);
  // Overlapping flashes of one core all restore the same white, so whichever finishes last leaves
  // the right colour. The core must outlive the wait, as the pointer is kept across it.
  setSpriteColor(k->child(0), kWhite);
}

// Both values must be copied into the store before Guardar. Without a store nothing is saved and
// the egg text is left as it was.
void GameCtrl::guardaFinalShot() {
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  estado->huevosActual = huevosActual;
  if (reactorLifeBar != nullptr) {
    estado->reactorLifeStatus = reactorLifeBar->value();
  }
  setText(huevosActualText, std::to_string(huevosActual));
  estado->Guardar();
}

eng::Sequence GameCtrl::finDeFinalShootingNoAmmo() {
  setText(armaReady1, "SIN MUNICIÓN");
  setText(armaReady2, "SIN MUNICIÓN");
  engine().service<Analytics>().customEvent("Reactor final sin municion");
  disableAudioOf(armaX);
  playAnim(armaX, "ArmaXFinalShotInverted");
  post("finDeShooting");
  // Saving before the wait means the spent eggs and the damage are kept even if the game is left
  // during the closing seconds.
  guardaFinalShot();

  co_await eng::wait(kNoAmmoSeconds);

  setShown(panelFinalShot, false);
  if (reactorLifeBar != nullptr) {
    reactorLifeBar->gameObject().setActive(false);
  }
  // activaEndFly would otherwise demand a chicken at rest on the ground. The flag must be set
  // before its confirmation delay runs out.
  specialEnd = true;
  startSequence(activaEndFly());
}

// Plays the destruction step by step, saves the power, then shows the ending group. It does not
// end the flight: that waits for the chest, the prizes and acceptNewGame.
eng::Sequence GameCtrl::finDeFinalShootingVictory() {
  engine().service<Analytics>().customEvent("Reactor final destruido");
  post("finDeShootingDead");
  setText(armaReady1, "OBJETIVO");
  setText(armaReady2, "DESTRUIDO");
  disableAudioOf(armaX);
  playAnim(armaX, "ArmaXFinalShotInverted");
  playSfx(reactorEndSfx, 0.5f);

  co_await eng::wait(1.6f);

  setShown(panelFinalShot, false);
  if (reactorLifeBar != nullptr) {
    reactorLifeBar->gameObject().setActive(false);
  }

  // Each cell must be non-null, while its chick may be missing: the explosion at the chick is then
  // skipped and the sound and timing stay the same.
  for (eng::GameObject* cell : celdasPollitos) {
    eng::GameObject* chick = cell->child(0);
    if (explosionFinal && chick != nullptr) {
      engine().spawn(explosionFinal, chick->transform().position());
    }
    playSfx(explosionSfx, 0.6f);
    for (std::size_t bar : {2U, 3U, 4U}) {
      setChildShown(cell, bar, false);
    }
    playAnim(chick, "PollitoLevelUp");
    co_await eng::wait(0.2f);
  }

  if (cintaMecanica != nullptr) {
    if (explosionFinal) {
      engine().spawn(explosionFinal, cintaMecanica->transform().position());
    }
    cintaMecanica->setActive(false);
  }
  playSfx(explosionSfx, 0.6f);
  co_await eng::wait(0.2f);

  for (eng::GameObject* core : nucleosReactor) {
    if (explosionFinal) {
      engine().spawn(explosionFinal, core->transform().position());
    }
    playSfx(explosionSfx, 0.6f);
    co_await eng::wait(0.2f);
  }

  setShown(fireWorks, true);
  guardaFinalShot();
  playGameSong(endingSong);

  co_await eng::wait(20.f);

  setShown(endingGroup, true);
  if (explosionHuevo && endingGroup != nullptr) {
    engine().spawn(explosionHuevo, endingGroup->transform().position());
  }
  playSfx(winSound2, 0.5f);

  co_await eng::wait(0.1f);

  playSfx(cheers, 0.7f);
  // Runs on its own, so the standard song returns 15 seconds later whatever the player does with
  // the chest.
  startSequence(restauraMusica());
}

eng::Sequence GameCtrl::restauraMusica() {
  co_await eng::wait(15.f);
  playGameSong(standardSong);
}

// --- the ending: the chest, the prizes and the new game --------------------------------------

void GameCtrl::openLastChest() {
  if (efectoToque && endingGroup != nullptr) {
    engine().spawn(efectoToque, endingGroup->transform().position());
  }
  playSfx(toqueSfx, 0.5f);
  eng::GameObject* chest = endingGroup != nullptr ? endingGroup->child(kChest) : nullptr;
  playAnim(chest, "FinalChestTouch");
  --numberOfTouchs;
  if (numberOfTouchs != 0) {
    return;
  }
  setChildShown(chest, 0, false);
  playAnim(chest, "FinalChestEnd");
  invoke("muestraPremios", 0.25f, [this] { muestraPremios(); });
}

void GameCtrl::muestraPremios() {
  if (explosionHuevo && endingGroup != nullptr) {
    engine().spawn(explosionHuevo, endingGroup->transform().position());
  }
  playSfx(explosionSfx, 0.6f);
  setChildShown(endingGroup, kChest, false);
  setChildShown(endingGroup, kChestScene, false);
  setChildShown(endingGroup, kPrizes, true);
  // The chest's counter is reused for the prizes, so it has to be reset before the first one can
  // be collected.
  numberOfTouchs = kTouches;
}

// Being hidden is what marks a prize as taken. Without that test a repeated touch would lower the
// counter again and end the prize scene with some still uncollected.
void GameCtrl::getPrize(eng::GameObject* prize) {
  if (prize == nullptr || !prize->activeSelf()) {
    return; // a prize is collected once
  }
  if (efectoToque) {
    engine().spawn(efectoToque, prize->transform().position());
  }
  playSfx(coinJackpotSfx, 0.3f);
  prize->setActive(false);
  --numberOfTouchs;
  if (numberOfTouchs != 0) {
    return;
  }
  setChildShown(endingGroup, kPrizes, false);
  setChildShown(endingGroup, kEndMessage, true);
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  // Without a store the English text is shown; with one, only a languageDetected of 0 selects the
  // other.
  const bool english = estado == nullptr || estado->languageDetected != 0;
  setShown(endingTextEn, english);
  setShown(endingTextEs, !english);
  playSfx(banjoWin, 1.f);
  if (estado == nullptr) {
    return;
  }
  coinsActual = addCapped(estado->coinsActual, kFinalPrize);
  setText(coinsActualText, std::to_string(coinsActual));
  // The sum has to reach the store as well as the field, because activaEndFly reloads coinsActual
  // from there before adding the flight's coins. A saved 5000 becomes 25000.
  estado->coinsActual = coinsActual;
  estado->Guardar();
}

// Refills the stored power to the bar's maximum, then ends the flight the same way as running out
// of eggs does. The eggs spent on the reactor are not given back.
void GameCtrl::acceptNewGame() {
  if (EstadoJuego* estado = EstadoJuego::estadoJuego) {
    if (reactorLifeBar != nullptr) {
      estado->reactorLifeStatus = reactorLifeBar->maxValue();
    }
    estado->Guardar();
  }
  setShown(endingGroup, false);
  specialEnd = true;
  startSequence(activaEndFly());
}

} // namespace game
