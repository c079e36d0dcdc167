#include "game/scenes/WorldLoader.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/chicken/CtrlNubes.h"
#include "game/flow/CtrlFases.h"
#include "game/flow/CtrlIntermedios.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/WorldPrefabs.h"
#include "game/scenes/WorldReader.h"

namespace game {

namespace {
// The file's layout, or the first fault found in it.
std::optional<world::WorldLayout> readWorldFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  world::WorldReader reader(path);
  auto layout = reader.read(text.str());
  if (!layout) {
    error = reader.error();
  }
  return layout;
}
}  // namespace

WorldLoadResult WorldLoader::load(const std::string& path) {
  std::string error;
  const auto layout = readWorldFile(path, error);
  if (!layout) {
    return {nullptr, error};
  }
  return build(*layout);
}

std::string checkWorldFile(const std::string& path) {
  std::string error;
  static_cast<void>(readWorldFile(path, error));
  return error;
}

WorldLoadResult WorldLoader::build(const world::WorldLayout& layout) {
  engine_.build([&] {
    root_ = &engine_.createObject("Mundo");
    for (const world::Placement& p : layout.objects) {
      world::place(engine_, &group("Objetos"), p);
    }
    buildBackground(layout);
    buildBlocks(layout);
    buildCoinBlock(layout.coinBlock);
    buildTriggers(layout);
  });
  return {root_, {}};
}

eng::GameObject& WorldLoader::group(const char* name) {
  if (eng::GameObject* found = root_->findChild(name)) {
    return *found;
  }
  return engine_.createObject(name, root_);
}

void WorldLoader::buildBackground(const world::WorldLayout& layout) {
  eng::GameObject* camera = ctrl_.myVirtualCam != nullptr ? &ctrl_.myVirtualCam->gameObject() : nullptr;
  for (const world::ParallaxLayer& l : layout.parallax) {
    world::parallaxLayer(engine_, &group("Fondo"), l, camera);
  }
  const world::Clouds& clouds = layout.clouds;
  if (clouds.clouds.empty()) {
    return;
  }
  // Kept beside the camera: the clouds restart just past the right edge of the view and wrap
  // just past its left edge, however far the chicken has flown.
  eng::GameObject& beside = camera != nullptr ? *camera : group("Nubes");
  eng::GameObject& origen = engine_.createObject("OrigenNubes", &beside);
  origen.transform().setLocalPosition(clouds.origin);
  eng::GameObject& destino = world::cloudWrapMarker(engine_, &beside, clouds.wrapMarker);
  for (const world::Placement& p : clouds.clouds) {
    for (eng::GameObject* nube : world::place(engine_, &group("Nubes"), p)) {
      auto& drift = nube->addComponent<CtrlNubes>();
      drift.origen = &origen.transform();
      drift.cam = camera;
      drift.destinoNubes = &destino;
    }
  }
}

void WorldLoader::buildBlocks(const world::WorldLayout& layout) {
  eng::GameObject& bloques = group("Bloques");
  ctrl_.conjuntoGlobal = &bloques;
  for (const world::Block& b : layout.blocks) {
    eng::GameObject& block = engine_.createObject(b.name, &bloques);
    block.setActive(b.active);
    if (!b.isSet()) {
      for (const world::Placement& p : b.objects) {
        world::place(engine_, &block, p);
      }
      continue;
    }
    // Both variants stay off: the controller switches one on when the scene starts.
    for (const world::Variant& v : b.variants) {
      eng::GameObject& variant = engine_.createObject(v.name, &block);
      variant.setActive(false);
      for (const world::Placement& p : v.objects) {
        world::place(engine_, &variant, p);
      }
    }
    ctrl_.conjuntos.push_back(&block);
  }
}

eng::GameObject* WorldLoader::blockNamed(const std::string& name) const {
  if (name.empty()) {
    return nullptr;
  }
  eng::GameObject* bloques = root_->findChild("Bloques");
  return bloques != nullptr ? bloques->findChild(name) : nullptr;
}

// A place in a block comes and goes with the block; one at the root is always there.
eng::GameObject& WorldLoader::spot(const world::Spot& at, const char* name) {
  eng::GameObject* block = blockNamed(at.in);
  eng::GameObject& o = engine_.createObject(name, block != nullptr ? block : root_);
  o.transform().setPosition(at.position);
  return o;
}

void WorldLoader::buildCoinBlock(const world::CoinBlock& coins) {
  if (coins.coins.empty()) {
    return;
  }
  coinBlock_ = &spot(coins.at, coins.name.c_str());
  for (world::Placement p : coins.coins) {
    p.position += coins.at.position; // the coins are given from the block's own position
    world::place(engine_, coinBlock_, p);
  }
}

void WorldLoader::buildTriggers(const world::WorldLayout& layout) {
  for (const world::Trigger& t : layout.triggers) {
    eng::GameObject& zone = world::triggerZone(engine_, &group("Disparadores"), t);
    if (t.kind == world::TriggerKind::Fases) {
      auto& fases = zone.addComponent<CtrlFases>();
      fases.bloqueAnterior = blockNamed(t.before);
      fases.bloquePosterior = blockNamed(t.after);
      continue;
    }
    auto& intermedios = zone.addComponent<CtrlIntermedios>();
    intermedios.bloqueAnterior = blockNamed(t.before);
    intermedios.bloquePosterior = blockNamed(t.after);
    intermedios.posicionObjetivo = &spot(t.coinTarget, "PosicionMonedas");
    intermedios.bloqueMonedas = coinBlock_;
  }
}

WorldLoadResult loadWorld(eng::Engine& engine, GameCtrl& ctrl, const std::string& path) {
  return WorldLoader(engine, ctrl).load(path);
}

} // namespace game
