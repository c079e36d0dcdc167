#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "game/quests/MissionCatalogue.h"
#include "game/quests/QuestCounters.h"

namespace eng {
class GameObject;
class Text;
} // namespace eng

namespace game {

class CtrlChicken;
class GameCtrl;
class EstadoQuest;

// The missions of one load of "GameScene": three slots, each holding a mission of the catalogue
// (assets/quests/missions.json). The controller counts what happens in a game through the
// notifications the chicken and the game controller post, judges the distance and coin
// missions when the game ends, and hands every count to the quest store, which saves them. A
// mission that reaches its target lights its slot's collect buttons on both mission panels
// (the menu's before a game, the results' after it); a tap there pays 250 coins and 100 eggs
// and gives the slot the next mission of the catalogue.
//
// Its work is spread over two files:
//   CtrlQuests.cpp           start, the texts, the counters and the end of a game
//   CtrlQuests_rewards.cpp   collecting a reward, resetting a counter, the skips
class CtrlQuests : public eng::Behaviour {
public:
  static constexpr std::int32_t kRewardCoins = 250;
  static constexpr std::int32_t kRewardEggs = 100;
  static constexpr float kLoadWait = 1.f; // lets the store finish loading first
  static constexpr int kSlots = 3;

  // --- fields, in the order the game declares them -------------------------------------
  eng::Text* coinsTextValue = nullptr;
  eng::Text* huevosActualText = nullptr;
  GameCtrl* myGameCtrl = nullptr;
  CtrlChicken* myChickenCtrl = nullptr;
  eng::GameObject* panelFirstShop = nullptr;
  std::int32_t coinsActual = 0;
  std::int32_t huevosActual = 0;
#define VORTELAN_DECLARE(name, notification) std::int32_t name = 0;
  VORTELAN_QUEST_COUNTERS(VORTELAN_DECLARE)
#undef VORTELAN_DECLARE
  float metrosPartida = 0.f;
  float metrosQuest = 0.f;
  float monedasPartida = 0.f;
  bool endedGame = false;
  eng::Prefab efectoCompletada;
  eng::Text* textoMision1 = nullptr;
  eng::Text* textoMision1Pre = nullptr;
  eng::Text* textoMision2 = nullptr;
  eng::Text* textoMision2Pre = nullptr;
  eng::Text* textoMision3 = nullptr;
  eng::Text* textoMision3Pre = nullptr;
  // The collect buttons; the third child of each is its marker, shown while it can be tapped.
  eng::GameObject* buttonCompletada1 = nullptr;
  eng::GameObject* buttonCompletada2 = nullptr;
  eng::GameObject* buttonCompletada3 = nullptr;
  eng::GameObject* buttonCompletada1Pre = nullptr;
  eng::GameObject* buttonCompletada2Pre = nullptr;
  eng::GameObject* buttonCompletada3Pre = nullptr;
  eng::ClipRef completadaSFX;
  eng::ClipRef coinsSfx;
  eng::GameObject* buttonSkip1 = nullptr;
  eng::GameObject* buttonSkip2 = nullptr;
  eng::GameObject* buttonSkip3 = nullptr;
  std::map<std::int32_t, std::string> bankQuests;
  std::int32_t currentQuestPoint1 = 1;
  std::int32_t currentQuestPoint2 = 2;
  std::int32_t currentQuestPoint3 = 3;
  // quest[n - 1] is the composed text of mission n, the same string bankQuests holds.
  std::vector<std::string> quest;

  static constexpr std::size_t kMarker = 2;

  // --- operations ------------------------------------------------------------------------
  eng::Sequence cargaDatos();
  eng::Sequence creaMisiones();
  eng::Sequence creaMisionesEn();
  void actualizaMisiones();
  void actualizaMisionesPre();
  void partidaTerminada();

  void activaCompletada1() {
    activaCompletada(0);
  }
  void activaCompletada2() {
    activaCompletada(1);
  }
  void activaCompletada3() {
    activaCompletada(2);
  }
  void confirmaCompletada1() {
    confirmaCompletada(0);
  }
  void confirmaCompletada2() {
    confirmaCompletada(1);
  }
  void confirmaCompletada3() {
    confirmaCompletada(2);
  }
  void resetCounter(std::int32_t n);
  void skipMission1() {
    skipMission(0);
  }
  void skipMission2() {
    skipMission(1);
  }
  void skipMission3() {
    skipMission(2);
  }

  void onStart() override;

  // --- what the panels and the bot read ----------------------------------------------------
  [[nodiscard]] std::int32_t questPoint(int slot) const;
  // The live count of the counter mission n uses (its game's value for one judged on a game).
  [[nodiscard]] double valueOf(const Mission& m) const;
  [[nodiscard]] bool loaded() const {
    return loaded_;
  }
  // Whether a collect button of the slot is lit (on either panel).
  [[nodiscard]] bool lit(int slot) const;
  [[nodiscard]] const MissionCatalogue& catalogue() const {
    return *catalogue_;
  }

  // The counter a notification steps: its name and the two places it lives.
  struct CounterRef {
    const char* name;
    const char* notification;
    std::int32_t CtrlQuests::*live;
    std::int32_t EstadoQuest::*stored;
  };
  [[nodiscard]] static const std::vector<CounterRef>& counters();
  // The 56 notifications, in the order the controller registers for them.
  [[nodiscard]] static const std::array<const char*, 56>& observed();

private:
  void registra();
  void cuenta(std::size_t counter);
  void compone(bool english);
  eng::Sequence construyeTextos(bool english);
  void muestraTextos(const std::array<eng::Text*, kSlots>& labels);
  void activaCompletada(int slot);
  void confirmaCompletada(int slot);
  void skipMission(int slot);
  void completa(std::int32_t number);
  void juzgaPartida(MissionKind kind, std::string_view counter, float value, float& field, bool adds);
  [[nodiscard]] bool english() const;
  [[nodiscard]] std::int32_t& questPointRef(int slot);
  [[nodiscard]] std::array<eng::GameObject*, 2> buttonsOf(int slot) const;
  [[nodiscard]] std::int32_t* liveCounter(std::string_view name);

  const MissionCatalogue* catalogue_ = nullptr;
  std::vector<std::vector<const Mission*>> byCounter_; // the missions of each counter, ascending
  bool loaded_ = false;
};

} // namespace game
