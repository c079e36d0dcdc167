/*
 * Creates and deletes temporary folders, reporting a failed creation as an empty name, which
 * removal ignores.
 */
#include "app/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::string makeScratchFolder(const std::string& what) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) {
    return {};
  }
  std::string pattern = (base / ("vortelan-" + what + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so pattern then holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) {
    return {};
  }
  return pattern;
}

void removeScratchFolder(const std::string& folder) {
  if (folder.empty()) {
    return;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}

} // namespace app
