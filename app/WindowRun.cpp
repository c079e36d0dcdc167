#include <iostream>

#include "app/Runners.h"

namespace app {

// The window arrives with the SDL back end; until then the game runs headless.
int runWindow(const Options& options) {
  std::cerr << "The window is not built yet: running headless.\n";
  return runHeadless(options);
}

int runScreenshot(const Options& /*options*/) {
  std::cerr << "vortelan: screenshots need the window back end, which is not built yet\n";
  return 1;
}

}  // namespace app
