/*
 * Picks the font files for the game's text from a list in order of preference, the settings' font
 * before the fallbacks. Finding no usable font gives an error, while a fallback in place of the
 * settings' font gives just a warning.
 */
#include "app/GameFont.h"

namespace app {

namespace {
eng::sdl::FontFiles fromSettings(const std::string& path) {
  eng::sdl::FontFiles files;
  files.regular = path;
  files.bold = path;
  // The suffix has to end the path: "a/Font.ttf" gives "a/Font-Bold.ttf", while "Font.otf" or
  // "Font.ttf.old" keeps one file for both faces.
  if (const auto dot = path.rfind(".ttf"); dot != std::string::npos && dot + 4 == path.size()) {
    files.bold = path.substr(0, dot) + "-Bold.ttf";
  }
  return files;
}

std::string names(const std::vector<eng::sdl::FontFiles>& choices) {
  std::string text;
  for (const eng::sdl::FontFiles& f : choices) {
    text += (text.empty() ? "" : ", ") + f.regular;
  }
  return text;
}
} // namespace

GameFont chooseGameFont(const std::string& fontPath, const std::vector<eng::sdl::FontFiles>& fallbacks) {
  std::vector<eng::sdl::FontFiles> choices;
  if (!fontPath.empty()) {
    choices.push_back(fromSettings(fontPath));
  }
  choices.insert(choices.end(), fallbacks.begin(), fallbacks.end());
  GameFont font;
  font.files = eng::sdl::firstUsableFont(choices);
  if (!font.files) {
    font.error = "no font could be read (tried " + names(choices) +
                 "): install fonts-dejavu-core, or name a TrueType font as fontPath in settings.json";
    return font;
  }
  // With no font named in the settings, a fallback is the normal case and needs no warning.
  if (!fontPath.empty() && font.files->regular != fontPath) {
    font.warning =
        "The font of the settings, " + fontPath + ", cannot be read: the text is drawn in " + font.files->regular;
  }
  return font;
}

} // namespace app
