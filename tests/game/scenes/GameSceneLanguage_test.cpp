// The scene speaks the player's language: Spanish for a Spanish system, English for any other.
#include <ostream>

#include "tests/game/scenes/GameSceneRun.h"

namespace game::scenes_test {
namespace {

struct LanguageCase {
  const char* system;
  bool english;
  friend void PrintTo(const LanguageCase& k, std::ostream* out) { *out << k.system; }
};

class GameSceneLanguage : public GameSceneRun, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(GameSceneLanguage, ScenePairsAndTextsBuiltInCodeFollowTheSystemLanguage) {
  const LanguageCase& k = GetParam();
  start(k.system);
  GameCtrl& c = ctrl();
  // The introduction and a pair of labels made in the scene.
  EXPECT_EQ(shown(c.firstShowEn), k.english);
  EXPECT_EQ(shown(c.firstShowEs), !k.english);
  const eng::GameObject& play = object("BotonJugar");
  const eng::GameObject* labels = play.findChild("Texto");
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(shown(labels->findChild("TextoEn")), k.english);
  EXPECT_EQ(shown(labels->findChild("TextoEs")), !k.english);
  // Texts written in code.
  EXPECT_EQ(c.playerLevelText->text, k.english ? "Level - <size=30>1</size>" : "Nivel - <size=30>1</size>");

  toTheCannon();
  EXPECT_EQ(textOf("AimHint"), k.english ? "Tap to fix the angle" : "Toca para fijar el ángulo");
  c.panelEndFly->setActive(true);
  c.buttonPlay->setActive(true);
  tap("ButtonPlay");
  EXPECT_EQ(textOf("LoadingText"), k.english ? "Loading..." : "Cargando...");
}

INSTANTIATE_TEST_SUITE_P(Systems, GameSceneLanguage,
                         ::testing::Values(LanguageCase{"es", false}, LanguageCase{"en", true},
                                           LanguageCase{"fr", true}, LanguageCase{"pt", true}),
                         [](const ::testing::TestParamInfo<LanguageCase>& p) { return std::string(p.param.system); });

} // namespace
} // namespace game::scenes_test
