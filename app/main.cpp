/*
 * Turns the command line into options and hands them to the one runner their mode selects, whose
 * result becomes the exit code; arguments that do not parse end with 2 before any runner starts.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/ExportSounds.h"
#include "app/Options.h"
#include "app/Runners.h"
#include "engine/platform/Platform.h"
#include "game/persistence/SaveSet.h"
#include "game/persistence/SaveShow.h"

int main(int argc, char** argv) {
  // Skips argv[0], the program's own name.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.options) {
    std::cerr << "vortelan: " << parsed.error << '\n';
    return 2;
  }
  const app::Options& o = *parsed.options;
  switch (o.mode) {
  case app::Options::Mode::Help:
    app::printUsage(std::cout);
    return 0;
  case app::Options::Mode::Headless:
    return app::runHeadless(o);
  case app::Options::Mode::Screenshot:
    return app::runScreenshot(o);
  case app::Options::Mode::SaveShow:
    // With no folder given, the platform's own data folder is used.
    return game::saveShow(o.dataDir.empty() ? eng::Platform().dataDir() : o.dataDir, std::cout, std::cerr);
  case app::Options::Mode::SaveSet:
    return game::saveSet(o.dataDir.empty() ? eng::Platform().dataDir() : o.dataDir, o.saveAssignments, std::cout,
                         std::cerr);
  case app::Options::Mode::ExportSounds:
    return app::exportSounds(o.exportDir, std::cout);
  case app::Options::Mode::Window:
    return app::runWindow(o);
  }
  // Each case above returns, so only a mode without a case gets here.
  return 0;
}
