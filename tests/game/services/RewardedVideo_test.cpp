// The rewarded video offered every fifth flight, in the real "GameScene": what the player sees
// and what the developer log says for each way an advert can go, and that nothing is paid.
#include <vector>

#include "game/quests/EstadoQuest.h"
#include "game/services/Advertising.h"
#include "game/services/RewardedVideo.h"
#include "tests/game/scenes/GameSceneRun.h"
#include "tests/game/services/ScriptedAdverts.h"

namespace game::scenes_test {
namespace {

class RewardedVideoRun : public GameSceneRun {
protected:
  Advertising& ads() { return engine().service<Advertising>(); }
  void offer() { engine().hub().post("countReached", &ctrl()); }
  [[nodiscard]] int logged(std::string_view text) const {
    int n = 0;
    for (const auto& line : eng::log::lines()) {
      n += line.text == text ? 1 : 0;
    }
    return n;
  }
  // Both save files as they are on disk.
  std::vector<std::vector<std::uint8_t>> saves() {
    return {TempDir::bytesOf(dir.file("datos.dat")), TempDir::bytesOf(dir.file("quest.dat"))};
  }
};

TEST_F(RewardedVideoRun, WithNoAdvertReadyTheOfferOnlyWritesTheLogLine) {
  start();
  ads().setBackend(std::make_unique<NoAdverts>());
  toTheCannon();
  eng::log::clear();
  offer();
  EXPECT_EQ(logged(RewardedVideo::kNotReady), 1);
  EXPECT_EQ(std::string(RewardedVideo::kNotReady),
            "Rewarded video is not ready at the moment! Please try again later!");
  EXPECT_TRUE(ads().history().empty());
  engine().stepFrames(10);
  EXPECT_EQ(logged(RewardedVideo::kNotReady), 1) << "no later attempt";
  // Play goes on: the cannon still takes its taps.
  tapAt(kOpenSky);
  EXPECT_TRUE(ctrl().anguloFijado);
}

TEST_F(RewardedVideoRun, AFailedAdvertWritesTheWarningOnceAfterAnyNumberOfReloads) {
  start();
  auto& scripted = testing::scriptAdverts(ads());
  for (int reload = 0; reload < 3; ++reload) {
    ctrl().cargaJuego();
    waitForGameScene();
  }
  // The offer and the missions' skip advert, each once, however many loads.
  EXPECT_EQ(ads().listenerCount(), 2u) << "one RewardedVideo and one missionSkip listening, however many loads";
  eng::log::clear();
  offer();
  ASSERT_EQ(ads().shown(), std::vector<std::string>{"rewardedVideo"});
  scripted.finish(ads(), ShowResult::Failed);
  // Each listener writes it once: the offer, and the skip advert, which hears every advert.
  EXPECT_EQ(logged(RewardedVideo::kFailed), 2);
  EXPECT_EQ(std::string(RewardedVideo::kFailed), "The ad did not finish due to an error.");
  const auto warnings = std::ranges::count_if(eng::log::lines(), [](const eng::log::Line& l) {
    return l.level == eng::log::Level::Warning && l.text == RewardedVideo::kFailed;
  });
  EXPECT_EQ(warnings, 2);
}

TEST_F(RewardedVideoRun, AHouseAdvertWatchedOrSkippedPaysNothing) {
  struct Case {
    const char* name;
    bool skip;
    ShowResult result;
  };
  for (const Case c : {Case{"watched", false, ShowResult::Finished}, Case{"skipped", true, ShowResult::Skipped}}) {
    SCOPED_TRACE(c.name);
    start();
    toTheCannon();
    estado().coinsActual = 321;
    estado().huevosActual = 45;
    estado().Guardar();
    const auto before = saves();
    const auto quest = EstadoQuest::estadoQuest->currentQuestPoint1;
    eng::log::clear();
    offer();
    ASSERT_TRUE(shown(engine().find("AnuncioCasa")));
    if (c.skip) {
      ASSERT_TRUE(stepUntil([&] { return shown(engine().find("CerrarAnuncio")); }, 60 * 3));
      tap("CerrarAnuncio");
    } else {
      engine().stepSeconds(5.5f);
    }
    EXPECT_FALSE(shown(engine().find("AnuncioCasa")));
    ASSERT_EQ(ads().history().size(), 1u);
    EXPECT_EQ(ads().history()[0].result, c.result);
    EXPECT_EQ(logged(RewardedVideo::kFailed), 0);
    EXPECT_EQ(estado().coinsActual, 321);
    EXPECT_EQ(estado().huevosActual, 45);
    EXPECT_EQ(EstadoQuest::estadoQuest->currentQuestPoint1, quest);
    EXPECT_EQ(saves(), before) << "neither save file is touched";
    stop();
  }
}

} // namespace
} // namespace game::scenes_test
