#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

// What the game asks of the machine: where its files live, the system language, and opening
// a web page.
class Platform {
public:
  Platform();

  // The persistent data folder, ending without a separator. Defaults to
  // $XDG_DATA_HOME/Vortelan (or ~/.local/share/Vortelan); --data-dir overrides it.
  [[nodiscard]] const std::string& dataDir() const { return dataDir_; }
  void setDataDir(std::string dir);
  // Makes the data folder if it is missing; false (and a warning) if it cannot.
  bool ensureDataDir() const;

  // The folder of the game's read-only data (sprites, world, sounds, settings). The
  // application sets it at start; $VORTELAN_ASSETS overrides it.
  [[nodiscard]] const std::string& assetsDir() const { return assetsDir_; }
  void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
  [[nodiscard]] std::string assetPath(std::string_view relative) const {
    return assetsDir_ + "/" + std::string(relative);
  }

  // The system language as a lower-case ISO 639 code ("es", "en", ...), from the locale
  // (LC_ALL, LC_MESSAGES, LANG); "en" when none is set.
  [[nodiscard]] const std::string& systemLanguage() const { return language_; }
  void setSystemLanguage(std::string code) { language_ = std::move(code); }
  [[nodiscard]] static std::string languageFromLocale(std::string_view locale);

  // Opens a web page in the user's browser, starting the opener directly (never through a
  // shell). Only http and https addresses are opened; false for anything else.
  bool openUrl(const std::string& url);
  [[nodiscard]] const std::string& lastOpenedUrl() const { return lastUrl_; }
  // Replaces the browser launch (tests, headless runs).
  void setUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }

  // Puts text on the system clipboard; false where there is none (headless runs, before a
  // window exists). The window back end supplies the writer.
  bool copyToClipboard(const std::string& text) { return clipboard_ ? clipboard_(text) : false; }
  void setClipboardWriter(std::function<bool(const std::string&)> writer) { clipboard_ = std::move(writer); }

private:
  std::string dataDir_;
  std::string assetsDir_;
  std::string language_;
  std::string lastUrl_;
  std::function<bool(const std::string&)> opener_;
  std::function<bool(const std::string&)> clipboard_;
};

} // namespace eng
