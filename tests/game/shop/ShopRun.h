#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/scenes/ShopPages.h"
#include "game/shop/CtrlArmy.h"
#include "tests/game/scenes/GameSceneRun.h"

namespace game::shop_test {

using scenes_test::GameSceneRun;
using scenes_test::must;

// The real "GameScene" with its shop, opened and used by taps on its buttons as a player does.
class ShopRun : public GameSceneRun {
protected:
  // A fresh game whose save holds what `change` sets, read by the scene as it loads.
  void startWith(const std::function<void(EstadoJuego&)>& change, const std::string& language = "en") {
    start(language);
    if (shown(ctrl().panelFirstShow)) {
      tap("BotonFin");
    }
    change(estado());
    estado().Guardar();
    stop();
    start(language);
    listen();
  }
  void startFresh(const std::string& language = "en") {
    startWith([](EstadoJuego&) {}, language);
  }
  void listen() {
    posts.clear();
    engine().hub().setPostListener([this](std::string_view name, const eng::Behaviour*) { posts.emplace_back(name); });
  }

  // The menu's shop button.
  void openFromMenu() {
    tap("BotonTienda");
    ASSERT_TRUE(shown(ctrl().panelShop));
  }

  CtrlArmy& army() { return must(must(ctrl().panelShop).getComponent<CtrlArmy>(), "CtrlArmy"); }
  ShopPages& pages() { return must(must(ctrl().panelShop).getComponent<ShopPages>(), "ShopPages"); }

  void tapObject(eng::GameObject* o) {
    ASSERT_TRUE(shown(o)) << (o != nullptr ? o->name() : "null") << " is not shown";
    tapAt(eng::Widget::referenceRectOf(*o).center());
  }
  void tapTab(eng::Button* tab) { tapObject(&must(tab).gameObject()); }
  // Walks with the card's arrow to the panel `index` (from 0) of the open tab.
  void showPage(int index) {
    for (int i = 0; i < 20 && pages().paginaAbierta() != index; ++i) {
      tap("BotonSiguiente");
    }
    ASSERT_EQ(pages().paginaAbierta(), index);
  }

  [[nodiscard]] int postsOf(std::string_view name) const {
    return static_cast<int>(std::count(posts.begin(), posts.end(), name));
  }
  // The number of indicators shown, and the index of the last one shown (-1 for none).
  static int litIndicator(const std::vector<eng::GameObject*>& niveles, int* count = nullptr) {
    int lit = -1;
    int n = 0;
    for (std::size_t i = 0; i < niveles.size(); ++i) {
      if (niveles[i]->activeSelf()) {
        lit = static_cast<int>(i);
        ++n;
      }
    }
    if (count != nullptr) {
      *count = n;
    }
    return lit;
  }

  std::vector<std::string> posts;
};

} // namespace game::shop_test
