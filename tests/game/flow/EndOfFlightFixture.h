#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameCtrlFixture.h"
#include "engine/ui/Button.h"
#include "game/chicken/CtrlChicken.h"
#include "game/persistence/SaveRecordCodec.h"
#include "game/quests/EstadoQuest.h"

namespace game::testing {

// The game controller with everything the end of a flight touches: the chicken's controller
// (switched off, so that only the test moves the chicken and sets its flags), the results
// screen, the level-up chest with two chests, the surprise egg's panel, the guides, and two
// world sets to tear down. The flight is put in place by hand: `restAt` lays the chicken down
// at a distance from the start marker, as if it had flown there.
class EndOfFlightFixture : public GameCtrlFixture {
protected:
  EndOfFlightFixture() {
    engine->build([&] { quests = &engine->createObject("EstadoQuest").addComponent<EstadoQuest>(); });
    engine->stepFrames(1);
  }

  void makeResultsGame(const std::function<void(GameCtrl&)>& tweak = {}) {
    makeGame([&](GameCtrl& g) {
      pollo = &g.chicken->addComponent<CtrlChicken>();
      pollo->setEnabled(false);

      g.distanciaFinalText = text("DistanciaFinal");
      g.mejorVueloText = text("MejorVuelo");
      recordGlow = &g.mejorVueloText->gameObject().addComponent<eng::Animator>();
      recordGlow->addState("NuevoRecord", 0.6f, true);
      recordGlow->setEnabled(false);
      g.monedasRecogidasText = text("MonedasRecogidas");
      object("Moneda", &g.monedasRecogidasText->gameObject());
      doublerBadge = &object("Doble", &g.monedasRecogidasText->gameObject(), false);

      g.huevoSorpresa = &object("HuevoSorpresa", nullptr, false);
      g.panelHuevoSorpresa = &object("PanelHuevoSorpresa", nullptr, false);
      g.pollitoBailon = &object("PollitoBailon");
      dance = &g.pollitoBailon->addComponent<eng::Animator>();
      dance->addState("Baila", 1.f, true);
      dance->addState("PollitoLevelUp", 1.f, true); // held, so that a test sees it was asked for
      g.firstDoubler = &object("FirstDoubler", nullptr, false);
      g.panelFirstTimePresent = &object("PanelFirstTimePresent", nullptr, false);

      g.panelLevelUp = &object("PanelLevelUp", nullptr, false);
      for (const char* name : {"Cofre1", "Cofre2"}) {
        eng::GameObject& cofre = object(name, g.panelLevelUp);
        cofre.addComponent<eng::Animator>().addState("Abre", 0.5f);
        cofre.getComponent<eng::Animator>()->setEnabled(false);
        GameCtrl* c = &g;
        eng::GameObject* self = &cofre;
        cofre.addComponent<eng::Button>().onClick = [c, self] { c->abreCofreLevelUp(self); };
        chests.push_back(&cofre);
      }
      g.coinsLevelUpPrizeText = text("CoinsLevelUpPrize");
      g.egssLevelUpPrizeText = text("EgssLevelUpPrize");
      g.efectoFillingBar = &object("EfectoFillingBar", nullptr, false);
      g.efectoLevelUp = [this](eng::Engine& e) -> eng::GameObject& {
        ++levelUpEffects;
        return e.createObject("EfectoLevelUp");
      };

      g.buttonRanking = &object("ButtonRanking", nullptr, false);
      g.buttonShop = &object("ButtonShop", nullptr, false);
      g.buttonPlay = &object("ButtonPlay", nullptr, false);
      g.buttonMain = &object("ButtonMain", nullptr, false);

      for (int i = 0; i < 2; ++i) {
        eng::GameObject& set = object("Conjunto" + std::to_string(i));
        object("A", &set, false);
        object("B", &set, false);
        sets.push_back(&set);
      }
      g.conjuntos = sets;

      for (eng::ClipRef* clip : {&g.coinJackpotSfx, &g.banjoWin, &g.levelUpSfx, &g.chestOpenning}) {
        *clip = eng::AudioClip::silence("sfx", 0.2f);
      }
      if (tweak) {
        tweak(g);
      }
    });
  }

  // The flight under way, as the launch leaves it, with the chicken lying still on the ground
  // `distance` metres past the start marker, holding `coins` of the flight.
  void restAt(float distance, std::int32_t coins = 0) {
    ctrl->jugando = true;
    ctrl->chicken->transform().setPosition({ctrl->inicioMedicion + distance, 0.f});
    rigid->setVelocity({0.f, 0.f});
    pollo->enSuelo = true;
    pollo->enBarro = false;
    pollo->coinsCollected = coins;
  }

  // Steps until the results have revealed their last button; false if they never did.
  bool stepToTheEndOfTheResults(int frames = 3000) {
    for (int i = 0; i < frames && !ctrl->buttonMain->activeSelf(); ++i) {
      engine->stepFrames(1);
    }
    return ctrl->buttonMain->activeSelf();
  }

  // What the save file says now, decoded from the bytes on disk.
  DatosAGuardarJuego savedRecord() const {
    auto decoded = SaveRecordCodec<DatosAGuardarJuego>::decode(TempDir::bytesOf(dir.file("datos.dat")));
    EXPECT_TRUE(decoded.record) << decoded.error;
    return decoded.record.value_or(DatosAGuardarJuego{});
  }

  [[nodiscard]] int postsOf(const std::string& name) const {
    return static_cast<int>(std::count(posts.begin(), posts.end(), name));
  }

  EstadoQuest* quests = nullptr;
  CtrlChicken* pollo = nullptr;
  eng::Animator* recordGlow = nullptr;
  eng::Animator* dance = nullptr;
  eng::GameObject* doublerBadge = nullptr;
  std::vector<eng::GameObject*> chests;
  std::vector<eng::GameObject*> sets;
  int levelUpEffects = 0;
};

} // namespace game::testing
