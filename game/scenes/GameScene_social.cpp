// The social network's buttons: a strip on the main menu (log in, share, invite, friends, with
// the player's name and the friends who play) and share and invite on the results.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameCtrl.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/HideUnderPanels.h"
#include "game/scenes/Palette.h"
#include "game/scenes/UiKit.h"
#include "game/services/FBCtrl.h"
#include "game/services/Settings.h"

namespace game {

namespace {

using eng::UiRect;

// The results reveal their ways on one by one; the social buttons come with the last of them.
class ShownWith : public eng::Behaviour {
public:
  eng::GameObject* leader = nullptr;

  void onLateFrame(float /*dt*/) override {
    const bool on = leader != nullptr && leader->activeInHierarchy();
    for (eng::GameObject* c : gameObject().children()) {
      if (c->activeSelf() != on) {
        c->setActive(on);
      }
    }
  }
};

constexpr int kInvitableLimit = 25;

} // namespace

void buildSocial(GameSceneParts& s) {
  eng::Engine& e = s.engine;
  const Settings& settings = e.service<SettingsStore>().values;
  auto& fb = e.createObject("FBCtrl").addComponent<FBCtrl>();
  fb.shareUrl = settings.shareUrl;
  fb.pictureUrl = settings.sharePictureUrl;
  fb.AutoLoginEnabled = settings.socialAutoLogin;
  FBCtrl* f = &fb;

  // On the menu, over the sky at the top right, above the card of choices and flush with its
  // right edge (the sun stands to its left).
  eng::GameObject& strip =
      kit::group(e, *s.ctrl.panelMain, "Social", UiRect::at({1.f, 0.f}, {-22.f, 22.f}, {420.f, 150.f}));
  const eng::Vec2 round{76.f, 76.f};
  auto slot = [&](int i) { return UiRect::at({0.f, 0.f}, {static_cast<float>(i) * 88.f + 28.f, 0.f}, round); };
  kit::roundButton(e, strip, "BotonLogin", "ui/icon_login", slot(0), palette::kSky, [f] { f->LogIn(true); });
  kit::roundButton(e, strip, "BotonCompartir", "ui/icon_share", slot(1), palette::kGrass, [f] { f->Share(); });
  kit::roundButton(e, strip, "BotonInvitar", "ui/icon_invite", slot(2), palette::kButter, [f] { f->SendAppRequest(); });
  kit::roundButton(e, strip, "BotonAmigos", "ui/icon_friends", slot(3), palette::kCream, [f] {
    f->GetFriendsPlayingThisGame();
    f->ReqInvitableFriends(kInvitableLimit);
  });
  fb.textoNombre = &kit::label(e, strip, "TextoNombre", "", UiRect::at({0.f, 0.f}, {28.f, 84.f}, {380.f, 40.f}),
                               kit::Style{.size = 28, .color = palette::kCream, .bold = true, .shadow = true});
  // The friends who play, in a column under the title on the left.
  fb.FriendsText = &kit::label(
      e, *s.ctrl.panelMain, "FriendsText", "", UiRect::at({0.f, 0.f}, {60.f, 210.f}, {420.f, 260.f}),
      kit::Style{.size = 28, .color = palette::kCream, .bold = true, .align = eng::HAlign::Left, .shadow = true});

  // On the results, above their column of buttons (the missions take the bottom of the screen),
  // shown with the last of them.
  if (s.ctrl.buttonMain != nullptr && s.ctrl.buttonMain->parent() != nullptr &&
      s.ctrl.buttonMain->parent()->parent() != nullptr) {
    eng::GameObject& end = *s.ctrl.buttonMain->parent()->parent();
    const eng::Vec2 small{72.f, 72.f};
    eng::GameObject& row = kit::group(e, end, "SocialResultados", UiRect::at({1.f, 0.f}, {-14.f, 6.f}, {236.f, 76.f}));
    kit::roundButton(e, row, "BotonCompartir", "ui/icon_share", UiRect::at({0.f, 0.5f}, {40.f, 0.f}, small),
                     palette::kGrass, [f] { f->Share(); });
    kit::roundButton(e, row, "BotonInvitar", "ui/icon_invite", UiRect::at({1.f, 0.5f}, {-40.f, 0.f}, small),
                     palette::kButter, [f] { f->SendAppRequest(); });
    row.addComponent<ShownWith>().leader = s.ctrl.buttonMain;
    // Like the rest of the results, it makes way for the chests and the guides.
    row.addComponent<HideUnderPanels>().panels = resultsCovers(s.ctrl);
  }
}

} // namespace game
