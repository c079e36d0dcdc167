// The advertising service and the game's own house adverts: what is ready when, how an advert
// ends and what the listeners are told, across scene loads.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Widget.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/Advertising.h"
#include "game/services/HouseAdverts.h"
#include "tests/game/services/ScriptedAdverts.h"

namespace game::testing {
namespace {

// Writes down every call the service makes on a listener, in order.
class RecordingListener : public AdvertisingListener {
public:
  // Each entry is the event, the placement or message and, for a finish, the result, joined by
  // spaces, so a single vector comparison checks order, count and content together.
  std::vector<std::string> calls;
  void onAdvertReady(std::string_view p) override { calls.push_back("ready " + std::string(p)); }
  void onAdvertError(std::string_view m) override { calls.push_back("error " + std::string(m)); }
  void onAdvertStart(std::string_view p) override { calls.push_back("start " + std::string(p)); }
  void onAdvertFinish(std::string_view p, ShowResult r) override {
    calls.push_back("finish " + std::string(p) + " " + std::string(toString(r)));
  }
};

class HouseAdvertsTest : public ::testing::Test {
protected:
  // The back end goes in before initialize(), and only then does the listener join. setBackend()
  // takes ownership of the house adverts, so the raw pointer is fetched before the move and is
  // good only while this back end stays installed.
  HouseAdvertsTest() {
    eng::log::setQuiet(true);
    engine.platform().setAssetsDir(VORTELAN_ASSETS_DIR);
    auto owned = std::make_unique<HouseAdverts>(engine, HouseAdverts::Timing{.interstitialGapSeconds = 120.f});
    house = owned.get();
    ads.setBackend(std::move(owned));
    ads.initialize("1234567", true);
    ads.addListener(&listener);
  }
  // The service lives in the engine, which is destroyed after the listener because members go in
  // reverse order. Leaving here keeps the service from holding a pointer to a destroyed listener.
  ~HouseAdvertsTest() override { ads.removeListener(&listener); }

  [[nodiscard]] bool advertShown() const {
    const eng::GameObject* v = engine.find("AnuncioCasa");
    return v != nullptr && v->activeInHierarchy();
  }
  // Presses at the middle of the button, with a frame after the press and another after the
  // release so the two reach the interface in separate frames. A failed ASSERT leaves only this
  // helper, and the test that called it goes on.
  void pressClose() {
    eng::GameObject* close = engine.find("CerrarAnuncio");
    ASSERT_NE(close, nullptr) << "no close button shown";
    const eng::Vec2 at = eng::Widget::referenceRectOf(*close).center();
    engine.input().pointerDown(at);
    engine.stepFrames(1);
    engine.input().pointerUp(at);
    engine.stepFrames(1);
  }

  // Must stay the first member: ads is initialised from it, and the fixture's destructor still
  // needs the service.
  eng::Engine engine{3};
  Advertising& ads = engine.service<Advertising>();
  HouseAdverts* house = nullptr;
  RecordingListener listener;
};

TEST_F(HouseAdvertsTest, AnAdvertLeftToItsEndFinishesAndClosesItself) {
  ASSERT_TRUE(ads.isReady("rewardedVideo"));
  ASSERT_TRUE(ads.show("rewardedVideo"));
  engine.stepFrames(1);
  EXPECT_TRUE(advertShown());
  EXPECT_FALSE(ads.isReady("rewardedVideo")) << "one advert at a time";
  // With the frame above this is just over 4.9 seconds, and the 0.2 that follow pass 5.1, so the
  // advert's length is pinned at about five seconds.
  engine.stepSeconds(4.9f);
  EXPECT_TRUE(advertShown());
  engine.stepSeconds(0.2f);
  EXPECT_FALSE(advertShown());
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo finished"}));
  EXPECT_EQ(ads.history().back().result, ShowResult::Finished);
  EXPECT_TRUE(ads.isReady("rewardedVideo")) << "the rewarded placements are always ready";
}

TEST_F(HouseAdvertsTest, ItCanBeClosedOnlyAfterAMomentAndIsThenSkipped) {
  ASSERT_TRUE(ads.show("missionSkip"));
  engine.stepSeconds(1.f);
  EXPECT_FALSE(engine.find("CerrarAnuncio")) << "no way out yet";
  // Closing through the back end at one second is refused just as the missing button suggests: the
  // advert stays up and no finish is reported.
  house->close(ads);
  EXPECT_TRUE(house->showing());
  // That makes about 2.1 seconds in all, by which time the button has to exist for pressClose() to
  // find it.
  engine.stepSeconds(1.1f);
  pressClose();
  engine.stepFrames(1);
  EXPECT_FALSE(advertShown());
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"start missionSkip", "finish missionSkip skipped"}));
}

TEST_F(HouseAdvertsTest, InterstitialsComeAtMostOnceEveryGapEvenWhileTheGameIsPaused) {
  ASSERT_TRUE(ads.isReady());
  ASSERT_TRUE(ads.show());
  engine.time().timeScale = 0.f; // the pause interstitial plays over a frozen game
  engine.stepSeconds(6.f);
  EXPECT_FALSE(advertShown()) << "it played to its end in paused time";
  EXPECT_FALSE(ads.isReady());
  EXPECT_FALSE(ads.show());
  EXPECT_TRUE(ads.isReady("rewardedVideo")) << "the cap is the interstitials' own";
  engine.time().timeScale = 1.f;
  // The gap counts from the start of the advert and includes paused time: 6 + 113 = 119 seconds is
  // still short of the fixture's 120, and two more make 121. Counted from the advert's end it
  // would not be over yet.
  engine.stepSeconds(113.f);
  EXPECT_FALSE(ads.isReady());
  engine.stepSeconds(2.f);
  EXPECT_TRUE(ads.isReady());
  // The refused show() above leaves no entry, so the list holds the one advert that really
  // started.
  EXPECT_EQ(ads.shown(), std::vector<std::string>{""});
}

TEST_F(HouseAdvertsTest, ASceneLoadDuringAnAdvertEndsItAsFailed) {
  // An empty scene is enough, since it is the load itself that must end the advert.
  engine.scenes().registerScene("Otra", [](eng::Engine&) {});
  ASSERT_TRUE(ads.show("rewardedVideo"));
  engine.stepFrames(1);
  ASSERT_TRUE(engine.scenes().loadScene("Otra"));
  engine.stepFrames(3);
  EXPECT_FALSE(house->showing());
  ASSERT_EQ(listener.calls.size(), 3u);
  // rfind with position 0 is a starts-with test, so the wording of the error stays free while its
  // place between start and finish is fixed.
  EXPECT_EQ(listener.calls[1].rfind("error ", 0), 0u);
  EXPECT_EQ(listener.calls[2], "finish rewardedVideo failed");
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
}

TEST(AdvertisingTest, ListenersAreToldOnceEachAndMayLeaveWhileBeingTold) {
  eng::Engine engine;
  auto& ads = engine.service<Advertising>();
  EXPECT_FALSE(ads.isReady("rewardedVideo")) << "no back end chosen: none";
  ScriptedAdverts& scripted = scriptAdverts(ads);
  EXPECT_FALSE(ads.isReady("rewardedVideo")) << "not before it is initialised";
  ads.initialize("1", false);
  RecordingListener first;
  RecordingListener second;
  ads.addListener(&first);
  // Adding the same listener again changes nothing; a duplicate entry would double every line in
  // first.calls.
  ads.addListener(&first);
  ads.addListener(&second);
  EXPECT_EQ(ads.listenerCount(), 2u);
  ASSERT_TRUE(ads.show("rewardedVideo"));
  // The second listener leaves between start and finish, so it must hear the first and not the
  // other.
  ads.removeListener(&second);
  scripted.finish(ads, ShowResult::Skipped);
  EXPECT_EQ(first.calls, (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo skipped"}));
  EXPECT_EQ(second.calls, std::vector<std::string>{"start rewardedVideo"});
  // A null back end puts the service back to having no adverts, and it also ends the life of
  // scripted, which must not be used after this.
  ads.setBackend(nullptr);
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
}

// What the house adverts promote follows what the player has not got yet.
TEST(HouseAdvertPromotions, AStretchNotReachedAHelmetNotOwnedAndTheReactorInTurn) {
  EstadoJuego estado;
  // The best flight picks the stretch: 1500 leads to the snow picture, 0 to the beach one and
  // 12000 leaves none to offer.
  estado.mejorVuelo = 1500.f;
  EXPECT_STREQ(HouseAdverts::promotionFor(&estado, 0).picture, "world/snow/snowman");
  estado.mejorVuelo = 0.f;
  // Turn 3 offers a stretch again as turn 0 does, because the three kinds of promotion go round.
  EXPECT_STREQ(HouseAdverts::promotionFor(&estado, 3).picture, "world/beach/palm");
  estado.mejorVuelo = 12000.f;
  EXPECT_STREQ(HouseAdverts::promotionFor(&estado, 0).picture, "world/lab/reactor") << "every stretch reached";
  // With the first flag set the helmet turn moves on to the next one not owned. Once the loop
  // below sets the others, that turn falls back to the reactor.
  estado.gotCasco1 = true;
  EXPECT_STREQ(HouseAdverts::promotionFor(&estado, 1).picture, "chicken/helmet_rugby");
  for (bool* got : {&estado.gotCasco2, &estado.gotCasco3, &estado.gotCasco4, &estado.gotCasco5, &estado.gotCasco6,
                    &estado.gotCasco7}) {
    *got = true;
  }
  EXPECT_STREQ(HouseAdverts::promotionFor(&estado, 1).picture, "world/lab/reactor") << "every helmet owned";
  EXPECT_STREQ(HouseAdverts::promotionFor(&estado, 2).picture, "world/lab/reactor");
}

// The adverts name the metre each stretch starts at: it must be where the world puts it.
TEST(HouseAdvertPromotions, TheStretchesStartWhereTheWorldFilesSay) {
  std::map<std::string, double> from;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VORTELAN_ASSETS_DIR) + "/world")) {
    if (entry.path().extension() != ".json") {
      continue;
    }
    std::ifstream in(entry.path());
    // Exceptions are off, so a file that does not parse gives a discarded value, which is no
    // object and is passed over.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("stretch")) {
      from[j["stretch"]["name"].get<std::string>()] = j["stretch"]["from"].get<double>();
    }
  }
  for (const HouseAdverts::Stretch& s : HouseAdverts::kStretches) {
    // Has to come before the lookups with [], which would insert a missing name at zero and upset
    // the size check at the end.
    ASSERT_TRUE(from.contains(s.name)) << s.name;
    EXPECT_EQ(from[s.name], s.from) << s.name;
    // The English text must hold the whole number of metres followed by " m"; a stretch from 1500,
    // say, needs "1500 m" in it.
    EXPECT_NE(std::string(s.promotion.textEn).find(std::to_string(static_cast<int>(s.from)) + " m"), std::string::npos)
        << s.name;
  }
  EXPECT_EQ(from.size(), HouseAdverts::kStretches.size() + 1) << "every stretch but the farm, where the game starts";
}

} // namespace
} // namespace game::testing
