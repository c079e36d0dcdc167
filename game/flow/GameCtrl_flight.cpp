// The flight as the controller follows it (distance, zoom, clouds, the stop test), the end of
// the flight with the count-ups of its results, and the surprise egg's mark and panel.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/GameCtrl.h"
#include "game/flow/Metres.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/quests/EstadoQuest.h"
#include "game/services/Advertising.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr float kZoomStep = 0.05f;       // orthographic size per physics step
constexpr float kZoomHeight = 1.f;       // above this the camera opens up
constexpr float kFlightZoom = 1.3f;      // how far it opens in flight
constexpr float kFinalZoom = 2.5f;       // and at the reactor
constexpr float kConfirmDelay = 1.5f;    // a rest must still hold this much later
constexpr float kUnderTheWorld = -50.f;  // nothing of the world lies this deep: a chicken here fell out
constexpr float kOneFrame = 0.0001f;     // shorter than any frame: resumes on the next one
constexpr std::size_t kDoublerBadge = 1; // child of the flight's coins text
constexpr std::int32_t kCoinStep = 10;
constexpr std::int32_t kTotalStep = 100;
constexpr std::int32_t kGamesPerOffer = 4; // the offer comes on the game after this many
constexpr std::int32_t kFirstGiftQuest = 3;
constexpr float kRevealGap = 0.2f;

// Stopped: neither velocity component rounds above 0. Sliding backwards counts as stopped, so a
// chicken that rolls back down a slope still ends its flight.
bool atRest(const eng::Rigidbody2D* body) {
  if (body == nullptr) {
    return false;
  }
  const eng::Vec2 v = body->velocity();
  return roundHalfEven(v.x) <= 0.f && roundHalfEven(v.y) <= 0.f;
}

void enableAnimatorOf(eng::GameObject* object, bool on) {
  if (object != nullptr) {
    if (auto* anim = object->getComponent<eng::Animator>()) {
      anim->setEnabled(on);
    }
  }
}

void playState(eng::GameObject* object, const char* state) {
  if (object != nullptr) {
    if (auto* anim = object->getComponent<eng::Animator>()) {
      anim->play(state);
    }
  }
}

} // namespace

void GameCtrl::onFixedStep(float /*dt*/) {
  trackFlight();
}

float GameCtrl::flightDistance() const {
  return chicken != nullptr ? chicken->transform().position().x - inicioMedicion : 0.f;
}

void GameCtrl::trackFlight() {
  // The chicken keeps its own ground and mud flags; the end of flight reads these copies.
  if (myChickenController != nullptr) {
    enSuelo = myChickenController->enSuelo;
    enBarro = myChickenController->enBarro;
  }
  if (chicken == nullptr) {
    return;
  }
  if (chickenRigid != nullptr) {
    nubesSpeed = chickenRigid->velocity().x / 100.f + 0.01f;
  }

  const float distance = flightDistance();
  if (distance > 0.f) {
    volando = true;
  }
  // Once the chicken has passed the start marker, a bounce back behind it still shows (as 0 m).
  if (volando) {
    setText(textDistancia, metresText(metresFlown(distance)));
  }

  const float y = chicken->transform().position().y;
  if (jugando && !finalReached) {
    if (myVirtualCam != nullptr) {
      float& size = myVirtualCam->orthographicSize;
      if (y > kZoomHeight && !zoomOut) {
        if (size <= startingSize + kFlightZoom) {
          size += kZoomStep;
        } else {
          zoomOut = true;
        }
      }
      if (y < kZoomHeight) {
        if (size > startingSize) {
          size -= kZoomStep;
        } else {
          zoomOut = false;
        }
      }
      if (y > kZoomHeight && size <= startingSize + kFlightZoom) {
        zoomOut = false;
      }
    }

    if (finDelMundo > 0.f && chicken->transform().position().x > finDelMundo && !finDelMundoAlcanzado) {
      alcanzaFinDelMundo();
    }
    // A chicken that slipped through the ground would fall for ever: its flight ends too.
    if (y < kUnderTheWorld && !finDelMundoAlcanzado) {
      alcanzaFinDelMundo();
    }
    // A new confirmation on every step of the rest: whichever is due first while the rest
    // still holds ends the flight, the others then find it ended.
    const bool special = myChickenController != nullptr && myChickenController->specialEvent;
    if (atRest(chickenRigid) && !special) {
      startSequence("activaEndFly", activaEndFly());
    }
  }
  if (finalReached && myVirtualCam != nullptr && myVirtualCam->orthographicSize <= startingSize + kFinalZoom) {
    myVirtualCam->orthographicSize += kZoomStep;
  }
}

void GameCtrl::alcanzaFinDelMundo() {
  // The chicken stops in the air where the ground ends, and the flight ends as if it had come to
  // rest there.
  finDelMundoAlcanzado = true;
  setShown(buttonAlas, false);
  setShown(buttonTurbo, false);
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
    chickenRigid->setGravityScale(0.f);
  }
  startSequence("activaEndFly", activaEndFly());
}

eng::Sequence GameCtrl::activaEndFly() {
  co_await eng::wait(kConfirmDelay);
  // The flight ends once. The final shot's ending skips the rest test, so it must not let a
  // confirmation still waiting from before it end the flight a second time.
  if (gameEnded) {
    co_return;
  }
  if (!specialEnd && !finDelMundoAlcanzado && !(atRest(chickenRigid) && jugando && enSuelo && !enBarro)) {
    co_return;
  }

  // The chicken vanishes where it lies; the world goes with it.
  setShown(buttonPause, false);
  startSequence("eliminaConjuntos", eliminaConjuntos());
  jugando = false;
  setShown(buttonAlas, false);
  setShown(buttonTurbo, false);
  setShown(huevoSorpresa, false);
  if (chickenRigid != nullptr) {
    chickenRigid->setVelocity({0.f, 0.f});
    chickenRigid->setGravityScale(0.f);
  }
  enableAnimatorOf(chicken, false);
  if (chicken != nullptr) {
    chicken->transform().setLocalScale({0.f, 0.f});
  }

  distanciaFinalValue = flightDistance();
  distanciaForQuest = wholeMetres(distanciaFinalValue);
  post("partidaTerminada");
  setText(distanciaFinalText, metresText(metresFlown(distanciaFinalValue)));

  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado != nullptr && distanciaFinalValue > estado->mejorVuelo) {
    estado->mejorVuelo = distanciaFinalValue;
    if (mejorVueloText != nullptr) {
      enableAnimatorOf(&mejorVueloText->gameObject(), true);
    }
  }
  if (estado != nullptr) {
    coinsActual = estado->coinsActual;
    setText(mejorVueloText, metresText(wholeMetres(estado->mejorVuelo)));
  }
  setText(coinsActualText, std::to_string(coinsActual));
  setText(huevosActualText, std::to_string(huevosActual));
  setText(monedasRecogidasText, "0");

  setShown(panelEndFly, true);
  gameEnded = true;
  setShown(maderaDown, true);

  // The egg's prizes are opened beside the count-ups.
  if (gotHuevoSorpresa) {
    gotHuevoSorpresa = false;
    setShown(pollitoBailon, false);
    setShown(panelHuevoSorpresa, true);
  }

  monedasRecogidas = myChickenController != nullptr ? myChickenController->coinsCollected : 0;
  coinsActual = addCapped(coinsActual, monedasRecogidas);
  for (std::int32_t counted = 0; counted <= monedasRecogidas; counted += kCoinStep) {
    setText(monedasRecogidasText, std::to_string(counted));
    co_await eng::wait(kOneFrame);
  }
  setText(monedasRecogidasText, std::to_string(monedasRecogidas));

  if (gotDoubleCoins) {
    coinsActual = addCapped(coinsActual, monedasRecogidas);
    co_await eng::wait(0.1f);
    if (monedasRecogidasText != nullptr) {
      setChildShown(&monedasRecogidasText->gameObject(), kDoublerBadge, true);
    }
    co_await eng::wait(0.5f);
    playSfx(coinJackpotSfx, 0.3f);
    monedasRecogidas = addCapped(monedasRecogidas, monedasRecogidas);
    co_await eng::wait(0.3f);
    setText(monedasRecogidasText, std::to_string(monedasRecogidas));
  }

  // A shot that falls short of the start marker takes nothing from the player's total.
  const std::int32_t flown = metresFlown(distanciaFinalValue);
  const std::int64_t oldTotal = distanciaAcumulada;
  distanciaAcumulada = addCapped(distanciaAcumulada, flown);
  for (std::int64_t shown = oldTotal; shown <= distanciaAcumulada; shown += kTotalStep) {
    setText(distanciaAcumuladaText, std::to_string(shown) + " m");
    co_await eng::wait(kOneFrame);
  }
  setText(distanciaAcumuladaText, metresText(distanciaAcumulada));

  if (estado != nullptr) {
    estado->distanciaAcumulada = distanciaAcumulada;
  }
  reportTotalDistance();
  co_await eng::wait(kOneFrame);

  for (std::int64_t shown = std::int64_t{coinsActual} - monedasRecogidas; shown <= coinsActual; shown += kCoinStep) {
    setText(coinsActualText, std::to_string(shown));
    co_await eng::wait(kOneFrame);
  }
  setText(coinsActualText, std::to_string(coinsActual));
  if (estado != nullptr) {
    estado->coinsActual = coinsActual;
  }

  // The level's sequence saves all of the above, then reveals the ways on.
  startSequence(updateDistanceBar());
}

eng::Sequence GameCtrl::closingSteps() {
  co_await eng::wait(kRevealGap);
  setShown(buttonRanking, true);
  co_await eng::wait(kRevealGap);
  setShown(buttonShop, true);
  co_await eng::wait(kRevealGap);
  setShown(buttonPlay, true);
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado != nullptr) {
    estado->gamesCounter += 1;
    if (estado->gamesCounter > kGamesPerOffer) {
      post("countReached");
      estado->gamesCounter = 0;
    }
  }
  co_await eng::wait(kRevealGap);
  setShown(buttonMain, true);

  // The first gift is the third mission: it is introduced until that mission is done. Without
  // the mission store there is nothing to judge by, and the flag is left alone.
  const EstadoQuest* quests = EstadoQuest::estadoQuest;
  estado = EstadoJuego::estadoJuego;
  if (estado != nullptr && !estado->firstTimePresent && quests != nullptr) {
    if (quests->currentQuestPoint3 == kFirstGiftQuest) {
      // One panel at a time: the gift waits for the level-up chests to be put away.
      while (panelLevelUp != nullptr && panelLevelUp->activeInHierarchy()) {
        co_await eng::nextFrame();
      }
      setShown(pollitoBailon, false);
      setShown(panelFirstTimePresent, true);
      playSfx(banjoWin, 0.5f);
    } else {
      estado->firstTimePresent = true;
      estado->Guardar();
    }
  }
}

void GameCtrl::finDeFirstDoubler() {
  setShown(firstDoubler, false);
  setShown(pollitoBailon, true);
  if (EstadoJuego* estado = EstadoJuego::estadoJuego) {
    estado->firstTimeDoubler = true;
    estado->Guardar();
  }
}

void GameCtrl::huevoSorpresaRecogido() {
  gotHuevoSorpresa = true;
  setShown(huevoSorpresa, true);
}

void GameCtrl::finHuevoSorpresa() {
  engine().service<Analytics>().customEvent("Huevo Abierto");
  setShown(panelHuevoSorpresa, false);
  setShown(pollitoBailon, true);
  if (leveledUp) {
    playState(pollitoBailon, "PollitoLevelUp");
  }
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  if (estado == nullptr) {
    return;
  }
  huevosActual = estado->huevosActual;
  // The results' balance shows the eggs just won, not the count from before the panel.
  setText(huevosActualText, std::to_string(huevosActual));

  // No advert before the first gift, nor right after the rewarded-video offer reset the count.
  auto& ads = engine().service<Advertising>();
  if (ads.isReady() && estado->gamesCounter >= 1 && estado->gamesCounter <= kGamesPerOffer &&
      estado->firstTimePresent) {
    ads.show();
  } else {
    eng::log::warning("Interstitial ad not ready at the moment! Please try again later!");
  }

  if (!estado->firstTimeDoubler) {
    setShown(pollitoBailon, false);
    playSfx(banjoWin, 0.5f);
    setShown(firstDoubler, true);
  }
}

} // namespace game
