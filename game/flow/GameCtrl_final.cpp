// The reactor at the end of the world: its display and the arrival at the final position.
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/GameCtrl.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"

namespace game {

namespace {

// Each core breaks when the power falls to its threshold; the last one only at 0.
constexpr std::array<float, 4> kCoreBreaksAt{40000.f, 30000.f, 20000.f, 10000.f};

// A number as a player reads it: no decimals when it is whole.
std::string plainNumber(float v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15f) {
    return std::to_string(static_cast<long long>(v));
  }
  std::array<char, 32> buf{};
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed);
  return {buf.data(), res.ptr};
}

void showCoreBroken(eng::GameObject* core) {
  setChildShown(core, 0, false);
  setChildShown(core, 1, true);
}

} // namespace

void GameCtrl::actualizaReactorState() {
  if (reactorLifeBar == nullptr) {
    return;
  }
  if (EstadoJuego::estadoJuego != nullptr) {
    reactorLifeBar->setValue(EstadoJuego::estadoJuego->reactorLifeStatus);
  }
  showPowerText();
  for (std::size_t k = 0; k < kCoreBreaksAt.size() && k < nucleosReactor.size(); ++k) {
    if (reactorLifeBar->value() <= kCoreBreaksAt[k]) {
      showCoreBroken(nucleosReactor[k]);
    }
  }
}

void GameCtrl::showPowerText() {
  if (reactorLifeBar != nullptr) {
    setText(reactorLifeAmount,
            "Power: " + plainNumber(reactorLifeBar->value()) + "/" + plainNumber(reactorLifeBar->maxValue()));
  }
}

void GameCtrl::showAmmoText() {
  setText(municionHuevos, "Munición: <size=25>" + std::to_string(huevosActual) + "</size>");
}

void GameCtrl::finalShotReached() {
  finalReached = true;
  if (reactorLifeBar != nullptr) {
    reactorLifeBar->gameObject().setActive(true);
  }
  showAmmoText();
  setShown(panelFinalShot, true);
}

} // namespace game
