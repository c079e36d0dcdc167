// Collecting a mission's reward, resetting its counter, and the skips a watched advert buys.
#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/flow/GameCtrl.h"
#include "game/flow/Metres.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/quests/CtrlQuests.h"
#include "game/quests/EstadoQuest.h"
#include "game/services/Analytics.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
constexpr float kCompletadaVolume = 0.5f;
constexpr float kCoinsVolume = 0.3f;
} // namespace

// Clears what mission n was counting and saves the quest store. A mission judged on a single game
// has nothing to clear, because the next judgement replaces its value instead of adding to it. The
// save and the analytics event happen even when n is not in the catalogue.
void CtrlQuests::resetCounter(std::int32_t n) {
  EstadoQuest* store = EstadoQuest::estadoQuest;
  if (const Mission* m = catalogue_ != nullptr ? catalogue_->find(n) : nullptr; m != nullptr && store != nullptr) {
    // The live count goes with the stored one: a reward collected before a game must not have
    // the old count written back over the reset when that game ends.
    if (m->kind == MissionKind::Event) {
      for (const CounterRef& c : counters()) {
        if (m->counter == c.name) {
          store->*c.stored = 0;
          this->*c.live = 0;
        }
      }
    } else if (m->kind == MissionKind::Cumulative) {
      store->metrosQuest = 0.f;
      metrosQuest = 0.f;
    }
  }
  if (store != nullptr) {
    store->Guardar();
  }
  engine().service<Analytics>().customEvent("Mision cumplida");
}

void CtrlQuests::confirmaCompletada(int slot) {
  const std::int32_t q = questPoint(slot);
  resetCounter(q);

  EstadoJuego* estado = EstadoJuego::estadoJuego;
  // The balances copied at loading may be out of date by now, so the reward is added to the
  // store's present figures.
  if (estado != nullptr) {
    coinsActual = estado->coinsActual;
    huevosActual = estado->huevosActual;
  }

  const std::array<eng::Text*, kSlots> results{textoMision1, textoMision2, textoMision3};
  const std::array<eng::Text*, kSlots> menu{textoMision1Pre, textoMision2Pre, textoMision3Pre};
  const auto s = static_cast<std::size_t>(slot);
  // The effect appears over the mission text of the panel in use, the results' once a game has
  // ended and the menu's before that, and over both balances.
  for (eng::Text* at : {endedGame ? results[s] : menu[s], huevosActualText, coinsTextValue}) {
    if (efectoCompletada && at != nullptr) {
      const eng::Vec2 where =
          engine().service<eng::RenderSystem>().screenToWorld(eng::Widget::referenceRectOf(at->gameObject()).center());
      engine().spawn(efectoCompletada, where, at->gameObject().parent());
    }
  }

  // Both panels' buttons go dark, so the same reward cannot be tapped again on the other one.
  for (eng::GameObject* b : buttonsOf(slot)) {
    if (b == nullptr) {
      continue;
    }
    if (auto* button = b->getComponent<eng::Button>()) {
      button->interactable = false;
    }
    setChildShown(b, kMarker, false);
  }

  // Capped: a balance edited up to the int32 end stays there rather than turning negative.
  coinsActual = addCapped(coinsActual, kRewardCoins);
  huevosActual = addCapped(huevosActual, kRewardEggs);
  setText(coinsTextValue, std::to_string(coinsActual));
  setText(huevosActualText, std::to_string(huevosActual));
  if (estado != nullptr) {
    estado->huevosActual = huevosActual;
    estado->coinsActual = coinsActual;
    estado->Guardar();
  }
  // The game controller's working copies too, or its next write-back would undo the reward.
  if (myGameCtrl != nullptr) {
    myGameCtrl->coinsActual = coinsActual;
    myGameCtrl->huevosActual = huevosActual;
  }

  playSfx(completadaSFX, kCompletadaVolume);
  playSfx(coinsSfx, kCoinsVolume);

  resetCounter(q);

  // Taking one more than the highest slot keeps two slots from sharing a mission. From 1, 2, 3,
  // collecting the first slot gives 4, 2, 3; collecting the third then gives 4, 2, 5.
  const std::int32_t highest = std::max({currentQuestPoint1, currentQuestPoint2, currentQuestPoint3});
  const std::int32_t next = addCapped(highest, 1);
  questPointRef(slot) = next;

  // The flag must be cleared before the texts are refreshed below, or muestraTextos() would light
  // the buttons for the new mission straight away.
  if (EstadoQuest* store = EstadoQuest::estadoQuest) {
    const std::array<bool*, kSlots> flags{&store->quest1Completed, &store->quest2Completed, &store->quest3Completed};
    const std::array<std::int32_t*, kSlots> points{&store->currentQuestPoint1, &store->currentQuestPoint2,
                                                   &store->currentQuestPoint3};
    *flags[s] = false;
    *points[s] = next;
    store->Guardar();
  }

  actualizaMisiones();
  actualizaMisionesPre();

  // Collecting from the third slot opens this panel once; the flag set here keeps it from opening
  // again.
  if (slot == 2 && estado != nullptr && !estado->firstTimePresent) {
    setShown(panelFirstShop, true);
    estado->firstTimePresent = true;
    estado->Guardar();
  }
}

// Makes the mission collectable as it stands: its count and the store's flag stay unchanged, and
// the reward still comes from confirmaCompletada(). One skip hides the skip buttons of all three
// slots.
void CtrlQuests::skipMission(int slot) {
  activaCompletada(slot);
  engine().service<Analytics>().customEvent("Salta la mision", {{"Mision saltada: ", std::int64_t{questPoint(slot)}}});
  setShown(buttonSkip1, false);
  setShown(buttonSkip2, false);
  setShown(buttonSkip3, false);
}

} // namespace game
