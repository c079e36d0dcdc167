#pragma once

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "game/persistence/EstadoJuego.h"
#include "game/persistence/TempDir.h"

// An engine whose machine runs in `locale` (as LANG would say it), with the game state made
// and loaded as the first scene leaves it, so that it has detected the player's language.
struct StoreOnLocale {
  TempDir dir;
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  game::EstadoJuego* estado = nullptr;

  explicit StoreOnLocale(const std::string& locale) {
    eng::log::setQuiet(true);
    engine->platform().setDataDir(dir.path());
    engine->platform().setSystemLanguage(eng::Platform::languageFromLocale(locale));
    engine->build([&] { estado = &engine->createObject("EstadoJuego").addComponent<game::EstadoJuego>(); });
    engine->stepFrames(1);
  }
};
