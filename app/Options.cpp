/*
 * Turns the argument list into one Options value in a single pass from left to right, and stops at
 * the first bad argument with a message. Flags write straight into the options, so a repeated flag
 * keeps its last value and some modes depend on the order. Clashing flags are looked for after the
 * loop, when all have been read.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdio>

namespace app {

namespace {
// Succeeds only if from_chars uses up the whole text: "12x" stops at the x and fails, as do an
// empty text, a leading space or plus sign, and a value too large for T. An unsigned T, such as
// the seed, refuses a minus sign too. After a failure out may already hold the 12.
template <class T> bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc{} && ptr == end;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a number. w and h can be changed even when false is returned; the caller then drops the
// whole Options.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) {
    return false;
  }
  return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 8192 &&
         h <= 8192;
}
} // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
  Options o;
  bool modeGiven = false;
  auto fail = [](std::string msg) { return ParseResult{std::nullopt, std::move(msg)}; };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it again as a flag. A leading dash is not
    // refused, which lets "--at -50" work.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    // Help returns at once: later arguments are not read and the clash checks after the loop are
    // skipped.
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::Help;
      return {o, {}};
    }
    // The word is a command only as the first argument; further on it ends in the unknown argument
    // error.
    if (a == "save" && i == 0) {
      if (i + 1 >= args.size() || (args[i + 1] != "show" && args[i + 1] != "set")) {
        return fail(
            "'save' takes one command: save show [--data-dir DIR], or save set NAME=VALUE ... [--data-dir DIR]");
      }
      ++i;
      o.mode = args[i] == "show" ? Options::Mode::SaveShow : Options::Mode::SaveSet;
      // Collects words up to the next one that starts with "--". For "save set a=1 b=2 --data-dir
      // d" it takes two and leaves i on b=2, so the main loop goes on with --data-dir.
      while (o.mode == Options::Mode::SaveSet && i + 1 < args.size() && !args[i + 1].starts_with("--")) {
        o.saveAssignments.push_back(args[++i]);
      }
      if (o.mode == Options::Mode::SaveSet && o.saveAssignments.empty()) {
        return fail("save set needs at least one NAME=VALUE");
      }
      modeGiven = true;
    } else if (a == "--headless") {
      // Screenshot wins over headless in either order: a later --headless leaves the mode alone,
      // and a later --screenshot replaces it.
      if (o.mode != Options::Mode::Screenshot) {
        o.mode = Options::Mode::Headless;
      }
      modeGiven = true;
    } else if (a == "--frames") {
      // Negative counts are refused, so the default of -1 keeps meaning that no count was given.
      if (!value(v) || !parseNumber(v, o.frames) || o.frames < 0) {
        return fail("--frames needs a whole number of frames, 0 or more");
      }
    } else if (a == "--seed") {
      if (!value(v) || !parseNumber(v, o.seed)) {
        return fail("--seed needs a whole number");
      }
      // Kept apart from the value: "--seed 1" equals the default, yet the replay check below must
      // still notice it.
      o.seedGiven = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir) || o.dataDir.empty()) {
        return fail("--data-dir needs a folder");
      }
    } else if (a == "--scene") {
      if (!value(o.scene) || o.scene.empty()) {
        return fail("--scene needs a scene name");
      }
    } else if (a == "--at") {
      float x = 0.f;
      // The range is tested in negated form so that "nan", which from_chars accepts, is refused:
      // each comparison with NaN is false.
      if (!value(v) || !parseNumber(v, x) || !(x >= -100.f && x <= 20000.f)) {
        return fail("--at needs the metres of the world to fly at, -100 to 20000");
      }
      o.at = x;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile) || o.screenshotFile.empty()) {
        return fail("--screenshot needs a file name (FILE.png)");
      }
      o.mode = Options::Mode::Screenshot;
      modeGiven = true;
    } else if (a == "--size") {
      if (!value(v) || !parseSize(v, o.width, o.height)) {
        return fail("--size needs WIDTHxHEIGHT, for example 1280x720 (64 to 8192 each)");
      }
    } else if (a == "--demo") {
      o.demo = true;
      // Picks headless only if no mode came before; a mode flag that comes later still replaces
      // it.
      if (!modeGiven) {
        o.mode = Options::Mode::Headless;
      }
    } else if (a == "--autoplay") {
      if (!value(v) || !parseNumber(v, o.autoplayGames) || o.autoplayGames < 1) {
        return fail("--autoplay needs a number of games, 1 or more");
      }
    } else if (a == "--skill") {
      if (!value(v) || (v != "casual" && v != "perfect")) {
        return fail("--skill needs casual or perfect");
      }
      o.skill = v == "casual" ? Options::Skill::Casual : Options::Skill::Perfect;
    } else if (a == "--no-shop") {
      o.shop = false;
    } else if (a == "--json") {
      o.json = true;
    } else if (a == "--record") {
      if (!value(o.recordFile) || o.recordFile.empty()) {
        return fail("--record needs a file name");
      }
    } else if (a == "--replay") {
      if (!value(o.replayFile) || o.replayFile.empty()) {
        return fail("--replay needs a file name");
      }
    } else if (a == "--export-sounds") {
      if (!value(o.exportDir) || o.exportDir.empty()) {
        return fail("--export-sounds needs a folder");
      }
      o.mode = Options::Mode::ExportSounds;
      modeGiven = true;
    } else {
      return fail("Unknown argument: " + a + " (try --help)");
    }
  }
  // A replay brings its own inputs, seed and saves.
  if (!o.replayFile.empty() && (o.autoplayGames > 0 || o.demo || !o.recordFile.empty() || o.seedGiven)) {
    return fail("--replay plays a recording as it was: it takes no --autoplay, --demo, --record or --seed");
  }
  // Both set the number of games for PlaySession, which would let --autoplay win without a word.
  if (o.demo && o.autoplayGames > 0) {
    return fail("--demo is one autoplayed game: use either --demo or --autoplay N");
  }
  return {o, {}};
}

// This text is kept by hand: a flag, default or limit changed in parseOptions() or Options has to
// be changed here as well.
void printUsage(std::ostream& out) {
  out << "Vortelan: fire the chicken as far as it will fly.\n\n"
         "  vortelan                          play in a window\n"
         "  vortelan --headless --frames N    run N frames with no window (--seed S)\n"
         "  vortelan --headless --demo        one demo game, played by the bot, with no window\n"
         "  vortelan --headless --autoplay N [--json] [--skill casual|perfect] [--no-shop]\n"
         "                                    the bot plays N games (in a window without --headless);\n"
         "                                    --json prints one JSON object per game; the bot plays\n"
         "                                    like a new player (casual, the default) or hits every\n"
         "                                    shot on its frame (perfect), and shops between games\n"
         "                                    unless told --no-shop\n"
         "  vortelan ... --record FILE        write the seed, the saves and every input to FILE\n"
         "  vortelan [--headless] --replay FILE\n"
         "                                    play a recording back exactly, and check it\n"
         "  vortelan --screenshot FILE.png [--frames N] [--size WxH]\n"
         "                                    draw N frames offscreen and save a picture\n"
         "  vortelan --scene NAME             start a test scene: widgets, or showcase-menu, -aim,\n"
         "                                    -flight, -guide, -pause (the game scripted for pictures)\n"
         "  vortelan --scene showcase-flight --at X\n"
         "                                    the showcase flight carried to x X metres of the world\n"
         "  vortelan save show                print both save files as JSON\n"
         "  vortelan save set NAME=VALUE ...  change fields of the game's save (names as save show)\n"
         "  vortelan --export-sounds DIR      write every sound as DIR/<name>.wav\n\n"
         "Common flags: --data-dir DIR (where saves live), --seed S\n";
}

} // namespace app
