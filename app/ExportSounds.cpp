/*
 * Renders the sound recipes of an assets folder to WAV files and prints the length, channels and
 * peak of each one written. One overload does the work and the other finds the assets folder for
 * it. An output folder that cannot be made or an empty recipe list ends the run with 1, while a
 * file that cannot be written is counted and the rest still go on.
 */
#include "app/ExportSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/audio/SoundBank.h"
#include "engine/audio/WavFile.h"

namespace app {

int exportSounds(const std::string& assetsDir, const std::string& outDir, std::ostream& out) {
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    out << "vortelan: cannot make the folder " << outDir << ": " << ec.message() << '\n';
    return 1;
  }
  eng::SoundBank bank(assetsDir + "/sounds");
  const std::vector<std::string> names = bank.recipeNames();
  if (names.empty()) {
    out << "vortelan: no sound recipes in " << bank.folder() << '\n';
    return 1;
  }
  bank.loadAll();
  int failed = 0;
  for (const std::string& name : names) {
    const eng::ClipRef clip = bank.get(name);
    float peak = 0.f;
    for (std::size_t f = 0; f < clip->frames(); ++f) {
      for (int c = 0; c < clip->channels(); ++c) {
        // The absolute value lets a negative swing count as much as a positive one.
        peak = std::max(peak, std::abs(clip->sample(f, c)));
      }
    }
    const std::string path = outDir + "/" + name + ".wav";
    if (!eng::writeWav(path, *clip)) {
      ++failed;
      continue;
    }
    char line[160];
    // A peak of 1.0 is 0 dBFS and 0.5 gives -6.0. Silence is printed as -120, because the
    // logarithm of 0 is minus infinity.
    std::snprintf(line, sizeof line, "%-22s %7.3f s  %s  peak %6.1f dBFS", name.c_str(),
                  static_cast<double>(clip->length()), clip->channels() == 2 ? "stereo" : "mono  ",
                  peak > 0.f ? 20.0 * std::log10(static_cast<double>(peak)) : -120.0);
    out << line << '\n';
  }
  out << names.size() - static_cast<std::size_t>(failed) << " sounds written to " << outDir << '\n';
  return failed == 0 ? 0 : 1;
}

int exportSounds(const std::string& outDir, std::ostream& out) {
  const char* env = std::getenv("VORTELAN_ASSETS");
  // A variable set to an empty string counts as unset.
  return exportSounds(env != nullptr && *env != '\0' ? std::string(env) : std::string(VORTELAN_ASSETS_DIR), outDir,
                      out);
}

} // namespace app
