#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

// What the command line asks for. Every run mode reads its flags from here.
struct Options {
  enum class Mode { Window, Headless, Screenshot, SaveShow, SaveSet, ExportSounds, Help };
  Mode mode = Mode::Window;

  int frames = -1;        // --frames N (-1: the mode's default)
  std::uint64_t seed = 1; // --seed S
  bool seedGiven = false;
  std::string dataDir;                      // --data-dir DIR (empty: the platform's folder)
  std::vector<std::string> saveAssignments; // save set NAME=VALUE ...
  std::string scene;                        // --scene NAME (a test scene instead of the game)
  std::optional<float> at;                  // --at X: the showcase flight is carried to x X of the world
  std::string screenshotFile;               // --screenshot FILE.png
  int width = 1280;                         // --size WxH
  int height = 720;
  bool demo = false;     // --demo: one autoplayed flight, for machines with no display
  int autoplayGames = 0; // --autoplay N
  // --skill casual|perfect: how the bot taps. A casual player taps late by a human reaction
  // time; the perfect one on the very frame.
  enum class Skill { Casual, Perfect };
  Skill skill = Skill::Casual;
  bool shop = true;       // --no-shop: the bot buys nothing between games
  bool json = false;      // --json
  std::string recordFile; // --record FILE
  std::string replayFile; // --replay FILE
  std::string exportDir;  // --export-sounds DIR
};

struct ParseResult {
  std::optional<Options> options;
  std::string error; // set when options is empty
};

// Reads the arguments (without the program name). A wrong flag gives an error text.
[[nodiscard]] ParseResult parseOptions(const std::vector<std::string>& args);
void printUsage(std::ostream& out);

} // namespace app
