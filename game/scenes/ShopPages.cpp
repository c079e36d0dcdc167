/*
 * Turns keys and page steps into changes of the shop's tabs and pages. Neither the open tab nor
 * the open page is stored here: both are read back from which objects are active, so changes made
 * elsewhere are picked up too. Tab changes and closing go through the shop controller, while pages
 * are switched here directly.
 */
#include "game/scenes/ShopPages.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameSceneParts.h"
#include "game/shop/CtrlArmy.h"

namespace game {

namespace {

constexpr int kTabs = 4;

// The last shown button in drawing order: where buttons share a place, the one on top.
eng::Button* topButton(eng::GameObject& o) {
  if (!o.activeInHierarchy()) {
    return nullptr;
  }
  eng::Button* found = nullptr;
  if (auto* b = o.getComponent<eng::Button>(); b != nullptr && b->canBeClicked()) {
    found = b;
  }
  // A later child replaces an earlier find, and a child replaces its parent, matching what is
  // drawn last.
  for (eng::GameObject* c : o.children()) {
    if (eng::Button* inner = topButton(*c)) {
      found = inner;
    }
  }
  return found;
}

} // namespace

int ShopPages::tabAbierta() const {
  for (int i = 0; i < kTabs; ++i) {
    const eng::GameObject* g = grupos[static_cast<std::size_t>(i)];
    if (g != nullptr && g->activeSelf()) {
      return i;
    }
  }
  return -1;
}

// Gives -1 when no tab is open or none of its pages is active; callers check this before indexing.
int ShopPages::paginaAbierta() const {
  const int tab = tabAbierta();
  if (tab < 0) {
    return -1;
  }
  const auto& pages = paginas[static_cast<std::size_t>(tab)];
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (pages[i] != nullptr && pages[i]->activeSelf()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void ShopPages::mueve(int paso) {
  const int tab = tabAbierta();
  const int page = paginaAbierta();
  if (tab < 0 || page < 0) {
    return;
  }
  const auto& pages = paginas[static_cast<std::size_t>(tab)];
  const int n = static_cast<int>(pages.size());
  // The second modulo keeps a step back from going negative: with 3 pages, page 0 and step -1 give
  // (-1 + 3) % 3 = 2.
  const int next = ((page + paso) % n + n) % n;
  // Off before on: with a single page both are the same object, which must end up shown.
  pages[static_cast<std::size_t>(page)]->setActive(false);
  pages[static_cast<std::size_t>(next)]->setActive(true);
  scene::click();
}

void ShopPages::siguiente() {
  mueve(1);
}

void ShopPages::anterior() {
  mueve(-1);
}

void ShopPages::abreTab(int tab) {
  if (shop == nullptr) {
    return;
  }
  // Wraps at both ends: 4 becomes 0 and -1 becomes 3.
  switch ((tab % kTabs + kTabs) % kTabs) {
  case 0:
    shop->abreMejoras();
    break;
  case 1:
    shop->abreCascos();
    break;
  case 2:
    shop->abreCannons();
    break;
  default:
    shop->abreVehiculos();
    break;
  }
}

bool ShopPages::pulsaBoton() {
  const int tab = tabAbierta();
  const int page = paginaAbierta();
  if (tab < 0 || page < 0) {
    return false;
  }
  eng::Button* b = topButton(*paginas[static_cast<std::size_t>(tab)][static_cast<std::size_t>(page)]);
  return b != nullptr && b->click();
}

void ShopPages::onFrame(float /*dt*/) {
  const eng::Input& input = engine().input();
  // The chain handles one key per frame, with Escape first.
  if (input.keyPressedThisFrame(eng::Key::Escape) && shop != nullptr) {
    shop->cierraShop();
  } else if (input.keyPressedThisFrame(eng::Key::Right)) {
    siguiente();
  } else if (input.keyPressedThisFrame(eng::Key::Left)) {
    anterior();
  } else if (input.keyPressedThisFrame(eng::Key::Down)) {
    abreTab(tabAbierta() + 1);
  } else if (input.keyPressedThisFrame(eng::Key::Up)) {
    abreTab(tabAbierta() - 1);
  } else if (input.keyPressedThisFrame(eng::Key::Enter)) {
    pulsaBoton();
  }
}

void ShopPages::onLateFrame(float /*dt*/) {
  const int tab = tabAbierta();
  const int page = paginaAbierta();
  // With no page open the counter keeps its last text.
  if (contador == nullptr || tab < 0 || page < 0) {
    return;
  }
  contador->text = std::to_string(page + 1) + " / " + std::to_string(paginas[static_cast<std::size_t>(tab)].size());
}

} // namespace game
