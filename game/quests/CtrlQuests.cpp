/*
 * Runs the missions from the loading of the scene to the end of a game. After a short wait the
 * stored counts are copied into live ones, the notifications are registered and the mission texts
 * are composed. During a game, notifications step the live counts, and a mission that reaches its
 * target is flagged in the quest store at once. The end of the game judges distance and coins,
 * copies the live counts back, rebuilds the texts and saves. The collect buttons are lit from the
 * store's flags whenever the texts are shown, so a flag set in mid-game shows up at the next
 * rebuild.
 */
#include "game/quests/CtrlQuests.h"

#include <algorithm>

#include "engine/hub/NotificationHub.h"
#include "engine/ui/Button.h"
#include "game/chicken/CtrlChicken.h"
#include "game/flow/GameCtrl.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/quests/EstadoQuest.h"

namespace game {

const std::vector<CtrlQuests::CounterRef>& CtrlQuests::counters() {
// One entry pairs the live field with the store's field of the same name, so a counter in the list
// must exist in both classes or this does not compile. The field's name also serves as the text
// that missions refer to.
#define VORTELAN_REF(name, notification) CounterRef{#name, notification, &CtrlQuests::name, &EstadoQuest::name},
  static const std::vector<CounterRef> refs{VORTELAN_QUEST_COUNTERS(VORTELAN_REF)};
#undef VORTELAN_REF
  return refs;
}

const std::array<const char*, 56>& CtrlQuests::observed() {
  // Four of these, the three skips and partidaTerminada, have handlers of their own in registra().
  // The other 52 are looked up among the counters' notifications, so a name added here needs a
  // counter that carries it.
  static constexpr std::array<const char*, 56> names{
      "skipMission1",      "skipMission2",           "skipMission3",        "choqueEnAgua",
      "choqueEnBarro",     "choqueEnSeta",           "coheteUsado",         "imanUsado",
      "barrilUsado",       "choqueEnCerdo",          "choqueEnVaca",        "choqueEnOveja",
      "choqueEnCaja",      "choqueEnBomba",          "choqueEnGlobo",       "choqueHuevoSorpresa",
      "furgonetaUsada",    "avionetaUsada",          "choqueEnPajaro",      "choqueEnBloqueDeHielo",
      "choqueEnAlce",      "choqueEnTormenta",       "choqueEnCamello",     "snowmanDestruido",
      "vasijaDestruida",   "choqueEnBloqueDePiedra", "choqueEnZombie",      "choqueEnTumba",
      "choqueEnFantasma",  "choqueEnCaldero",        "choqueEnLeon",        "choqueEnElefante",
      "choqueEnEsqueleto", "choqueEnTrampolin",      "choqueEnCajaPixel",   "choqueEnMonstruo",
      "pocionDestruida",   "choqueEnBarrilEnergy",   "choqueEnSkullKnight", "choqueEnPelotaDePlaya",
      "turbinaDestruida",  "camionDestruido",        "cientificoDestruido", "armaXUsada",
      "comiendoLeche",     "comiendoHelado",         "comiendoKebab",       "comiendoHeladoMonster",
      "comiendoAlgodon",   "comiendoSandia",         "comiendoMuslo",       "comiendoBrazo",
      "comiendoBurguer",   "inicioPartida",          "partidaTerminada",    "disparoPerfecto"};
  return names;
}

void CtrlQuests::onStart() {
  catalogue_ = &engine().service<MissionCatalogueStore>().catalogue();
  // Runs parallel to counters(): the same index means the same counter in both. The entries point
  // into the catalogue's own mission list, which must therefore stay in place while this
  // controller lives. Distance and coin missions are left out, as they are judged when a game
  // ends.
  byCounter_.assign(counters().size(), {});
  for (const Mission& m : catalogue_->missions) {
    for (std::size_t i = 0; i < counters().size(); ++i) {
      if (m.kind == MissionKind::Event && m.counter == counters()[i].name) {
        byCounter_[i].push_back(&m);
      }
    }
  }
  quest.assign(catalogue_->missions.size(), {});
  startSequence(cargaDatos());
}

eng::Sequence CtrlQuests::cargaDatos() {
  co_await eng::wait(kLoadWait);
  EstadoQuest* store = EstadoQuest::estadoQuest;
  if (store != nullptr) {
    for (const CounterRef& c : counters()) {
      this->*c.live = store->*c.stored;
    }
    metrosQuest = store->metrosQuest;
  }
  // Registered only once the stored counts are in place: an event counted earlier would be
  // overwritten by the copy above.
  registra();
  if (const EstadoJuego* estado = EstadoJuego::estadoJuego) {
    coinsActual = estado->coinsActual;
    huevosActual = estado->huevosActual;
  }
  bankQuests.clear();
  if (store != nullptr) {
    currentQuestPoint1 = store->currentQuestPoint1;
    currentQuestPoint2 = store->currentQuestPoint2;
    currentQuestPoint3 = store->currentQuestPoint3;
  }
  loaded_ = true;
  startSequence(english() ? creaMisionesEn() : creaMisiones());
}

void CtrlQuests::registra() {
  eng::NotificationHub& hub = engine().hub();
  for (const char* name : observed()) {
    const std::string_view n = name;
    if (n == "skipMission1") {
      hub.observe(this, n, &CtrlQuests::skipMission1);
    } else if (n == "skipMission2") {
      hub.observe(this, n, &CtrlQuests::skipMission2);
    } else if (n == "skipMission3") {
      hub.observe(this, n, &CtrlQuests::skipMission3);
    } else if (n == "partidaTerminada") {
      hub.observe(this, n, &CtrlQuests::partidaTerminada);
    } else {
      // The handler captures the counter's index, not its address, because cuenta() needs it
      // twice: for the live field and for the missions in byCounter_.
      const auto& refs = counters();
      const auto it = std::ranges::find(refs, n, [](const CounterRef& c) { return std::string_view(c.notification); });
      const auto i = static_cast<std::size_t>(it - refs.begin());
      hub.add(this, n, [this, i] { cuenta(i); });
    }
  }
}

eng::Sequence CtrlQuests::creaMisiones() {
  return construyeTextos(false);
}

eng::Sequence CtrlQuests::creaMisionesEn() {
  return construyeTextos(true);
}

eng::Sequence CtrlQuests::construyeTextos(bool inEnglish) {
  // Composed before the wait, so bankQuests is filled again by the time the labels look their
  // missions up in it.
  compone(inEnglish);
  co_await eng::wait(0.f);
  actualizaMisiones();
  actualizaMisionesPre();
}

void CtrlQuests::compone(bool inEnglish) {
  quest.assign(catalogue_->missions.size(), {});
  for (const Mission& m : catalogue_->missions) {
    // Mission numbers start at 1 and must not exceed the size of the catalogue: mission 1 goes to
    // quest[0]. The text includes the present count, so it has to be composed again after the
    // counts change.
    std::string& text = quest[static_cast<std::size_t>(m.number - 1)];
    text = m.text(inEnglish, valueOf(m));
    bankQuests.insert_or_assign(m.number, text);
  }
}

void CtrlQuests::actualizaMisiones() {
  muestraTextos({textoMision1, textoMision2, textoMision3});
}

void CtrlQuests::actualizaMisionesPre() {
  muestraTextos({textoMision1Pre, textoMision2Pre, textoMision3Pre});
}

void CtrlQuests::muestraTextos(const std::array<eng::Text*, kSlots>& labels) {
  const std::array<eng::GameObject*, kSlots> skips{buttonSkip1, buttonSkip2, buttonSkip3};
  for (int slot = 0; slot < kSlots; ++slot) {
    // A slot's number can lie past the end of the catalogue, since collecting a reward just counts
    // upwards; such a slot shows the closing text instead.
    const auto found = bankQuests.find(questPoint(slot));
    const bool mission = found != bankQuests.end();
    setText(labels[static_cast<std::size_t>(slot)], mission ? found->second : catalogue_->noMore(english()));
    // Past the last mission there is nothing to skip: an advert would only pay for nothing.
    if (!mission) {
      setShown(skips[static_cast<std::size_t>(slot)], false);
    }
  }
  const EstadoQuest* store = EstadoQuest::estadoQuest;
  if (store == nullptr) {
    return;
  }
  // Read from the store rather than worked out from the counts, so a reward left uncollected in an
  // earlier run lights its buttons again.
  const std::array<bool, kSlots> flags{store->quest1Completed, store->quest2Completed, store->quest3Completed};
  for (int slot = 0; slot < kSlots; ++slot) {
    if (flags[static_cast<std::size_t>(slot)]) {
      activaCompletada(slot);
    }
  }
}

// Steps a counter only for missions that are in a slot now; events for the others are dropped, not
// saved up for later. With a target of 5, a count of 4 becomes 5 and completes the mission; a
// further event leaves it at 5 and sets the same flag again, which changes nothing.
void CtrlQuests::cuenta(std::size_t counter) {
  std::int32_t& count = this->*counters()[counter].live;
  for (const Mission* m : byCounter_[counter]) {
    const bool active = std::ranges::any_of(std::array{0, 1, 2}, [&](int s) { return questPoint(s) == m->number; });
    if (!active) {
      continue;
    }
    // Capped: it never passes the target, so no count can run past the int32 range.
    count = count < m->target ? count + 1 : m->target;
    if (count == m->target) {
      completa(m->number);
    }
  }
}

// Records completion in the store only. The buttons stay as they are until muestraTextos() next
// reads the flags, and without a store the completion is not recorded.
void CtrlQuests::completa(std::int32_t number) {
  EstadoQuest* store = EstadoQuest::estadoQuest;
  if (store == nullptr) {
    return;
  }
  std::array<bool*, kSlots> flags{&store->quest1Completed, &store->quest2Completed, &store->quest3Completed};
  for (int slot = 0; slot < kSlots; ++slot) {
    if (questPoint(slot) == number) {
      *flags[static_cast<std::size_t>(slot)] = true;
    }
  }
}

// Applies one result of the finished game to the active missions of that kind and counter. With
// `adds` the result joins a running total: 800 plus 300 against a target of 1000 gives 1000.
// Without it the game stands alone: 300 against 500 stays 300, and 700 becomes 500. Both forms
// assign the target itself when it is reached, so the exact float comparison below is reliable.
// When no active mission matches, `field` keeps its old value.
void CtrlQuests::juzgaPartida(MissionKind kind, std::string_view counter, float value, float& field, bool adds) {
  for (const Mission& m : catalogue_->missions) {
    if (m.kind != kind || m.counter != counter) {
      continue;
    }
    if (questPoint(0) != m.number && questPoint(1) != m.number && questPoint(2) != m.number) {
      continue;
    }
    const auto target = static_cast<float>(m.target);
    field = adds ? std::min(field + value, target) : (value < target ? value : target);
    if (field == target) {
      completa(m.number);
    }
  }
}

void CtrlQuests::partidaTerminada() {
  endedGame = true;
  // A shot that falls short of the start marker flies no metres towards any mission.
  const float distance =
      myGameCtrl != nullptr ? static_cast<float>(std::max<std::int32_t>(0, myGameCtrl->distanciaForQuest)) : 0.f;
  const float coins = myChickenCtrl != nullptr ? static_cast<float>(myChickenCtrl->coinsCollected) : 0.f;
  // Judged before the store is written and the texts are rebuilt, because both use the totals and
  // flags set here. The distance counts twice, once towards the running total and once as this
  // game's own result.
  juzgaPartida(MissionKind::Cumulative, "metrosQuest", distance, metrosQuest, true);
  juzgaPartida(MissionKind::PerGame, "metrosPartida", distance, metrosPartida, false);
  juzgaPartida(MissionKind::PerGame, "monedasPartida", coins, monedasPartida, false);

  EstadoQuest* store = EstadoQuest::estadoQuest;
  if (store != nullptr) {
    for (const CounterRef& c : counters()) {
      store->*c.stored = this->*c.live;
    }
    store->metrosQuest = metrosQuest;
  }
  bankQuests.clear();
  startSequence(english() ? creaMisionesEn() : creaMisiones());
  if (store != nullptr) {
    store->Guardar();
  }
}

// Lights the slot's buttons on both panels without touching the store's flag, which lets a skip
// use it as well as a finished mission.
void CtrlQuests::activaCompletada(int slot) {
  for (eng::GameObject* b : buttonsOf(slot)) {
    if (b == nullptr) {
      continue;
    }
    if (auto* button = b->getComponent<eng::Button>()) {
      button->interactable = true;
    }
    setChildShown(b, kMarker, true);
  }
}

bool CtrlQuests::lit(int slot) const {
  return std::ranges::any_of(buttonsOf(slot), [](eng::GameObject* b) {
    const auto* button = b != nullptr ? b->getComponent<eng::Button>() : nullptr;
    return button != nullptr && button->interactable;
  });
}

std::int32_t CtrlQuests::questPoint(int slot) const {
  return slot == 0 ? currentQuestPoint1 : (slot == 1 ? currentQuestPoint2 : currentQuestPoint3);
}

// All three branches are fields of the same type, so the expression yields the field itself and an
// assignment through it moves the slot on.
std::int32_t& CtrlQuests::questPointRef(int slot) {
  return slot == 0 ? currentQuestPoint1 : (slot == 1 ? currentQuestPoint2 : currentQuestPoint3);
}

std::array<eng::GameObject*, 2> CtrlQuests::buttonsOf(int slot) const {
  if (slot == 0) {
    return {buttonCompletada1, buttonCompletada1Pre};
  }
  if (slot == 1) {
    return {buttonCompletada2, buttonCompletada2Pre};
  }
  return {buttonCompletada3, buttonCompletada3Pre};
}

std::int32_t* CtrlQuests::liveCounter(std::string_view name) {
  for (const CounterRef& c : counters()) {
    if (name == c.name) {
      return &(this->*c.live);
    }
  }
  return nullptr;
}

double CtrlQuests::valueOf(const Mission& m) const {
  switch (m.kind) {
  case MissionKind::Cumulative:
    return metrosQuest;
  case MissionKind::PerGame:
    return m.counter == "monedasPartida" ? monedasPartida : metrosPartida;
  case MissionKind::Event:
    break;
  }
  // Event missions arrive here and are matched by counter name; an unknown name gives 0.
  for (const CounterRef& c : counters()) {
    if (m.counter == c.name) {
      return this->*c.live;
    }
  }
  return 0.0;
}

// Without a game store the answer is false, so the other language is used.
bool CtrlQuests::english() const {
  const EstadoJuego* estado = EstadoJuego::estadoJuego;
  return estado != nullptr && estado->languageDetected != 0;
}

} // namespace game
