// The missions as the real "GameScene" runs them: the counters the notifications step, the
// end of a game, the texts on both panels, collecting a reward with the panels' buttons, the
// skip advert, the quest file, and the first gift and first shop panels.
#include <array>
#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "engine/hub/NotificationHub.h"
#include "engine/ui/Button.h"
#include "game/persistence/DatosAGuardarQuest.h"
#include "game/persistence/SaveRecordCodec.h"
#include "game/persistence/SaveShow.h"
#include "game/quests/CtrlQuests.h"
#include "game/quests/EstadoQuest.h"
#include "game/quests/MissionSkip.h"
#include "game/services/Advertising.h"
#include "game/services/Analytics.h"
#include "tests/game/scenes/GameSceneRun.h"
#include "tests/game/services/ScriptedAdverts.h"

namespace game::scenes_test {
namespace {

// Counts the saves that land in a folder, by file name: a save is written aside and moved
// into place, so each one is one move. The creations of the files aside are watched too, only
// so that two moves in a row are never the same event, which the kernel would fold into one.
class SavesLanding {
public:
  explicit SavesLanding(const std::string& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE);
  }
  ~SavesLanding() { ::close(fd_); }
  SavesLanding(const SavesLanding&) = delete;
  SavesLanding& operator=(const SavesLanding&) = delete;

  // The saves of `name` since the last call.
  int of(const std::string& name) {
    drain();
    const int n = counts_[name];
    counts_.clear();
    return n;
  }

private:
  void drain() {
    alignas(inotify_event) std::array<char, 4096> buffer{};
    for (;;) {
      const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
      if (got <= 0) {
        return;
      }
      for (ssize_t at = 0; at < got;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer.data() + at);
        if (e->len > 0 && (e->mask & IN_MOVED_TO) != 0) {
          ++counts_[e->name];
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
    }
  }

  int fd_;
  std::map<std::string, int> counts_;
};

class QuestsRun : public GameSceneRun {
protected:
  // The scene started with these missions in the slots; `before` sets the store up further
  // while the controller still waits for it. The texts are on the panels on return.
  void startWith(std::array<std::int32_t, 3> slots, const std::function<void(EstadoQuest&)>& before = {},
                 const std::string& language = "en") {
    start(language);
    EstadoQuest& s = store();
    copyFromRecord(DatosAGuardarQuest{}, s); // whatever an earlier case of the test saved
    s.currentQuestPoint1 = slots[0];
    s.currentQuestPoint2 = slots[1];
    s.currentQuestPoint3 = slots[2];
    if (before) {
      before(s);
    }
    engine().stepSeconds(CtrlQuests::kLoadWait + 0.1f);
    ASSERT_TRUE(quests().loaded());
  }

  // To the menu's mission panel, as the play button shows it.
  void toTheMissions() {
    if (shown(ctrl().panelFirstShow)) {
      tap("BotonFin");
    }
    tap("BotonJugar");
    ASSERT_TRUE(shown(ctrl().panelQuestFirst));
  }

  // The end of a game of these metres and coins, as the game controller tells it.
  void endGame(std::int32_t metres, std::int32_t coins = 0) {
    ctrl().distanciaForQuest = metres;
    chicken().coinsCollected = coins;
    post("partidaTerminada");
    engine().stepFrames(1);
  }

  void post(std::string_view name) { engine().hub().post(name, nullptr); }

  CtrlQuests& quests() { return must(object("CtrlQuests").getComponent<CtrlQuests>(), "CtrlQuests"); }
  EstadoQuest& store() { return must(EstadoQuest::estadoQuest, "EstadoQuest"); }
  Analytics& analytics() { return engine().service<Analytics>(); }
  std::int32_t live(std::string_view counter) {
    for (const CtrlQuests::CounterRef& c : CtrlQuests::counters()) {
      if (counter == c.name) {
        return quests().*c.live;
      }
    }
    ADD_FAILURE() << "no counter " << counter;
    return -1;
  }
  std::int32_t stored(std::string_view counter) {
    for (const CtrlQuests::CounterRef& c : CtrlQuests::counters()) {
      if (counter == c.name) {
        return store().*c.stored;
      }
    }
    ADD_FAILURE() << "no counter " << counter;
    return -1;
  }
  static bool lit(const eng::GameObject* button) {
    const auto* b = button != nullptr ? button->getComponent<eng::Button>() : nullptr;
    return b != nullptr && b->interactable && childShown(button, CtrlQuests::kMarker);
  }

  DatosAGuardarQuest savedQuests() {
    auto decoded = SaveRecordCodec<DatosAGuardarQuest>::decode(TempDir::bytesOf(dir.file("quest.dat")));
    EXPECT_TRUE(decoded.record) << decoded.error;
    return decoded.record.value_or(DatosAGuardarQuest{});
  }
};

// Every counter notification steps its counter while one of its missions is in a slot, and
// only then; its missions, lowest first, are the catalogue's for that counter.
TEST_F(QuestsRun, EachNotificationStepsItsCounterOnlyWhileOneOfItsMissionsIsActive) {
  struct Row {
    const char* notification;
    const char* counter;
    std::vector<std::int32_t> missions;
  };
  const std::vector<Row> rows{
      {"choqueEnAgua", "choquesAgua", {1, 15, 124}},
      {"choqueEnBarro", "choquesBarro", {5, 38, 118}},
      {"choqueEnSeta", "choquesSeta", {4, 32, 98}},
      {"coheteUsado", "vecesCohete", {9, 30, 113}},
      {"imanUsado", "vecesIman", {12, 54, 121}},
      {"barrilUsado", "vecesBarril", {10, 39, 106}},
      {"choqueEnCerdo", "choquesCerdo", {6, 26, 55}},
      {"choqueEnVaca", "choquesVaca", {8, 29, 61}},
      {"choqueEnOveja", "choquesOveja", {16, 101, 117}},
      {"choqueEnCaja", "choquesCaja", {2, 33, 60}},
      {"choqueEnBomba", "choquesBomba", {23, 62, 127}},
      {"choqueEnGlobo", "choquesGlobo", {34, 78, 112}},
      {"choqueHuevoSorpresa", "vecesHuevoSorpresa", {21, 80, 154}},
      {"furgonetaUsada", "vecesFurgoneta", {14, 45, 89, 157}},
      {"avionetaUsada", "vecesAvion", {18, 83, 100, 153}},
      {"choqueEnPajaro", "choquesPajaro", {24, 84, 152}},
      {"choqueEnBloqueDeHielo", "choquesBloqueDeHielo", {25, 40, 72}},
      {"choqueEnAlce", "choquesAlce", {19, 35, 65}},
      {"choqueEnTormenta", "choquesTormenta", {52, 95, 146}},
      {"choqueEnCamello", "choquesCamello", {41, 56, 74}},
      {"snowmanDestruido", "snowMansDestruidos", {17, 42, 64}},
      {"vasijaDestruida", "vasijasDestruidas", {37, 46, 76}},
      {"choqueEnBloqueDePiedra", "choquesBloquesDePiedra", {48, 67, 81}},
      {"choqueEnZombie", "choquesZombie", {49, 68, 87}},
      {"choqueEnTumba", "choquesTumba", {50, 70, 88}},
      {"choqueEnFantasma", "choquesFantasma", {51, 77, 94}},
      {"choqueEnCaldero", "choquesCaldero", {53, 73, 93}},
      {"choqueEnLeon", "choquesLeon", {71, 91, 107}},
      {"choqueEnElefante", "choquesElefante", {75, 96, 110}},
      {"choqueEnEsqueleto", "choquesEsqueleto", {59, 69, 99}},
      {"choqueEnTrampolin", "choquesTrampolin", {92, 109, 125}},
      {"choqueEnCajaPixel", "choquesCajaPixel", {90, 102, 114}},
      {"choqueEnMonstruo", "choquesMonstruo", {120, 130, 139}},
      {"pocionDestruida", "pocionesDestruidas", {116, 123, 133}},
      {"choqueEnBarrilEnergy", "choquesBarrilEnergy", {43, 79, 141}},
      {"choqueEnSkullKnight", "choquesSkullKnight", {108, 119, 129}},
      {"choqueEnPelotaDePlaya", "choquesPelotaPlaya", {135, 142, 149}},
      {"turbinaDestruida", "turbinasDestruidas", {138, 145, 155}},
      {"camionDestruido", "camionesDestruidos", {140, 147, 156}},
      {"cientificoDestruido", "cientificosDestruidos", {137, 143, 150}},
      {"armaXUsada", "vecesArmaX", {136, 144, 151}},
      {"comiendoLeche", "lecheComida", {13}},
      {"comiendoHelado", "heladoComido", {28}},
      {"comiendoKebab", "kebabComido", {44}},
      {"comiendoHeladoMonster", "heladoMonsterComido", {57}},
      {"comiendoAlgodon", "algodonComido", {82}},
      {"comiendoSandia", "sandiaComida", {97}},
      {"comiendoMuslo", "musloComido", {111}},
      {"comiendoBrazo", "brazoComido", {128}},
      {"comiendoBurguer", "burguerComida", {134}},
      {"inicioPartida", "partidasJugadas", {3, 31}},
      {"disparoPerfecto", "perfectShots", {7, 22, 63, 104, 132}},
  };
  ASSERT_EQ(rows.size(), CtrlQuests::counters().size());
  startWith({158, 159, 160});
  CtrlQuests& q = quests();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.notification);
    std::vector<std::int32_t> ofCounter;
    for (const Mission& m : q.catalogue().missions) {
      if (m.kind == MissionKind::Event && m.counter == r.counter) {
        ofCounter.push_back(m.number);
      }
    }
    EXPECT_EQ(ofCounter, r.missions);

    q.currentQuestPoint1 = 158;
    q.currentQuestPoint2 = 159;
    post(r.notification);
    EXPECT_EQ(live(r.counter), 0) << "no mission of it in a slot";
    q.currentQuestPoint2 = r.missions.back();
    post(r.notification);
    EXPECT_EQ(live(r.counter), 1);
    EXPECT_FALSE(store().quest1Completed || store().quest3Completed);
  }
}

TEST_F(QuestsRun, ACountAtItsTargetStaysThereAndKeepsItsSlotDone) {
  startWith({1, 2, 3}, [](EstadoQuest& s) { s.choquesAgua = 5; });
  for (int i = 0; i < 3; ++i) {
    post("choqueEnAgua");
    EXPECT_EQ(live("choquesAgua"), 5);
    EXPECT_TRUE(store().quest1Completed);
  }
}

// Two missions of one counter: the notification steps it once for each, the lower first.
TEST_F(QuestsRun, WithMissionsOneAndFifteenAtFourOneDipMeetsOneAndLeavesSixForFifteen) {
  startWith({1, 15, 3}, [](EstadoQuest& s) { s.choquesAgua = 4; });
  post("choqueEnAgua");
  EXPECT_TRUE(store().quest1Completed);
  EXPECT_FALSE(store().quest2Completed);
  EXPECT_EQ(live("choquesAgua"), 6);
}

TEST_F(QuestsRun, ANotificationInTheScenesFirstSecondIsNotCounted) {
  start();
  store().currentQuestPoint3 = 3;
  post("inicioPartida");
  engine().stepSeconds(0.5f);
  post("inicioPartida");
  engine().stepSeconds(0.6f);
  EXPECT_EQ(live("partidasJugadas"), 0);
  EXPECT_FALSE(store().quest3Completed);
  post("inicioPartida");
  EXPECT_EQ(live("partidasJugadas"), 1);
  EXPECT_TRUE(store().quest3Completed);
}

// One game's metres alone: 500 m meets the 500 m mission, 499 m does not, nor do two of 300.
TEST_F(QuestsRun, APerGameDistanceIsMetByOneLongEnoughFlight) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> flights;
    bool met;
  };
  for (const Case& c : {Case{"500 m", {500}, true}, Case{"499 m", {499}, false}, Case{"300 m twice", {300, 300}, false},
                        Case{"800 m", {800}, true}}) {
    SCOPED_TRACE(c.name);
    startWith({11, 2, 3});
    for (const std::int32_t metres : c.flights) {
      endGame(metres);
    }
    EXPECT_EQ(store().quest1Completed, c.met);
    EXPECT_FLOAT_EQ(quests().metrosPartida, std::min(500.f, static_cast<float>(c.flights.back())));
    stop();
  }
}

TEST_F(QuestsRun, OneGamesCoinsMeetTheCoinMission) {
  startWith({86, 122, 3});
  endGame(10, 1500);
  EXPECT_TRUE(store().quest1Completed);
  EXPECT_FALSE(store().quest2Completed);
  EXPECT_FLOAT_EQ(quests().monedasPartida, 1500.f);
}

TEST_F(QuestsRun, ACumulativeDistanceOf9000And999ShowsAndIsNotMetTillOneMoreMetre) {
  startWith({27, 2, 3}, [](EstadoQuest& s) { s.metrosQuest = 9000.f; });
  EXPECT_EQ(quests().textoMision1->text, "Fly a total \n of 10000 meters \n9000/10000");
  endGame(999);
  EXPECT_EQ(quests().textoMision1->text, "Fly a total \n of 10000 meters \n9999/10000");
  EXPECT_FALSE(store().quest1Completed);
  EXPECT_FALSE(lit(quests().buttonCompletada1));
  endGame(1);
  EXPECT_TRUE(store().quest1Completed);
  EXPECT_TRUE(lit(quests().buttonCompletada1));
  EXPECT_TRUE(lit(quests().buttonCompletada1Pre));
  EXPECT_FLOAT_EQ(store().metrosQuest, 10000.f);
}

TEST_F(QuestsRun, WithTwentySevenAndFiftyEightActiveAt9500AThousandMetresMeetsOnlyTwentySeven) {
  startWith({27, 58, 3}, [](EstadoQuest& s) { s.metrosQuest = 9500.f; });
  endGame(1000);
  EXPECT_TRUE(store().quest1Completed);
  EXPECT_FALSE(store().quest2Completed);
  EXPECT_FLOAT_EQ(quests().metrosQuest, 11000.f);
}

// A shot that falls short of the start marker takes nothing off the distance flown in all.
TEST_F(QuestsRun, AShotBehindTheStartMarkerTakesNoMetresOff) {
  startWith({27, 2, 3}, [](EstadoQuest& s) { s.metrosQuest = 500.f; });
  endGame(-40);
  EXPECT_FLOAT_EQ(store().metrosQuest, 500.f);
}

// The end of a game hands every count to the quest file at once; the panels show the new
// counts one frame later.
TEST_F(QuestsRun, TheEndOfAGameSavesTheCountsAndTheFlagsAndThePanelsFollowAFrameLater) {
  SavesLanding saves(dir.path());
  startWith({1, 2, 3});
  EXPECT_EQ(quests().textoMision1->text, "Take a dip \n 5 times \n0/5");
  EXPECT_EQ(quests().textoMision3Pre->text, "Learn how to fly \n");
  saves.of("quest.dat");
  post("choqueEnCaja");
  post("choqueEnCaja");
  post("inicioPartida");
  EXPECT_EQ(saves.of("quest.dat"), 0) << "a count is not saved by itself";
  ctrl().distanciaForQuest = 120;
  post("partidaTerminada");
  EXPECT_EQ(saves.of("quest.dat"), 1);
  const DatosAGuardarQuest saved = savedQuests();
  EXPECT_EQ(saved.choquesCaja, 2);
  EXPECT_EQ(saved.partidasJugadas, 1);
  EXPECT_TRUE(saved.quest3Completed);
  EXPECT_FALSE(saved.quest1Completed);
  EXPECT_EQ(quests().textoMision2->text, "Break 5 boxes \n0/5") << "until the next frame";
  EXPECT_FALSE(lit(quests().buttonCompletada3));
  engine().stepFrames(1);
  EXPECT_EQ(quests().textoMision2->text, "Break 5 boxes \n2/5");
  EXPECT_EQ(quests().textoMision2Pre->text, "Break 5 boxes \n2/5");
  EXPECT_TRUE(lit(quests().buttonCompletada3));
  EXPECT_TRUE(lit(quests().buttonCompletada3Pre));
  EXPECT_FALSE(lit(quests().buttonCompletada1));
}

TEST_F(QuestsRun, TheTextsAreInThePlayersLanguageAndPastTheLastMissionTheSlotSaysSo) {
  struct Case {
    const char* language;
    const char* first;
    const char* mud;
    const char* none;
  };
  for (const Case& c : {Case{"es", "Date un chapuzón \n 5 veces \n0/5", "Desliza por el \n barro 50 veces \n0/50",
                             "No hay más \n misiones \n por ahora"},
                        Case{"en", "Take a dip \n 5 times \n0/5", "Glide through the \n mud 50 times \n0 /50",
                             "No more missions \n for now"}}) {
    SCOPED_TRACE(c.language);
    startWith({1, 118, 158}, {}, c.language);
    CtrlQuests& q = quests();
    EXPECT_EQ(q.textoMision1Pre->text, c.first);
    EXPECT_EQ(q.textoMision2->text, c.mud);
    EXPECT_EQ(q.textoMision3->text, c.none);
    EXPECT_EQ(q.textoMision3Pre->text, c.none);
    EXPECT_EQ(q.bankQuests.size(), 157u);
    EXPECT_EQ(q.quest[0], c.first);
    // Nothing to skip past the last mission.
    EXPECT_FALSE(q.buttonSkip3->activeSelf());
    EXPECT_TRUE(q.buttonSkip1->activeSelf());
    stop();
  }
}

// Collecting through the menu panel's buttons: 250 coins and 100 eggs each time, the quest
// file written three times, and the slot given the mission after the highest one active.
TEST_F(QuestsRun, CollectingSlotTwoFirstGivesItFourThenSlotOneGetsFive) {
  startWith({1, 2, 3}, [](EstadoQuest& s) {
    s.quest1Completed = true;
    s.quest2Completed = true;
    s.choquesAgua = 5;
    s.choquesCaja = 5;
  });
  estado().coinsActual = 1000;
  estado().huevosActual = 7;
  toTheMissions();
  SavesLanding saves(dir.path());
  CtrlQuests& q = quests();
  EXPECT_TRUE(lit(q.buttonCompletada1Pre));
  EXPECT_TRUE(lit(q.buttonCompletada2Pre));
  EXPECT_FALSE(lit(q.buttonCompletada3Pre));

  tap("ButtonCompletada2Pre");
  EXPECT_EQ(q.currentQuestPoint2, 4);
  EXPECT_EQ(store().currentQuestPoint2, 4);
  EXPECT_FALSE(store().quest2Completed);
  EXPECT_EQ(stored("choquesCaja"), 0);
  EXPECT_EQ(stored("choquesAgua"), 5);
  EXPECT_EQ(estado().coinsActual, 1250);
  EXPECT_EQ(estado().huevosActual, 107);
  EXPECT_EQ(ctrl().coinsActualText->text, "1250") << "the balance the player sees";
  EXPECT_EQ(ctrl().huevosActualText->text, "107");
  EXPECT_EQ(saves.of("quest.dat"), 3);
  EXPECT_EQ(saves.of("datos.dat"), 0) << "counted with the quest file's";
  EXPECT_EQ(analytics().count("Mision cumplida"), 2);
  EXPECT_FALSE(lit(q.buttonCompletada2Pre));
  EXPECT_FALSE(lit(q.buttonCompletada2));
  EXPECT_EQ(q.textoMision2Pre->text, "Bounce on 15 \n  mushrooms \n 0/15");
  EXPECT_GE(starts["mission_complete"], 1);
  EXPECT_GE(starts["coin"], 1);

  tap("ButtonCompletada1Pre");
  EXPECT_EQ(q.currentQuestPoint1, 5);
  EXPECT_EQ(store().currentQuestPoint1, 5);
  EXPECT_EQ(stored("choquesAgua"), 0);
  EXPECT_EQ(estado().coinsActual, 1500);
  EXPECT_EQ(estado().huevosActual, 207);
  EXPECT_EQ(savedQuests().currentQuestPoint1, 5);
  EXPECT_FALSE(shown(quests().panelFirstShop)) << "only the third slot's first reward";
}

TEST_F(QuestsRun, EachCollectionWritesTheQuestFileThreeTimesAndTheGameFileOnce) {
  startWith({1, 2, 3}, [](EstadoQuest& s) { s.quest1Completed = true; });
  SavesLanding saves(dir.path());
  quests().confirmaCompletada1();
  const int questSaves = saves.of("quest.dat");
  EXPECT_EQ(questSaves, 3);
}

TEST_F(QuestsRun, CollectingAPerGameMissionZeroesNoCounterButCountsTwice) {
  startWith({11, 2, 3}, [](EstadoQuest& s) {
    s.quest1Completed = true;
    s.choquesAgua = 3;
    s.metrosQuest = 70.f;
  });
  quests().confirmaCompletada1();
  EXPECT_EQ(analytics().count("Mision cumplida"), 2);
  EXPECT_EQ(stored("choquesAgua"), 3);
  EXPECT_FLOAT_EQ(store().metrosQuest, 70.f);
  EXPECT_EQ(quests().currentQuestPoint1, 12) << "one above the highest active";
}

TEST_F(QuestsRun, CollectingACumulativeMissionStartsTheNextFromZero) {
  startWith({27, 2, 3}, [](EstadoQuest& s) {
    s.quest1Completed = true;
    s.metrosQuest = 10000.f;
  });
  quests().confirmaCompletada1();
  EXPECT_FLOAT_EQ(store().metrosQuest, 0.f);
  EXPECT_FLOAT_EQ(savedQuests().metrosQuest, 0.f);
}

// A reward collected on the menu panel, then that game: the count the reward reset stays
// reset (an event count, and the distance flown in all), and the game controller's balances
// are the new ones.
TEST_F(QuestsRun, ARewardCollectedBeforeAGameStaysResetWhenTheGameEnds) {
  struct Case {
    std::int32_t mission;
    std::function<void(EstadoQuest&)> done;
    std::function<float(const DatosAGuardarQuest&)> count;
  };
  const Case cases[] = {
      {1, [](EstadoQuest& s) { s.choquesAgua = 5; }, [](const DatosAGuardarQuest& d) { return float(d.choquesAgua); }},
      {27, [](EstadoQuest& s) { s.metrosQuest = 10000.f; }, [](const DatosAGuardarQuest& d) { return d.metrosQuest; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mission " + std::to_string(c.mission));
    startWith({c.mission, 2, 3}, [&](EstadoQuest& s) {
      s.quest1Completed = true;
      c.done(s);
    });
    toTheMissions();
    tap("ButtonCompletada1Pre");
    EXPECT_EQ(ctrl().huevosActual, estado().huevosActual);
    EXPECT_EQ(ctrl().coinsActual, estado().coinsActual);
    endGame(0);
    EXPECT_EQ(c.count(savedQuests()), 0.f);
    stop();
  }
}

TEST_F(QuestsRun, ARewardOnABalanceAtTheInt32EndStaysThere) {
  startWith({1, 2, 3}, [](EstadoQuest& s) { s.quest1Completed = true; });
  estado().coinsActual = INT_MAX - 100;
  estado().huevosActual = INT_MAX;
  quests().confirmaCompletada1();
  EXPECT_EQ(estado().coinsActual, INT_MAX);
  EXPECT_EQ(estado().huevosActual, INT_MAX);
}

TEST_F(QuestsRun, AfterMission157TheSlotShowsNoMoreMissions) {
  startWith({155, 156, 157}, [](EstadoQuest& s) { s.quest2Completed = true; });
  quests().confirmaCompletada2();
  EXPECT_EQ(quests().currentQuestPoint2, 158);
  EXPECT_EQ(quests().textoMision2->text, "No more missions \n for now");
  // It is never counted nor done again.
  for (const char* name : {"turbinaDestruida", "camionDestruido", "furgonetaUsada"}) {
    post(name);
  }
  EXPECT_FALSE(store().quest2Completed);
}

// The third slot's first reward points the player to the shop, once.
TEST_F(QuestsRun, TheThirdSlotsFirstRewardShowsTheShopPanelOnce) {
  startWith({1, 2, 3}, [](EstadoQuest& s) { s.quest3Completed = true; });
  ASSERT_FALSE(estado().firstTimePresent);
  toTheMissions();
  tap("ButtonCompletada3Pre");
  EXPECT_TRUE(shown(quests().panelFirstShop));
  EXPECT_TRUE(estado().firstTimePresent);
  tap("BotonCerrar");
  EXPECT_FALSE(shown(quests().panelFirstShop));
  store().quest3Completed = true;
  quests().activaCompletada3();
  tap("ButtonCompletada3Pre");
  EXPECT_FALSE(shown(quests().panelFirstShop));
  EXPECT_EQ(quests().currentQuestPoint3, 5);
}

// The skip button plays the "missionSkip" advert; only one watched to its end lights the
// slot, and then the skip buttons go.
TEST_F(QuestsRun, ASkipsFinishedAdvertLightsTheSlotAndAnEarlyClosedOneDoesNot) {
  struct Case {
    const char* name;
    ShowResult result;
    bool lights;
  };
  for (const Case& c : {Case{"finished", ShowResult::Finished, true}, Case{"skipped", ShowResult::Skipped, false},
                        Case{"failed", ShowResult::Failed, false}}) {
    SCOPED_TRACE(c.name);
    startWith({1, 2, 3});
    auto& scripted = testing::scriptAdverts(engine().service<Advertising>());
    toTheMissions();
    tap("ButtonSkip2Pre");
    ASSERT_EQ(engine().service<Advertising>().shown(), std::vector<std::string>{"missionSkip"});
    auto& skip = must(object("missionSkip").getComponent<MissionSkip>(), "missionSkip");
    EXPECT_EQ(skip.misionPos, 1);
    scripted.finish(engine().service<Advertising>(), c.result);
    engine().stepFrames(2);
    CtrlQuests& q = quests();
    EXPECT_EQ(lit(q.buttonCompletada2Pre), c.lights);
    EXPECT_EQ(lit(q.buttonCompletada2), c.lights);
    EXPECT_FALSE(store().quest2Completed) << "a skip sets no flag";
    EXPECT_EQ(shown(engine().find("ButtonSkip1Pre")), !c.lights);
    EXPECT_EQ(q.buttonSkip3->activeSelf(), !c.lights);
    EXPECT_EQ(skip.misionPos, c.lights ? MissionSkip::kNoSlot : 1);
    if (c.lights) {
      const Analytics::Event* e = analytics().last("Salta la mision");
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->values.at("Mision saltada: "), Analytics::Value{std::int64_t{2}});
      tap("ButtonCompletada2Pre");
      EXPECT_EQ(q.currentQuestPoint2, 4);
    }
    stop();
  }
}

// A done mission is collected, not skipped: its skip button goes while its reward is lit, the
// next mission in the slot offers one again, and after a watched skip none comes back.
TEST_F(QuestsRun, ADoneMissionOffersNoSkipAndTheNextOneDoesUntilASkipIsSpent) {
  struct Case {
    const char* name;
    bool doneAtStart; // flagged in the store, or done by the game just played
    bool skipFirst;   // a skip of slot 1 watched to its end before collecting slot 2
  };
  for (const Case& c : {Case{"done before the visit", true, false}, Case{"done in the game", false, false},
                        Case{"after a watched skip", true, true}}) {
    SCOPED_TRACE(c.name);
    startWith({1, 2, 3}, [&](EstadoQuest& s) { s.quest2Completed = c.doneAtStart; });
    auto& scripted = testing::scriptAdverts(engine().service<Advertising>());
    CtrlQuests& q = quests();
    toTheMissions();
    const eng::GameObject& menuSkip2 =
        must(must(ctrl().panelQuestFirst).findDescendant("ButtonSkip2Pre"), "ButtonSkip2Pre");
    if (!c.doneAtStart) {
      for (int i = 0; i < 5; ++i) {
        post("choqueEnCaja");
      }
      endGame(0);
    }
    engine().stepFrames(2);
    ASSERT_TRUE(lit(q.buttonCompletada2));
    EXPECT_FALSE(q.buttonSkip2->activeSelf());
    EXPECT_FALSE(menuSkip2.activeSelf());
    EXPECT_TRUE(q.buttonSkip1->activeSelf());
    if (c.skipFirst) {
      tap("ButtonSkip1Pre");
      scripted.finish(engine().service<Advertising>(), ShowResult::Finished);
      engine().stepFrames(2);
      ASSERT_TRUE(lit(q.buttonCompletada1));
    }
    q.confirmaCompletada2();
    engine().stepFrames(2);
    EXPECT_EQ(q.currentQuestPoint2, 4);
    EXPECT_EQ(q.buttonSkip2->activeSelf(), !c.skipFirst);
    EXPECT_EQ(menuSkip2.activeSelf(), !c.skipFirst);
    EXPECT_EQ(q.buttonSkip3->activeSelf(), !c.skipFirst);
    stop();
  }
}

// The quest file the game writes is what the next run starts from, and `save show` shows it.
TEST_F(QuestsRun, TheQuestFileIsReadBackAfterARestartAndShownBySaveShow) {
  startWith({1, 2, 3}, [](EstadoQuest& s) { s.quest2Completed = true; });
  post("choqueEnAgua");
  post("choqueEnAgua");
  post("inicioPartida");
  endGame(321);
  quests().confirmaCompletada2();
  const DatosAGuardarQuest before = savedQuests();
  stop();

  start();
  engine().stepSeconds(CtrlQuests::kLoadWait + 0.1f);
  DatosAGuardarQuest now;
  copyToRecord(store(), now);
  EXPECT_EQ(now, before);
  EXPECT_EQ(now.currentQuestPoint2, 4);
  EXPECT_TRUE(now.quest3Completed);
  EXPECT_EQ(now.choquesAgua, 2);
  EXPECT_EQ(quests().currentQuestPoint2, 4);
  EXPECT_EQ(live("choquesAgua"), 2);
  EXPECT_EQ(quests().textoMision1->text, "Take a dip \n 5 times \n2/5");
  EXPECT_TRUE(lit(quests().buttonCompletada3));
  stop();

  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(saveShow(dir.path(), out, err), 0) << err.str();
  EXPECT_NE(out.str().find("\"currentQuestPoint2\": 4"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\"choquesAgua\": 2"), std::string::npos);
  EXPECT_NE(out.str().find("\"quest3Completed\": true"), std::string::npos);
}

// A whole first game from a new save, as a player plays it: the first mission is done, the
// results' missions show once the results are done, the first gift shows, and the reward
// collected on the results' panel lands in the balance; the next results show no gift.
TEST_F(QuestsRun, AFirstGameDoesTheFirstMissionWhoseRewardIsCollectedOnTheResults) {
  start();
  toTheCannon();
  engine().stepSeconds(1.f);
  tapAt(kOpenSky);
  engine().stepSeconds(0.2f);
  tapAt(kOpenSky);
  ASSERT_TRUE(stepUntil([&] { return ctrl().gameEnded; }, 60 * 120));
  CtrlQuests& q = quests();
  EXPECT_TRUE(store().quest3Completed);
  // The results count the balance up and write it back as they end: a reward paid meanwhile
  // would be counted over.
  engine().stepFrames(3);
  ASSERT_FALSE(shown(ctrl().buttonMain));
  EXPECT_TRUE(lit(q.buttonCompletada3Pre));
  EXPECT_FALSE(shown(q.buttonCompletada3)) << "not while the results still count";
  ASSERT_TRUE(stepUntil([&] { return shown(ctrl().panelFirstTimePresent); }, 60 * 30));
  EXPECT_FALSE(shown(q.buttonCompletada3)) << "not under the first gift";
  tap("BotonCerrar");
  ASSERT_TRUE(stepUntil([&] { return shown(q.buttonCompletada3); }, 60));
  EXPECT_TRUE(lit(q.buttonCompletada3));
  const std::int32_t coins = estado().coinsActual;
  tap("ButtonCompletada3");
  EXPECT_EQ(estado().coinsActual, coins + 250);
  EXPECT_EQ(ctrl().coinsActualText->text, std::to_string(coins + 250));
  EXPECT_EQ(q.currentQuestPoint3, 4);
  EXPECT_TRUE(estado().firstTimePresent);
  EXPECT_TRUE(shown(q.panelFirstShop));
  // The guide to the shop is shown instead of the results' card and buttons, not on them.
  const eng::GameObject* card = ctrl().distanciaFinalText->gameObject().parent();
  engine().stepFrames(1);
  EXPECT_FALSE(seen(card));
  EXPECT_FALSE(seen(ctrl().buttonPlay));

  // Collected: the next game's results show no first gift.
  tap("BotonCerrar");
  EXPECT_TRUE(seen(card));
  EXPECT_TRUE(seen(ctrl().buttonPlay));
  tap("ButtonPlay");
  waitForGameScene();
  engine().stepSeconds(1.f);
  tapAt(kOpenSky);
  engine().stepSeconds(0.2f);
  tapAt(kOpenSky);
  ASSERT_TRUE(stepUntil([&] { return ctrl().gameEnded; }, 60 * 120));
  ASSERT_TRUE(stepUntil([&] { return shown(ctrl().buttonMain); }, 60 * 30));
  engine().stepSeconds(1.f);
  EXPECT_FALSE(shown(ctrl().panelFirstTimePresent));
  EXPECT_TRUE(shown(quests().buttonCompletada3));
  EXPECT_EQ(quests().currentQuestPoint3, 4);
}

} // namespace
} // namespace game::scenes_test
