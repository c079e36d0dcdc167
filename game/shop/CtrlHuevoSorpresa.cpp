#include "game/shop/CtrlHuevoSorpresa.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/flow/Metres.h"
#include "game/flow/SceneRefs.h"
#include "game/persistence/EstadoJuego.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {

constexpr float kTouchVolume = 0.5f;
constexpr float kPointerVolume = 0.7f;

// Where a piece of the interface is seen, as a point of the world under it: effects are
// spawned at world points, as taps are.
eng::Vec2 worldPointOf(eng::Engine& e, const eng::GameObject& o) {
  return e.service<eng::RenderSystem>().screenToWorld(eng::Widget::referenceRectOf(o).center());
}

} // namespace

void CtrlHuevoSorpresa::onCreate() {
  huevoAnim = gameObject().getComponent<eng::Animator>();
}

void CtrlHuevoSorpresa::onEnable() {
  // The draw and the balance are taken when the panel is first shown, not at every showing.
  if (shownOnce_) {
    return;
  }
  shownOnce_ = true;
  if (const EstadoJuego* estado = EstadoJuego::estadoJuego) {
    huevosActual = estado->huevosActual;
  }
  // The panel shows the balance it will add to from the start.
  setText(huevosActualText, std::to_string(huevosActual));
  asignaPrizes();
  setText(huevosCofre1Text, std::to_string(eggPrize1));
  setText(huevosCofre2Text, std::to_string(eggPrize2));
}

void CtrlHuevoSorpresa::asignaPrizes() {
  const auto& [first, second] = kPrizeTable[static_cast<std::size_t>(engine().random().range(0, 8))];
  eggPrize1 = first;
  eggPrize2 = second;
}

void CtrlHuevoSorpresa::onFrame(float /*dt*/) {
  const eng::Input& input = engine().input();
  // A touch counts on the frame it begins only, so a finger held on the egg is one tap.
  if (input.touchCount() > 0 && numberOfTouchs > 0) {
    if (const eng::Touch* t = input.firstTouchBegan(); t != nullptr && reachesPanel(t->position)) {
      registraToque(t->position, kTouchVolume);
    }
  }
  if (input.pointerPressedThisFrame() && numberOfTouchs > 0 && reachesPanel(input.pointerPosition())) {
    registraToque(input.pointerPosition(), kPointerVolume);
  }
}

bool CtrlHuevoSorpresa::reachesPanel(eng::Vec2 referencePixels) const {
  // A guide or an advert opened in front of the egg takes the taps made on it.
  const eng::Widget* hit = engine().service<eng::UiSystem>().hitTest(referencePixels).widget;
  const eng::GameObject* panel = gameObject().parent();
  if (hit == nullptr || panel == nullptr) {
    return true;
  }
  for (const eng::GameObject* o = &hit->gameObject(); o != nullptr; o = o->parent()) {
    if (o == panel) {
      return true;
    }
  }
  return false;
}

void CtrlHuevoSorpresa::registraToque(eng::Vec2 referencePixels, float volume) {
  numberOfTouchs -= 1;
  playSfx(toqueSfx, volume);
  spawnAt(efectoToque, engine().service<eng::RenderSystem>().screenToWorld(referencePixels), gameObject().parent());
  if (huevoAnim != nullptr) {
    huevoAnim->play("HuevoTocado");
    if (numberOfTouchs == 0) {
      huevoAnim->play("huevoExplota");
    }
  }
}

void CtrlHuevoSorpresa::spawnAt(const eng::Prefab& effect, eng::Vec2 world, eng::GameObject* parent) {
  if (effect) {
    engine().spawn(effect, world, parent);
  }
}

void CtrlHuevoSorpresa::explotaHuevo() {
  startSequence(comienzaExplosion());
}

eng::Sequence CtrlHuevoSorpresa::comienzaExplosion() {
  playSfx(previoSfx, 0.5f);
  co_await eng::wait(0.2f);
  playSfx(explotaSfx, 0.6f);
  setShown(highLight, false);
  co_await eng::wait(0.1f);
  playSfx(successSfx, 0.3f);
  spawnAt(efectoExplota, worldPointOf(engine(), gameObject()), gameObject().parent());
  setShown(grupoCofres, true);
}

void CtrlHuevoSorpresa::abreCofre(int n) {
  eng::GameObject* cofre = grupoCofres != nullptr && n >= 0 ? grupoCofres->child(static_cast<std::size_t>(n)) : nullptr;
  if (cofre == nullptr) {
    return;
  }
  // A chest opens once: its button goes off with the first press.
  auto* button = cofre->getComponent<eng::Button>();
  if (button != nullptr && !button->enabled()) {
    return;
  }
  if (auto* opening = cofre->getComponent<eng::Animator>()) {
    opening->setEnabled(true);
  }
  if (button != nullptr) {
    button->setEnabled(false);
  }
  spawnAt(efectoToque, worldPointOf(engine(), *cofre), cofre);
  cofresAbiertos += 1;
  playSfx(chestOpenning, 0.5f);

  if (cofresAbiertos < 3) {
    return;
  }
  cofresAbiertos = 0;
  invoke("cierraPanelHuevo", kCloseDelay, [this] { cierraPanelHuevo(); });
  EstadoJuego* estado = EstadoJuego::estadoJuego;
  // The level-up chest may have paid eggs into the store while this panel was open: the
  // prizes go on top of the balance as it stands, so that neither payment undoes the other.
  if (estado != nullptr) {
    huevosActual = estado->huevosActual;
  }
  huevosActual = addCapped(huevosActual, std::int64_t{eggPrize1} + eggPrize2);
  setText(huevosActualText, std::to_string(huevosActual));
  if (estado != nullptr) {
    estado->doubleCoins = true;
    estado->huevosActual = huevosActual;
    estado->Guardar();
  }
}

void CtrlHuevoSorpresa::cierraPanelHuevo() {
  post("finHuevoSorpresa");
}

} // namespace game
