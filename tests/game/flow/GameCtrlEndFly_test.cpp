// The flight as the controller follows it, its end and the count-ups of the results.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndOfFlightFixture.h"
#include "game/services/Advertising.h"
#include "game/services/Analytics.h"
#include "tests/game/services/ScriptedAdverts.h"

namespace game::testing {
namespace {

// Has to match the logged message letter by letter: the advert test takes its presence as the sign
// that the interstitial was held back.
constexpr const char* kAdNotReady = "Interstitial ad not ready at the moment! Please try again later!";

using FlightTracking = EndOfFlightFixture;
using EndOfFlight = EndOfFlightFixture;

// --- the stop test ---------------------------------------------------------------------

struct StopCase {
  const char* name;
  eng::Vec2 velocity;
  // Stands for both stages: whether a confirmation begins, and whether the flight is over once it
  // has had time to come due.
  bool stopped;
};

class StopTest : public EndOfFlightFixture, public ::testing::WithParamInterface<StopCase> {};

// A component counts as still when it rounds to 0 or is negative, and both components must be
// still. Speed to the left or downwards therefore does not keep a flight going.
TEST_P(StopTest, BothComponentsRoundingToZeroOrLessEndTheFlight) {
  const StopCase& c = GetParam();
  makeResultsGame();
  restAt(500.f);
  // Comes after restAt, which sets the velocity to zero.
  rigid->setVelocity(c.velocity);
  engine->stepFrames(3); // two physics steps
  // A running sequence means that a rest was seen and is waiting to be confirmed; the flight
  // itself is not over yet at this point.
  EXPECT_EQ(ctrl->isSequenceRunning("activaEndFly"), c.stopped);
  // Held for longer than the confirmation takes, on the ground and out of mud.
  engine->stepSeconds(2.f);
  EXPECT_EQ(ctrl->gameEnded, c.stopped);
  EXPECT_EQ(ctrl->jugando, !c.stopped);
}

INSTANTIATE_TEST_SUITE_P(Velocities, StopTest,
                         ::testing::Values(StopCase{"HalfAUnitRight", {0.5f, 0.f}, true}, // a half goes to 0
                                           StopCase{"JustOverHalf", {0.51f, 0.f}, false},
                                           StopCase{"HalfAUnitUp", {0.f, 0.5f}, true},
                                           StopCase{"JustOverHalfUp", {0.f, 0.51f}, false},
                                           StopCase{"OneAndAHalf", {1.5f, 0.f}, false}, // to 2, not 1
                                           StopCase{"SlidingLeft", {-3.f, 0.f}, true},
                                           StopCase{"Falling", {0.2f, -4.f}, true},
                                           StopCase{"StandingStill", {0.f, 0.f}, true}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ConfirmCase {
  const char* name;
  bool onGround;
  bool inMud;
  bool specialEvent;
  bool ends;
};

class ConfirmTest : public EndOfFlightFixture, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(ConfirmTest, ARestEndsTheFlightOnlyOnTheGroundOutOfMudWithNothingUnderWay) {
  const ConfirmCase& c = GetParam();
  makeResultsGame();
  restAt(500.f);
  pollo->enSuelo = c.onGround;
  pollo->enBarro = c.inMud;
  pollo->specialEvent = c.specialEvent;
  // Far longer than the second and a half a confirmation takes, so a flight that is still on was
  // refused and is not just late.
  engine->stepSeconds(10.f);
  EXPECT_EQ(ctrl->gameEnded, c.ends);
  EXPECT_EQ(postsOf("partidaTerminada"), c.ends ? 1 : 0);
}

// The three refusing rows differ from the first in one flag apiece, so each condition is shown to
// be enough by itself to keep the flight open.
INSTANTIATE_TEST_SUITE_P(Rests, ConfirmTest,
                         ::testing::Values(ConfirmCase{"OnTheGround", true, false, false, true},
                                           ConfirmCase{"InMud", true, true, false, false},
                                           ConfirmCase{"NotOnTheGround", false, false, false, false},
                                           ConfirmCase{"InAVehicle", true, false, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(EndOfFlight, ARestConfirmedOneAndAHalfSecondsLaterEndsTheFlightThen) {
  makeResultsGame();
  restAt(500.f);
  // The two steps close in on the 1.5 seconds from both sides: nothing at 1.45, ended by 1.55.
  engine->stepSeconds(1.45f);
  EXPECT_FALSE(ctrl->gameEnded);
  EXPECT_TRUE(ctrl->jugando);
  engine->stepSeconds(0.1f);
  EXPECT_TRUE(ctrl->gameEnded);
  EXPECT_FALSE(ctrl->jugando);
  // Every other confirmation still waiting finds the flight ended.
  engine->stepSeconds(3.f);
  EXPECT_EQ(postsOf("partidaTerminada"), 1);
}

TEST_F(EndOfFlight, ARestInMudNeverEndsTheFlightUntilTheChickenIsOutOfIt) {
  makeResultsGame();
  restAt(500.f);
  pollo->enBarro = true;
  engine->stepSeconds(20.f);
  EXPECT_FALSE(ctrl->gameEnded);
  // The confirmations are judged when they are due: one that began in the mud and comes due
  // out of it, the chicken still at rest, ends the flight.
  pollo->enBarro = false;
  // A tenth of a second is enough because confirmations begun in the mud are already coming due; a
  // rest first seen now would need 1.5 seconds more.
  engine->stepSeconds(0.1f);
  EXPECT_TRUE(ctrl->gameEnded);
}

TEST_F(EndOfFlight, AMomentStillThenMovingOnDoesNotEndTheFlight) {
  makeResultsGame();
  restAt(500.f);
  engine->stepSeconds(1.f);
  // The chicken moves on after 1 second, before the first confirmation is due at 1.5. Those still
  // waiting must look at the velocity again when their time comes, and the 3 seconds that follow
  // let them all do so.
  rigid->setVelocity({4.f, 0.f});
  engine->stepSeconds(3.f);
  EXPECT_FALSE(ctrl->gameEnded);
  EXPECT_TRUE(ctrl->jugando);
}

TEST_F(EndOfFlight, TheFinalShotsEndingEndsTheFlightOnceEvenWithRestsStillWaiting) {
  save([](EstadoJuego& e) { e.coinsActual = 100; });
  makeResultsGame();
  restAt(500.f, 20);
  // Rests seen before the ending are still waiting when it ends the flight by itself.
  engine->stepSeconds(0.5f);
  ctrl->specialEnd = true;
  engine->stepSeconds(10.f);
  EXPECT_EQ(postsOf("partidaTerminada"), 1);
  // 100 in the save and 20 from the flight. A second ending would pay again and give 140, and
  // would count the 500 metres twice.
  EXPECT_EQ(estado->coinsActual, 120);
  EXPECT_EQ(ctrl->distanciaAcumulada, 500);
}

// --- what the end does -----------------------------------------------------------------

TEST_F(EndOfFlight, TheChickenVanishesWhereItLiesAndTheWorldIsTornDown) {
  makeResultsGame();
  // What the end must switch off is switched on first; otherwise the checks further down could
  // pass without the end doing anything.
  for (eng::GameObject* shown : {ctrl->buttonPause, ctrl->buttonAlas, ctrl->buttonTurbo, ctrl->huevoSorpresa}) {
    shown->setActive(true);
  }
  chickenAnim->setEnabled(true);
  rigid->setGravityScale(0.6f);
  std::vector<std::uint64_t> setIds; // the sets are gone by the time they are looked for
  for (const eng::GameObject* set : sets) {
    setIds.push_back(set->id());
  }
  restAt(321.f);
  // Just past the 1.5 seconds that a rest needs to be confirmed.
  engine->stepSeconds(1.6f);
  ASSERT_TRUE(ctrl->gameEnded);
  for (eng::GameObject* hidden : {ctrl->buttonPause, ctrl->buttonAlas, ctrl->buttonTurbo, ctrl->huevoSorpresa}) {
    EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
  }
  // The chicken vanishes by being scaled to nothing, and with gravity and velocity at zero the
  // unseen body stays where it lay.
  EXPECT_EQ(ctrl->chicken->transform().localScale(), (eng::Vec2{0.f, 0.f}));
  EXPECT_EQ(rigid->gravityScale(), 0.f);
  EXPECT_EQ(rigid->velocity(), (eng::Vec2{0.f, 0.f}));
  EXPECT_FALSE(chickenAnim->enabled());
  EXPECT_EQ(ctrl->chicken->transform().position().x, ctrl->inicioMedicion + 321.f) << "where it lies";
  EXPECT_TRUE(ctrl->panelEndFly->activeSelf());
  EXPECT_TRUE(ctrl->maderaDown->activeSelf());
  engine->stepFrames(10);
  for (const std::uint64_t id : setIds) {
    EXPECT_EQ(engine->findById(id), nullptr) << "set " << id << " is gone";
  }
}

TEST_F(EndOfFlight, AFlightOf1234Point6IsShownAddedAndGivenToTheMissionsAs1235) {
  save([](EstadoJuego& e) { e.distanciaAcumulada = 10000; });
  makeResultsGame();
  std::vector<std::int32_t> forMissions;
  // Reads the distance at the very moment of the post, so the controller has to set
  // distanciaForQuest before it announces the end. The list also shows that the announcement came
  // once.
  engine->hub().setPostListener([&](std::string_view name, const eng::Behaviour*) {
    if (name == "partidaTerminada") {
      forMissions.push_back(ctrl->distanciaForQuest);
    }
  });
  restAt(1234.6f);
  ASSERT_TRUE(stepToTheEndOfTheResults());
  EXPECT_EQ(ctrl->distanciaFinalText->text, "1235 m");
  EXPECT_EQ(ctrl->mejorVueloText->text, "1235 m");
  EXPECT_EQ(forMissions, std::vector<std::int32_t>{1235});
  EXPECT_EQ(ctrl->distanciaAcumuladaText->text, "11235 m");
  // 1234.6 is rounded to 1235 before it is added: 10000 + 1235 = 11235. The best flight below
  // keeps its fraction.
  EXPECT_EQ(estado->distanciaAcumulada, 11235);
  EXPECT_EQ(savedRecord().distanciaAcumulada, 11235);
  EXPECT_NEAR(savedRecord().mejorVuelo, 1234.6f, 1e-3f);
}

TEST_F(EndOfFlight, TheTotalCountsUpAHundredMetresAFrame) {
  save([](EstadoJuego& e) { e.distanciaAcumulada = 50; });
  makeResultsGame();
  restAt(420.f);
  std::vector<std::string> shown;
  for (int i = 0; i < 400 && !ctrl->buttonMain->activeSelf(); ++i) {
    engine->stepFrames(1);
    const std::string& t = ctrl->distanciaAcumuladaText->text;
    // Notes a text when it differs from the one before, so a total that stands still for many
    // frames adds one entry.
    if (ctrl->gameEnded && (shown.empty() || shown.back() != t)) {
      shown.push_back(t);
    }
  }
  // The 420 metres are added as four steps of 100 and a last one of 20, so the count lands on 470
  // and does not run past it.
  EXPECT_EQ(shown, (std::vector<std::string>{"50 m", "150 m", "250 m", "350 m", "450 m", "470 m"}));
}

TEST_F(EndOfFlight, AShotShortOfTheStartMarkerReadsNoMetresAndTakesNothingAway) {
  save([](EstadoJuego& e) {
    e.distanciaAcumulada = 800;
    e.distanceAmountActual = 300;
  });
  makeResultsGame();
  restAt(-3.f);
  ASSERT_TRUE(stepToTheEndOfTheResults());
  EXPECT_EQ(ctrl->distanciaFinalText->text, "0 m");
  // The raw distance stays negative here; it is the text and the saved totals that must not go
  // below zero or shrink.
  EXPECT_EQ(ctrl->distanciaForQuest, -3);
  EXPECT_EQ(savedRecord().distanciaAcumulada, 800);
  EXPECT_EQ(savedRecord().distanceAmountActual, 300);
}

// --- the coins -------------------------------------------------------------------------

struct CoinCase {
  const char* name;
  std::int32_t coins;
  bool doubler;
  std::vector<std::string> counted; // the coins text, as it changes frame by frame
  // What the flight adds to the balance, with the doubler already applied.
  std::int32_t gained;
};

class CoinCountTest : public EndOfFlightFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinCountTest, CoinsOfTheFlightCountUpByTensAndTheDoublerDoublesThem) {
  const CoinCase& c = GetParam();
  save([&](EstadoJuego& e) {
    e.coinsActual = 1000;
    e.doubleCoins = c.doubler;
  });
  makeResultsGame();
  restAt(200.f, c.coins);
  std::vector<std::string> counted;
  std::vector<std::string> balance;
  for (int i = 0; i < 600 && !ctrl->buttonMain->activeSelf(); ++i) {
    engine->stepFrames(1);
    // Texts from before the end are skipped, so both lists begin with the first reading of the
    // results.
    if (!ctrl->gameEnded) {
      continue;
    }
    // The same bookkeeping serves both texts: the coins of the flight and the balance.
    for (auto [text, seen] : {std::pair{ctrl->monedasRecogidasText, &counted}, {ctrl->coinsActualText, &balance}}) {
      if (seen->empty() || seen->back() != text->text) {
        seen->push_back(text->text);
      }
    }
  }
  ASSERT_TRUE(ctrl->buttonMain->activeSelf());
  EXPECT_EQ(counted, c.counted);
  EXPECT_EQ(doublerBadge->activeSelf(), c.doubler);
  EXPECT_EQ(ctrl->monedasRecogidas, c.doubler ? 2 * c.coins : c.coins);
  EXPECT_EQ(ctrl->coinsActual, 1000 + c.gained);
  EXPECT_EQ(savedRecord().coinsActual, 1000 + c.gained);
  // The balance counts up by tens from the balance before the flight.
  ASSERT_FALSE(balance.empty());
  EXPECT_EQ(balance.front(), "1000");
  EXPECT_EQ(balance.back(), std::to_string(1000 + c.gained));
  // Bounds the number of different texts, so a count by ones would fail. For 25 coins it is 25 /
  // 10 + 2 = 4: 1000, 1010, 1020 and 1025.
  EXPECT_LE(balance.size(), static_cast<std::size_t>(c.gained / 10 + 2));
}

// With the doubler the count first reaches the 25 coins picked up and then goes to 50 in a single
// change, not by tens.
INSTANTIATE_TEST_SUITE_P(Flights, CoinCountTest,
                         ::testing::Values(CoinCase{"TwentyFive", 25, false, {"0", "10", "20", "25"}, 25},
                                           CoinCase{"TwentyFiveDoubled", 25, true, {"0", "10", "20", "25", "50"}, 50},
                                           CoinCase{"Thirty", 30, false, {"0", "10", "20", "30"}, 30},
                                           CoinCase{"None", 0, false, {"0"}, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- the best flight -------------------------------------------------------------------

struct RecordCase {
  const char* name;
  float best;
  bool record;
  const char* bestText;
};

class RecordTest : public EndOfFlightFixture, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, OnlyAFlightBeyondTheBestIsANewRecord) {
  const RecordCase& c = GetParam();
  save([&](EstadoJuego& e) { e.mejorVuelo = c.best; });
  makeResultsGame();
  restAt(500.f);
  ASSERT_TRUE(stepToTheEndOfTheResults());
  EXPECT_EQ(recordGlow->enabled(), c.record);
  EXPECT_EQ(ctrl->mejorVueloText->text, c.bestText);
  EXPECT_EQ(savedRecord().mejorVuelo, c.record ? 500.f : c.best);
}

// The comparison is strict and made on unrounded metres. 499.5 also reads as 500 m, so comparing
// rounded values would miss the first record, while an equal 500 leaves the glow off.
INSTANTIATE_TEST_SUITE_P(Flights, RecordTest,
                         ::testing::Values(RecordCase{"Beaten", 499.5f, true, "500 m"},
                                           RecordCase{"Equalled", 500.f, false, "500 m"},
                                           RecordCase{"Short", 612.f, false, "612 m"}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- the closing steps -----------------------------------------------------------------

TEST_F(EndOfFlight, TheButtonsAreRevealedOneByOneAFifthOfASecondApart) {
  makeResultsGame();
  restAt(5.f); // a short flight: the count-ups take a frame or two
  // Listed in the order in which they are expected to appear; the gaps are measured between
  // neighbours in this list.
  std::vector<eng::GameObject*> order{ctrl->buttonRanking, ctrl->buttonShop, ctrl->buttonPlay, ctrl->buttonMain};
  std::vector<double> revealedAt(order.size(), -1.0);
  for (int i = 0; i < 600; ++i) {
    engine->stepFrames(1);
    for (std::size_t b = 0; b < order.size(); ++b) {
      // -1 marks a button not seen yet, so the time kept is that of its first appearance.
      if (revealedAt[b] < 0.0 && order[b]->activeSelf()) {
        revealedAt[b] = engine->time().time;
      }
    }
  }
  for (std::size_t b = 1; b < order.size(); ++b) {
    ASSERT_GE(revealedAt[b], 0.0) << order[b]->name();
    EXPECT_NEAR(revealedAt[b] - revealedAt[b - 1], 0.2, 0.02) << order[b]->name();
  }
}

struct CounterCase {
  std::int32_t before;
  std::int32_t after;
  bool offer;
};

class GamesCounterTest : public EndOfFlightFixture, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(GamesCounterTest, EveryFifthFinishedFlightOffersTheVideoAndStartsCountingAgain) {
  makeResultsGame();
  // Set on the live state once the game has been made, as the number of flights finished before
  // this one.
  estado->gamesCounter = GetParam().before;
  restAt(50.f);
  ASSERT_TRUE(stepToTheEndOfTheResults());
  EXPECT_EQ(estado->gamesCounter, GetParam().after);
  EXPECT_EQ(postsOf("countReached"), GetParam().offer ? 1 : 0);
}

// A count of 4 makes this flight the fifth: the offer is posted and the counter goes back to 0
// instead of showing 5.
INSTANTIATE_TEST_SUITE_P(Games, GamesCounterTest,
                         ::testing::Values(CounterCase{0, 1, false}, CounterCase{3, 4, false},
                                           CounterCase{4, 0, true}));

struct GiftCase {
  const char* name;
  std::int32_t thirdSlot;
  bool flagBefore;
  bool introduced;
  bool flagAfter;
};

class FirstGiftTest : public EndOfFlightFixture, public ::testing::WithParamInterface<GiftCase> {};

// The panel needs two things: quest 3 in the third slot and the flag still down. The dancing chick
// gives way to the panel, so exactly one of the two is showing at the end.
TEST_P(FirstGiftTest, TheFirstGiftIsIntroducedWhileTheThirdSlotHoldsQuestThree) {
  const GiftCase& c = GetParam();
  save([&](EstadoJuego& e) { e.firstTimePresent = c.flagBefore; });
  makeResultsGame();
  quests->currentQuestPoint3 = c.thirdSlot;
  restAt(50.f);
  ASSERT_TRUE(stepToTheEndOfTheResults());
  EXPECT_EQ(ctrl->panelFirstTimePresent->activeSelf(), c.introduced);
  EXPECT_EQ(ctrl->pollitoBailon->activeSelf(), !c.introduced);
  EXPECT_EQ(estado->firstTimePresent, c.flagAfter);
  EXPECT_EQ(savedRecord().firstTimePresent, c.flagAfter);
}

// Showing the panel does not raise the flag, so in the first row it is still down afterwards. In
// the second row the slot has moved on to 4, which raises the flag without showing the panel.
INSTANTIATE_TEST_SUITE_P(Slots, FirstGiftTest,
                         ::testing::Values(GiftCase{"QuestThreeStillThere", 3, false, true, false},
                                           GiftCase{"QuestThreeDone", 4, false, false, true},
                                           GiftCase{"AlreadyIntroduced", 3, true, false, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- the surprise egg ------------------------------------------------------------------

TEST_F(EndOfFlight, TwoSurpriseEggsInOneFlightOpenThePrizePanelOnce) {
  makeResultsGame();
  ctrl->huevoSorpresaRecogido();
  ctrl->huevoSorpresaRecogido();
  EXPECT_TRUE(ctrl->huevoSorpresa->activeSelf());
  restAt(80.f);
  engine->stepSeconds(1.6f);
  ASSERT_TRUE(ctrl->gameEnded);
  EXPECT_TRUE(ctrl->panelHuevoSorpresa->activeSelf());
  EXPECT_FALSE(ctrl->pollitoBailon->activeSelf());
  // The flag is used up when the panel opens, so the second egg leaves no further prize waiting.
  EXPECT_FALSE(ctrl->gotHuevoSorpresa);
  EXPECT_FALSE(ctrl->huevoSorpresa->activeSelf());
}

TEST_F(EndOfFlight, ClosingTheEggPanelBringsTheChickBackAndRereadsTheEggs) {
  // With the doubler already introduced, closing the egg panel does not open that guide in place
  // of the chick.
  save([](EstadoJuego& e) { e.firstTimeDoubler = true; });
  makeResultsGame();
  ctrl->panelHuevoSorpresa->setActive(true);
  ctrl->pollitoBailon->setActive(false);
  // Changes the stored state behind the controller, which keeps its own count in huevosActual and
  // has to read it again on closing.
  estado->huevosActual = 444; // the prize panel paid its eggs
  ctrl->finHuevoSorpresa();
  EXPECT_FALSE(ctrl->panelHuevoSorpresa->activeSelf());
  EXPECT_TRUE(ctrl->pollitoBailon->activeSelf());
  EXPECT_EQ(ctrl->huevosActual, 444);
  EXPECT_EQ(engine->service<Analytics>().count("Huevo Abierto"), 1);
  EXPECT_FALSE(ctrl->firstDoubler->activeSelf());
  EXPECT_NE(dance->currentState(), "PollitoLevelUp") << "no level-up in this flight";
}

TEST_F(EndOfFlight, AfterALevelUpTheChickDancesAgainWhenTheEggPanelCloses) {
  save([](EstadoJuego& e) { e.firstTimeDoubler = true; });
  makeResultsGame();
  ctrl->leveledUp = true;
  // Starts from the plain dance, so the level-up state seen afterwards can only have come from
  // closing the egg panel.
  dance->play("Baila");
  ctrl->finHuevoSorpresa();
  EXPECT_EQ(dance->currentState(), "PollitoLevelUp");
}

TEST_F(EndOfFlight, TheFirstEggIntroducesTheDoublerUntilItsGuideIsClosed) {
  makeResultsGame();
  ASSERT_FALSE(estado->firstTimeDoubler);
  ctrl->finHuevoSorpresa();
  EXPECT_TRUE(ctrl->firstDoubler->activeSelf());
  EXPECT_FALSE(ctrl->pollitoBailon->activeSelf());
  // Closing the guide brings the chick back, and by then the introduction must be in the save
  // file, not just in memory.
  ctrl->finDeFirstDoubler();
  EXPECT_FALSE(ctrl->firstDoubler->activeSelf());
  EXPECT_TRUE(ctrl->pollitoBailon->activeSelf());
  EXPECT_TRUE(savedRecord().firstTimeDoubler);
}

struct AdvertCase {
  const char* name;
  bool ready;
  bool giftIntroduced;
  std::int32_t gamesCounter;
  bool shown;
};

class EggAdvertTest : public EndOfFlightFixture, public ::testing::WithParamInterface<AdvertCase> {};

// Three conditions must hold together: an advert is ready, the first gift has been introduced, and
// the games counter is not 0. Otherwise the message is logged and no advert is shown.
TEST_P(EggAdvertTest, TheInterstitialFollowsTheEggOnlyAfterTheFirstGiftAndBetweenOffers) {
  const AdvertCase& c = GetParam();
  save([&](EstadoJuego& e) {
    e.firstTimePresent = c.giftIntroduced;
    e.firstTimeDoubler = true;
  });
  makeResultsGame();
  auto& ads = engine->service<Advertising>();
  scriptAdverts(ads, c.ready);
  estado->gamesCounter = c.gamesCounter;
  // Messages logged while the game was being made must not be taken for the answer of this call.
  eng::log::clear();
  ctrl->finHuevoSorpresa();
  EXPECT_EQ(ads.shown().size(), c.shown ? 1u : 0u);
  EXPECT_EQ(eng::log::contains(kAdNotReady), !c.shown);
}

// A counter of 0 is what the fifth flight leaves after its video offer, so the interstitial is
// held back there; the last two rows fail on the gift and on readiness.
INSTANTIATE_TEST_SUITE_P(Conditions, EggAdvertTest,
                         ::testing::Values(AdvertCase{"FirstGame", true, true, 1, true},
                                           AdvertCase{"FourthGame", true, true, 4, true},
                                           AdvertCase{"RightAfterTheOffer", true, true, 0, false},
                                           AdvertCase{"BeforeTheFirstGift", true, false, 2, false},
                                           AdvertCase{"NoneReady", false, true, 2, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- the tracking step -----------------------------------------------------------------

TEST_F(FlightTracking, TheDistanceShowsOnceTheChickenIsPastTheStartMarker) {
  makeResultsGame();
  ctrl->jugando = true;
  // Off the ground, so that a rest cannot end the flight while the test moves the chicken about by
  // hand.
  pollo->enSuelo = false;
  rigid->setVelocity({2.f, 0.f}); // never at rest
  engine->stepFrames(3);
  EXPECT_EQ(ctrl->textDistancia->text, "0 m") << "still behind the marker";
  EXPECT_FALSE(ctrl->volando);
  ctrl->chicken->transform().setPosition({ctrl->inicioMedicion + 1234.6f, 3.f});
  engine->stepFrames(3);
  EXPECT_TRUE(ctrl->volando);
  EXPECT_EQ(ctrl->textDistancia->text, "1235 m");
  // Bounced back to just past the marker, it goes on showing where it is; behind it, no metres.
  ctrl->chicken->transform().setPosition({ctrl->inicioMedicion + 2.4f, 3.f});
  engine->stepFrames(3);
  EXPECT_EQ(ctrl->textDistancia->text, "2 m");
  ctrl->chicken->transform().setPosition({ctrl->inicioMedicion - 2.5f, 3.f});
  rigid->setVelocity({0.f, 0.f});
  engine->stepFrames(3);
  EXPECT_EQ(ctrl->textDistancia->text, "0 m");
}

TEST_F(FlightTracking, TheCloudsDriftWithTheChicken) {
  makeResultsGame();
  rigid->setVelocity({12.f, 0.f});
  engine->stepFrames(3);
  EXPECT_FLOAT_EQ(ctrl->nubesSpeed, 0.13f);
}

TEST_F(FlightTracking, TheCameraOpensUpHighAndClosesBackLow) {
  makeResultsGame();
  const float start = ctrl->startingSize;
  ASSERT_EQ(start, 6.f);
  ctrl->jugando = true;
  pollo->enSuelo = false;
  rigid->setVelocity({20.f, 0.f});
  // Height is what opens the camera: 8 up here, and 0.5 further down for closing it again.
  ctrl->chicken->transform().setPosition({ctrl->inicioMedicion + 10.f, 8.f});
  engine->stepSeconds(3.f);
  // 0.05 a step while it is at most 1.3 over the start, then it holds.
  EXPECT_GT(camera->orthographicSize, start + 1.3f);
  // A step may still be taken at exactly 1.3 over the start, hence one more 0.05: from 6 the
  // camera may reach 7.35.
  EXPECT_LE(camera->orthographicSize, start + 1.35f + 1e-4f);
  EXPECT_TRUE(ctrl->zoomOut);
  ctrl->chicken->transform().setPosition({ctrl->inicioMedicion + 80.f, 0.5f});
  engine->stepSeconds(3.f);
  // Closing goes in steps as well, so the size may come to rest up to one step of 0.05 away from
  // where it began.
  EXPECT_NEAR(camera->orthographicSize, start, 0.051f);
  EXPECT_FALSE(ctrl->zoomOut);
}

TEST_F(FlightTracking, AtTheReactorTheCameraOpensFurtherEvenAfterTheFlight) {
  makeResultsGame();
  const float start = ctrl->startingSize;
  ctrl->finalReached = true;
  ctrl->chicken->transform().setPosition({ctrl->inicioMedicion + 10.f, 0.f}); // low: no flight zoom
  engine->stepSeconds(3.f);
  EXPECT_GT(camera->orthographicSize, start + 2.5f);
  // The same pattern with a wider limit: from 6 the camera passes 8.5 and stops within one step of
  // it, at 8.55 at most.
  EXPECT_LE(camera->orthographicSize, start + 2.55f + 1e-4f);
  EXPECT_FALSE(ctrl->gameEnded) << "no stop test at the reactor";
}

} // namespace
} // namespace game::testing
