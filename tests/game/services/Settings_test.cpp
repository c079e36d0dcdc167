/*
 * Checks that the shipped settings load with the values the game counts on and that spoiled ones
 * are refused with a message saying where the trouble is. loadSettings() reads a file and
 * parseSettings() takes text with a name to use in messages; both return either settings or an
 * error. The refusal cases start from the shipped file and break one entry each, so the error can
 * only be about that entry.
 */
#include <fstream>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/services/Settings.h"

namespace {

const std::string kShipped = std::string(VORTELAN_ASSETS_DIR) + "/settings.json";

TEST(SettingsTest, ShippedFileLoads) {
  const auto r = game::loadSettings(kShipped);
  // Stops the test when nothing was loaded, because the lines below read through r.settings.
  ASSERT_TRUE(r.settings) << r.error;
  EXPECT_FALSE(r.settings->adsGameId.empty());
  EXPECT_EQ(r.settings->rewardedPlacement, "rewardedVideo");
  EXPECT_EQ(r.settings->skipPlacement, "missionSkip");
  EXPECT_EQ(r.settings->adsBackend, "house");
  EXPECT_EQ(r.settings->interstitialGapSeconds, 180.f);
  // Position 0 makes this a starts-with check on the scheme; the rest of the address is left free.
  EXPECT_EQ(r.settings->storePageUrl.rfind("https://", 0), 0u);
  EXPECT_EQ(r.settings->leaderboardId, "leaderboard_best_flyers");
  EXPECT_EQ(r.settings->leaderboardBackend, "local");
  EXPECT_EQ(r.settings->socialBackend, "local");
  EXPECT_TRUE(r.settings->analyticsEnabled);
  EXPECT_GT(r.settings->signInSeconds, 0.f);
}

TEST(SettingsTest, BrokenFilesAreRefusedNamingTheEntry) {
  // spoil breaks one entry of a good document, and mentions is the part of the error that must
  // name that entry.
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* mentions;
  };
  // Most messages are matched by a fragment only. When a whole section is not an object, as with
  // social set to 3, the error names an entry inside it as missing. An analytics limit must be
  // whole as well as large enough, so 2048.5 is refused and so is 10.
  const Case cases[] = {
      {"missing id", [](auto& j) { j["ads"].erase("gameId"); }, "'ads.gameId' is missing"},
      {"empty id", [](auto& j) { j["ads"]["gameId"] = ""; }, "'ads.gameId' must be a non-empty string"},
      {"flag as text", [](auto& j) { j["ads"]["testMode"] = "yes"; }, "'ads.testMode' must be true or false"},
      {"store not web", [](auto& j) { j["store"]["pageUrl"] = "file:///etc/passwd"; }, "'store.pageUrl' must be a web"},
      {"section not object", [](auto& j) { j["social"] = 3; }, "'social.shareUrl' is missing"},
      {"unknown advert back end", [](auto& j) { j["ads"]["backend"] = "network"; },
       R"('ads.backend' must be "house" or "none")"},
      {"gap below zero", [](auto& j) { j["ads"]["interstitialGapSeconds"] = -5; },
       "'ads.interstitialGapSeconds' must be a number of seconds"},
      {"gap as text", [](auto& j) { j["ads"]["interstitialGapSeconds"] = "3 min"; },
       "'ads.interstitialGapSeconds' must be a number of seconds"},
      {"font not text", [](auto& j) { j["fontPath"] = 1; }, "'fontPath' must be a string"},
      {"unknown leaderboard back end", [](auto& j) { j["leaderboard"]["backend"] = "cloud"; },
       R"('leaderboard.backend' must be "local" or "none")"},
      {"unknown social back end", [](auto& j) { j["social"]["backend"] = "web"; },
       R"('social.backend' must be "local" or "none")"},
      {"analytics switch as text", [](auto& j) { j["analytics"]["enabled"] = "off"; },
       "'analytics.enabled' must be true or false"},
      {"analytics limit too small", [](auto& j) { j["analytics"]["maxBytes"] = 10; },
       "'analytics.maxBytes' must be a whole number of bytes"},
      {"analytics limit not whole", [](auto& j) { j["analytics"]["maxBytes"] = 2048.5; },
       "'analytics.maxBytes' must be a whole number of bytes"},
      {"sign-in time below zero", [](auto& j) { j["leaderboard"]["signInSeconds"] = -1; },
       "'leaderboard.signInSeconds' must be a number of seconds"},
  };
  std::ifstream in(kShipped);
  const nlohmann::json good = nlohmann::json::parse(in);
  for (const Case& c : cases) {
    // A fresh copy for each case, so that one spoiled entry does not carry over and hide the next.
    nlohmann::json j = good;
    c.spoil(j);
    const auto r = game::parseSettings(j.dump(), "settings.json");
    EXPECT_FALSE(r.settings) << c.what;
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << c.what << ": " << r.error;
    // The name passed to parseSettings() must open the message.
    EXPECT_EQ(r.error.rfind("settings.json: ", 0), 0u) << r.error;
  }
}

TEST(SettingsTest, NestingBeyondAnyOfOursIsRefusedNamingTheFile) {
  std::ifstream in(kShipped);
  std::string text = nlohmann::json::parse(in).dump();
  // dump() without arguments writes compact text, so the last character is the closing brace of
  // the outer object.
  text.pop_back(); // the closing brace: one more entry goes in, nested 60,000 deep
  // The brackets balance and the brace is put back, so the text is well-formed JSON and depth
  // alone is the reason for refusing it.
  text += R"(, "x": )" + std::string(60000, '[') + std::string(60000, ']') + "}";
  const auto r = game::parseSettings(text, "settings.json");
  EXPECT_FALSE(r.settings);
  EXPECT_EQ(r.error, "settings.json: nested more than 32 levels deep");
}

TEST(SettingsTest, NotJsonOrMissingFile) {
  EXPECT_NE(game::parseSettings("{ \"ads\": ", "s.json").error.find("not valid JSON"), std::string::npos);
  // An array is valid JSON, so this gets past the parser and is refused for its shape, with a
  // different message from the cut-off text above.
  EXPECT_NE(game::parseSettings("[1]", "s.json").error.find("one JSON object"), std::string::npos);
  EXPECT_NE(game::loadSettings("/nonexistent/settings.json").error.find("cannot be read"), std::string::npos);
}

} // namespace
