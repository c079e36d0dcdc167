#include "game/scenes/WorldLoader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/chicken/CtrlNubes.h"
#include "game/flow/CtrlFases.h"
#include "game/flow/CtrlIntermedios.h"
#include "game/flow/CtrlTramos.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/WorldPrefabs.h"
#include "game/scenes/WorldReader.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {
// The file's layout, or the first fault found in it.
std::optional<std::string> readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A stretch's layer where it is built: its x is given from the stretch's start, and it is placed
// where its reference meets the camera arriving there.
world::ParallaxLayer inStretch(const world::Stretch& st, world::ParallaxLayer l) {
  l.position.x += st.from * (1.f - l.effect);
  return l;
}

// The farthest x of the objects the layout builds under "Mundo" (which stands at 0), but the
// clouds' markers, reckoned from the layout alone: what the last ground tile (or whatever lies
// farthest) would stand at, without building it.
float farthestOf(const world::WorldLayout& layout) {
  float x = 0.f;
  const auto reach = [&x](const std::vector<world::Placement>& objects, eng::Vec2 parentAt = {}) {
    for (const world::Placement& p : objects) {
      x = std::max(x, world::farthestX(p, parentAt));
    }
  };
  reach(layout.objects);
  for (const world::ParallaxLayer& l : layout.parallax) {
    x = std::max(x, world::farthestX(l));
  }
  for (const world::Stretch& st : layout.stretches) {
    for (const world::ParallaxLayer& l : st.parallax) {
      x = std::max(x, world::farthestX(inStretch(st, l)));
    }
  }
  reach(layout.clouds.clouds);
  for (const world::Block& b : layout.blocks) {
    reach(b.objects);
    for (const world::Variant& v : b.variants) {
      reach(v.objects);
    }
  }
  if (!layout.coinBlock.coins.empty()) {
    const eng::Vec2 at = layout.coinBlock.at.position;
    x = std::max(x, at.x);
    for (world::Placement p : layout.coinBlock.coins) {
      p.position += at; // as the block builds them
      x = std::max(x, world::farthestX(p, at));
    }
  }
  for (const world::Trigger& t : layout.triggers) {
    x = std::max(x, t.x);
    if (t.kind == world::TriggerKind::Intermedios) {
      x = std::max(x, t.coinTarget.position.x);
    }
  }
  return x;
}

// The placement lists (of blocks and variants) that hold a piece the scene wires by name.
using WiredHolders = std::set<const std::vector<world::Placement>*>;

std::shared_ptr<const WiredHolders> wiredHolders(const world::WorldLayout& layout) {
  auto out = std::make_shared<WiredHolders>();
  const auto look = [&out](const std::vector<world::Placement>& objects) {
    if (std::any_of(objects.begin(), objects.end(),
                    [](const world::Placement& p) { return world::isWiredAtStart(p.prefab); })) {
      out->insert(&objects);
    }
  };
  for (const world::Block& b : layout.blocks) {
    look(b.objects);
    for (const world::Variant& v : b.variants) {
      look(v.objects);
    }
  }
  return out;
}

// A world file read and checked, with the texts it was read from (the world file's first).
struct ReadWorld {
  std::map<std::string, std::string> texts;         // by path
  std::shared_ptr<const world::WorldLayout> layout; // null when refused
  std::string error;
  float farthestX = 0.f; // of what the layout builds, the clouds' markers aside
  std::shared_ptr<const WiredHolders> wired;
};

ReadWorld readAndCheck(const std::string& path) {
  ReadWorld r;
  const std::optional<std::string> text = readText(path);
  if (!text) {
    r.error = path + ": cannot be read";
    return r;
  }
  r.texts[path] = *text;
  // The stretch files lie beside the world file; the reader lets through plain names only.
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  world::WorldReader reader(path, [&](const std::string& name) {
    std::optional<std::string> included = readText(folder + name);
    r.texts[folder + name] = included.value_or(std::string());
    return included;
  });
  std::optional<world::WorldLayout> layout = reader.read(*text);
  if (layout) {
    r.layout = std::make_shared<const world::WorldLayout>(std::move(*layout));
    r.wired = wiredHolders(*r.layout);
    r.farthestX = farthestOf(*r.layout);
  } else {
    r.error = reader.error();
  }
  return r;
}

// Every game of a run builds the same world: it is read and checked once, and again only when
// one of its files no longer holds what it was read from (reading them back costs far less
// than parsing and checking them).
ReadWorld& readWorldFile(const std::string& path) {
  static std::mutex lock;
  static std::map<std::string, ReadWorld> known;
  const std::scoped_lock hold(lock);
  auto it = known.find(path);
  const auto unchanged = [](const ReadWorld& w) {
    return std::all_of(w.texts.begin(), w.texts.end(),
                       [](const auto& file) { return readText(file.first).value_or(std::string()) == file.second; });
  };
  if (it == known.end() || it->second.texts.empty() || !unchanged(it->second)) {
    it = known.insert_or_assign(path, readAndCheck(path)).first;
  }
  return it->second;
}

} // namespace

WorldLoadResult WorldLoader::load(const std::string& path, WorldBuild how) {
  ReadWorld& read = readWorldFile(path);
  if (!read.layout) {
    return {nullptr, read.error, 0.f, {}};
  }
  if (how == WorldBuild::HiddenWhenShown) {
    later_ = read.layout;
  }
  wired_ = read.wired;
  WorldLoadResult built = buildObjects(*read.layout);
  later_.reset();
  built.farthestX = std::max(read.farthestX, cloudMarkersX(*read.layout));
  return built;
}

std::string checkWorldFile(const std::string& path) {
  return readWorldFile(path).error;
}

WorldLoadResult WorldLoader::build(const world::WorldLayout& layout) {
  wired_ = wiredHolders(layout);
  WorldLoadResult built = buildObjects(layout);
  built.farthestX = std::max(farthestOf(layout), cloudMarkersX(layout));
  return built;
}

// Without a camera to ride with, the clouds' restart point and wrap marker stand in the world.
float WorldLoader::cloudMarkersX(const world::WorldLayout& layout) const {
  const world::Clouds& c = layout.clouds;
  if (ctrl_.myVirtualCam != nullptr || c.clouds.empty()) {
    return 0.f;
  }
  return std::max(c.origin.x, c.wrapMarker.x);
}

WorldLoadResult WorldLoader::buildObjects(const world::WorldLayout& layout) {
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
  return {root_, {}, 0.f, std::move(finalArea_)};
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
  buildStretches(layout, camera);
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
      // It meets the marker by comparing boxes (CtrlNubes): its collider is its box only.
      if (auto* box = nube->getComponent<eng::Collider2D>()) {
        box->setEnabled(false);
      }
      auto& drift = nube->addComponent<CtrlNubes>();
      drift.origen = &origen.transform();
      drift.cam = camera;
      drift.destinoNubes = &destino;
    }
  }
}

// Each stretch's layers under a group of its own, which CtrlTramos shows while the camera is in
// the stretch. A layer's x is given from the stretch's start: it is placed where its reference
// meets the camera arriving there, so it never has to catch up a jump at a time.
void WorldLoader::buildStretches(const world::WorldLayout& layout, eng::GameObject* camera) {
  if (layout.stretches.empty()) {
    return;
  }
  auto& tramos = group("Fondo").addComponent<CtrlTramos>();
  tramos.cam = ctrl_.myVirtualCam;
  tramos.sol = ctrl_.myVirtualCam != nullptr ? ctrl_.myVirtualCam->gameObject().findChild("Sol") : nullptr;
  // The stretches' tunes are among the game's clips, made once a run: looked up, not made again.
  static_cast<void>(GameSounds::of(engine_));
  auto& audio = engine_.service<eng::AudioSystem>();
  for (const world::Stretch& st : layout.stretches) {
    eng::GameObject& fondo = engine_.createObject("Fondo_" + st.name, &group("Fondo"));
    for (const world::ParallaxLayer& l : st.parallax) {
      world::parallaxLayer(engine_, &fondo, inStretch(st, l), camera);
    }
    CtrlTramos::Tramo t{.name = st.name, .from = st.from, .sky = st.sky, .music = {}, .fondo = &fondo, .sun = st.sun};
    if (!st.music.empty()) {
      t.music = audio.clip(st.music);
      if (!t.music) {
        eng::log::warning(st.file + ": stretch \"" + st.name + "\": no tune is called \"" + st.music +
                          "\"; the music playing goes on there");
      }
    }
    tramos.tramos.push_back(std::move(t));
  }
}

void WorldLoader::buildBlocks(const world::WorldLayout& layout) {
  eng::GameObject& bloques = group("Bloques");
  ctrl_.conjuntoGlobal = &bloques;
  for (const world::Block& b : layout.blocks) {
    eng::GameObject& block = engine_.createObject(b.name, &bloques);
    block.setActive(b.active);
    if (!b.isSet()) {
      fill(block, b.objects);
      continue;
    }
    // Both variants stay off: the controller switches one on when the scene starts.
    for (const world::Variant& v : b.variants) {
      eng::GameObject& variant = engine_.createObject(v.name, &block);
      variant.setActive(false);
      fill(variant, v.objects);
    }
    ctrl_.conjuntos.push_back(&block);
  }
}

void WorldLoader::fill(eng::GameObject& holder, const std::vector<world::Placement>& objects) {
  if (wired_->contains(&objects)) {
    finalArea_.push_back(&holder);
  }
  if (!later_ || holder.activeInHierarchy()) {
    for (const world::Placement& p : objects) {
      world::place(engine_, &holder, p);
    }
    return;
  }
  holder.setContents([layout = later_, &objects](eng::GameObject& o) {
    for (const world::Placement& p : objects) {
      world::place(o.engine(), &o, p);
    }
  });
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

WorldLoadResult loadWorld(eng::Engine& engine, GameCtrl& ctrl, const std::string& path, WorldBuild how) {
  return WorldLoader(engine, ctrl).load(path, how);
}

} // namespace game
