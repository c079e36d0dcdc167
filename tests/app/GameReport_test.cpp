// The bot's report: the JSON line shows the same game as the table, to more decimals.
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameReport.h"

namespace {

TEST(GameReportTest, TheJsonLineRoundsAnglePowerAndSecondsToDecimalsNotToMultiples) {
  struct Case {
    float angle;
    float power;
    double gameSeconds;
    double flightSeconds;
    double angleOut; // two decimals
    double powerOut;
    double gameOut; // three decimals
    double flightOut;
  };
  // In the third row the power 0.005001 lies just over half a hundredth and gives 0.01, while the
  // angle 0.004 drops to 0.0. Likewise 0.0005001 s gives 0.001 and 0.0004 s gives 0.0. The values
  // stay off exact halves, so the treatment of ties does not matter.
  const Case cases[] = {
      // The game whose table showed 23.0 and 32.4 s, and whose line showed 24.0 and 33.0.
      {23.04f, 0.8731f, 32.41666, 17.0004, 23.04, 0.87, 32.417, 17.0},
      {45.f, 1.f, 60.0, 0.0, 45.0, 1.0, 60.0, 0.0},
      {0.004f, 0.005001f, 0.0004, 0.0005001, 0.0, 0.01, 0.0, 0.001},
      {-12.346f, 0.25f, 1234.5678, 9.9996, -12.35, 0.25, 1234.568, 10.0},
      {89.999f, 0.999f, 3600.0001, 2.5, 90.0, 1.0, 3600.0, 2.5},
  };
  for (const Case& c : cases) {
    app::GameReport r;
    r.angle = c.angle;
    r.power = c.power;
    r.gameSeconds = c.gameSeconds;
    r.flightSeconds = c.flightSeconds;
    const std::string line = app::toJsonLine(r);
    SCOPED_TRACE(line);
    // Parsing the line back compares numbers, not their spelling.
    const nlohmann::json j = nlohmann::json::parse(line);
    // The tolerance is a few units in the last place of a double. The float 23.04f widened to
    // double is about 23.0400009 and would fail, so the rounding has to be done in double.
    EXPECT_DOUBLE_EQ(j["angle"].get<double>(), c.angleOut);
    EXPECT_DOUBLE_EQ(j["power"].get<double>(), c.powerOut);
    EXPECT_DOUBLE_EQ(j["gameSeconds"].get<double>(), c.gameOut);
    EXPECT_DOUBLE_EQ(j["flightSeconds"].get<double>(), c.flightOut);
  }
}

TEST(GameReportTest, TheTableAndTheJsonLineShowTheSameAngleAndSeconds) {
  app::GameReport r;
  r.flight = 1;
  r.ended = true;
  r.angle = 23.04f;
  r.gameSeconds = 32.41666;
  std::ostringstream table;
  app::printTableRow(table, r);
  // The spaces on both sides make this the whole cell: "23.04" would not match.
  EXPECT_NE(table.str().find(" 23.0 "), std::string::npos) << table.str();
  EXPECT_NE(table.str().find(" 32.4 "), std::string::npos) << table.str();
  const std::string line = app::toJsonLine(r);
  EXPECT_NE(line.find(R"("angle":23.04)"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("gameSeconds":32.417)"), std::string::npos) << line;
}

} // namespace
