// The introduction shown on the first start of a new save, a three-picture comic, and the
// how-to-play guide opened from the menu. Each comes in Spanish and English.
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"

namespace game {

namespace {

using eng::UiRect;

// A framed picture (the art's pictures are 480 x 320) with its caption under it, one of three
// in a row across a page.
void framedPicture(eng::Engine& e, eng::GameObject& page, int index, const char* picture, float top,
                   std::string caption) {
  // Three frames and two gaps make a row 3 * 324 + 2 * 26 = 1024 wide, which leaves 48 on each
  // side of the 1120-wide cards. A wider frame or gap has to be checked against that width.
  constexpr eng::Vec2 kFrame{324.f, 220.f};
  constexpr float kGap = 26.f;
  // The middle picture sits on the page's centre line and the others one step of 324 + 26 to each
  // side: index 0 gives -350, 1 gives 0 and 2 gives 350. An index outside 0 to 2 lands off the
  // row.
  const float x = (static_cast<float>(index) - 1.f) * (kFrame.x + kGap);
  const std::string n = std::to_string(index + 1);
  eng::Image& frame = kit::panel(e, page, "Marco" + n, UiRect::at({0.5f, 0.f}, {x, top}, kFrame), "ui/panel_dark");
  frame.raycastTarget = false;
  // The margin of 8 leaves 308 x 204 inside the frame, close to the 3:2 shape of the pictures, so
  // they are hardly stretched.
  kit::picture(e, frame.gameObject(), "Imagen", picture, UiRect::fill(8.f));
  kit::label(e, page, "Texto" + n, std::move(caption),
             UiRect::at({0.5f, 0.f}, {x, top + kFrame.y + 12.f}, {kFrame.x, 96.f}), kit::Style{.size = 24});
}

// The comic in one language: the same pictures, the captions and button of that language.
eng::GameObject& introPage(GameSceneParts& s, eng::GameObject& card, const char* name,
                           const std::array<std::string, 5>& words) {
  eng::Engine& e = s.engine;
  eng::GameObject& page = kit::group(e, card, name, UiRect::fill());
  // The order of words is fixed: the title, the three captions from left to right, then the
  // button.
  kit::label(e, page, "Titulo", words[0], UiRect::at({0.5f, 0.f}, {0.f, 30.f}, {900.f, 60.f}),
             kit::Style{.size = 46, .bold = true});
  framedPicture(e, page, 0, "ui/intro_1", 110.f, words[1]);
  framedPicture(e, page, 1, "ui/intro_2", 110.f, words[2]);
  framedPicture(e, page, 2, "ui/intro_3", 110.f, words[3]);

  // Closing it is the end of the introduction: the game's music starts.
  GameCtrl* ctrl = &s.ctrl;
  // Read here, so the panel must already be stored in the controller when a page is built. The
  // button's action keeps copies of both pointers and does not hold on to s.
  eng::GameObject* panel = s.ctrl.panelFirstShow;
  kit::labelButton(
      e, page, "BotonFin", words[4], UiRect::at({0.5f, 1.f}, {0.f, -30.f}, {320.f, 88.f}), palette::kButter,
      [ctrl, panel] {
        // Hides the whole panel with its veil, not just this page, before the controller takes
        // over.
        panel->setActive(false);
        ctrl->firstTimeShowEnd();
      },
      "ui/icon_play")
      .answersKeys = true;
  // A page starts hidden, as both languages share the same place on the card. Showing the panel
  // alone gives an empty card: one page has to be activated too.
  page.setActive(false);
  return page;
}

// Builds the veil, then the card, then one page per language on it. The panel goes into the
// controller before the pages are made, because introPage takes it from there for its closing
// button.
void buildIntro(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  eng::Image& veil = kit::veil(e, *s.overlay, "PanelFirstShow");
  eng::GameObject& panel = veil.gameObject();
  s.ctrl.panelFirstShow = &panel;
  s.modals.push_back(&panel);
  eng::Image& card = kit::panel(e, panel, "Historia", UiRect::at({0.5f, 0.5f}, {}, {1120.f, 620.f}), "ui/panel_paper");
  s.ctrl.firstShowEs = &introPage(s, card.gameObject(), "FirstShowEs",
                                  {"¡Bienvenida a Vortelan!", "Una gallina miraba volar a los pájaros...",
                                   "...y cada noche soñaba con volar como ellos.",
                                   "Hasta que un día, el granjero sacó su cañón. ¡Vuela lejos!", "¡A volar!"});
  s.ctrl.firstShowEn = &introPage(s, card.gameObject(), "FirstShowEn",
                                  {"Welcome to Vortelan!", "A chicken watched the birds fly by...",
                                   "...and every night she dreamed of flying like them.",
                                   "Until one day the farmer brought out his cannon. Fly far!", "Let's fly!"});
  panel.setActive(false);
}

// Takes the title, three captions, the coins line and the keyboard line, in that order. Unlike a
// comic page it has no button, since the card holds one for both languages.
eng::GameObject& howToPlayPage(eng::Engine& e, eng::GameObject& card, const char* name,
                               const std::array<std::string, 6>& words) {
  eng::GameObject& page = kit::group(e, card, name, UiRect::fill());
  kit::label(e, page, "Titulo", words[0], UiRect::at({0.5f, 0.f}, {0.f, 28.f}, {900.f, 60.f}),
             kit::Style{.size = 44, .bold = true});
  framedPicture(e, page, 0, "ui/guide_tap_angle", 104.f, words[1]);
  framedPicture(e, page, 1, "ui/guide_tap_power", 104.f, words[2]);
  framedPicture(e, page, 2, "ui/guide_flap", 104.f, words[3]);
  // The captions end at 104 + 220 + 12 + 96 = 432, so this line at 462 clears them. It ends at
  // 506, just above the keyboard line at 514.
  kit::label(e, page, "Monedas", words[4], UiRect::at({0.5f, 0.f}, {0.f, 462.f}, {1000.f, 44.f}),
             kit::Style{.size = 27, .bold = true});
  kit::label(e, page, "Teclas", words[5], UiRect::at({0.5f, 0.f}, {0.f, 514.f}, {1060.f, 36.f}),
             kit::Style{.size = 21, .color = palette::kPlum});
  page.setActive(false);
  return page;
}

void buildHowToPlay(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  eng::Image& veil = kit::veil(e, *s.overlay, "PanelFirstTimeGuide");
  eng::GameObject& panel = veil.gameObject();
  s.ctrl.panelFirstTimeGuide = &panel;
  s.modals.push_back(&panel);
  eng::Image& card = kit::panel(e, panel, "Guia", UiRect::at({0.5f, 0.5f}, {}, {1120.f, 680.f}), "ui/panel_paper");
  s.ctrl.howToPlayEs =
      &howToPlayPage(e, card.gameObject(), "HowToPlayEs",
                     {"Cómo jugar", "Toca la pantalla para fijar el ángulo del cañón mientras sube y baja.",
                      "Toca otra vez para la potencia. ¡Al máximo es un disparo perfecto!",
                      "En el aire, toca el ala para aletear. Cada aleteo gasta energía.",
                      "Vuela lejos, gana monedas y mejora tu gallina en la tienda.",
                      "Teclado: Espacio o clic para tocar y aletear · T turbo · Esc pausa · Espacio, Intro o Esc "
                      "cierran esta tarjeta"});
  s.ctrl.howToPlayEn = &howToPlayPage(
      e, card.gameObject(), "HowToPlayEn",
      {"How to play", "Tap the screen to fix the cannon's angle as it swings up and down.",
       "Tap again to set the power. Full power is a perfect shot!",
       "In the air, tap the wing to flap. Each flap spends energy.",
       "Fly far, earn coins and upgrade your chicken in the shop.",
       "Keyboard: Space or click to tap and flap · T turbo · Esc pause · Space, Enter or Esc close this card"});
  // The guide's own button only closes it.
  kit::textButton(
      e, card.gameObject(), "BotonCerrar", "¡Entendido!", "Got it!",
      UiRect::at({0.5f, 1.f}, {0.f, -30.f}, {300.f, 84.f}), palette::kGrass,
      [&panel] {
        // The captured panel is itself a reference, so the action reaches the game object and not
        // a local that ends with this function.
        scene::click();
        panel.setActive(false);
      },
      "ui/icon_check")
      .answersKeys = true;
  panel.setActive(false);
}

} // namespace

// Needs s.overlay to be set, since both panels are built on it. The call order also puts the
// introduction before the guide in s.modals.
void buildGuides(GameSceneParts& s) {
  buildIntro(s);
  buildHowToPlay(s);
}

} // namespace game
