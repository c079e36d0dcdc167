#include "engine/platform/Platform.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h> // environ

#include "engine/platform/Log.h"

namespace eng {

namespace {
std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return (v != nullptr && *v != '\0') ? std::string(v) : fallback;
}

std::string defaultDataDir() {
  std::string base = envOr("XDG_DATA_HOME", "");
  if (base.empty()) {
    base = envOr("HOME", ".") + "/.local/share";
  }
  return base + "/Vortelan";
}

// The openers started and not yet reaped. Each one that has ended is reaped when the next is
// started, so that none lingers as a zombie for the rest of the game.
std::vector<pid_t>& openers() {
  static std::vector<pid_t> started;
  return started;
}

void reapEndedOpeners() {
  std::vector<pid_t>& started = openers();
  started.erase(std::remove_if(started.begin(), started.end(),
                               [](pid_t pid) {
                                 // Ended and reaped now, or no longer ours to wait for.
                                 return waitpid(pid, nullptr, WNOHANG) != 0;
                               }),
                started.end());
}

bool launchBrowser(const std::string& url) {
  reapEndedOpeners();
  // posix_spawnp with an argument vector: the address is one argument, never parsed by a shell.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  // The browser runs on its own; we do not wait for it.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    return false;
  }
  if (pid > 0) { // the page's own opener starts no process
    openers().push_back(pid);
  }
  return true;
}
} // namespace

Platform::Platform()
    : dataDir_(defaultDataDir()), assetsDir_(envOr("VORTELAN_ASSETS", "assets")),
      language_(languageFromLocale(envOr("LC_ALL", envOr("LC_MESSAGES", envOr("LANG", ""))))), opener_(launchBrowser) {}

void Platform::setDataDir(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') {
    dir.pop_back();
  }
  dataDir_ = std::move(dir);
}

bool Platform::ensureDataDir() const {
  std::error_code ec;
  std::filesystem::create_directories(dataDir_, ec);
  if (ec) {
    log::warning("Cannot create the data folder " + dataDir_ + ": " + ec.message());
    return false;
  }
  return true;
}

std::string Platform::languageFromLocale(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
      break;
    }
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code.empty() || code == "c" || code == "posix") {
    return "en";
  }
  return code;
}

bool Platform::openUrl(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    log::warning("Not opening an address that is not a web page: " + url);
    return false;
  }
  lastUrl_ = url;
  return opener_ ? opener_(url) : false;
}

} // namespace eng
