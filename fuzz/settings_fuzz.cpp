// Feeds arbitrary text to the settings reader: it reads or refuses, naming the file, and never
// crashes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/services/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const game::SettingsResult r = game::parseSettings(text, "settings.json");
  if (!r.settings && r.error.rfind("settings.json: ", 0) != 0) {
    std::abort();
  }
  return 0;
}
