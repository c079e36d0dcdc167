/*
 * Checks the game's sound table against the real recipe files and then against the clips made from
 * them. The first test reads each entry's recipe alone and compares its kind and loop flag with
 * what the clip's name implies. The second lets an engine make the whole set, looks every clip up
 * by name and in the audio bank, and repeats this with a second engine to show that the clips are
 * shared.
 */
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/services/GameSounds.h"

namespace game {
namespace {

const std::string kSounds = std::string(VORTELAN_ASSETS_DIR) + "/sounds";

// Music is recognised by name alone, so a new song whose name fits neither form would be tested as
// an effect.
bool isSong(std::string_view clip) {
  return clip.ends_with("Song") || clip == "bgmInGame" || clip == "bgmInMain";
}
bool isLoop(std::string_view clip) {
  return clip.ends_with("Loop");
}

// Returns at the first frame louder than 0.01 in either direction; a clip without frames counts as
// silent.
bool audible(const eng::AudioClip& clip) {
  for (std::size_t f = 0; f < clip.frames(); ++f) {
    if (std::fabs(clip.sample(f)) > 0.01f) {
      return true;
    }
  }
  return false;
}

TEST(GameSoundsTest, EveryClipHasARecipeOfItsKindThatReadsCleanly) {
  eng::log::setQuiet(true);
  for (const GameSounds::Entry& e : GameSounds::table) {
    const std::string path = kSounds + "/" + std::string(e.recipe) + ".json";
    ASSERT_TRUE(std::filesystem::exists(path)) << e.clip << " wants " << path;
    eng::log::clear();
    const auto recipe = eng::Synth::readFile(path, std::string(e.recipe));
    ASSERT_TRUE(recipe.has_value()) << e.clip;
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(eng::log::lines().empty()) << e.clip << ": " << eng::log::lines().front().text;
    if (isSong(e.clip)) {
      EXPECT_EQ(recipe->kind, eng::SoundRecipe::Kind::Tune) << e.clip << " is music";
    } else {
      EXPECT_EQ(recipe->kind, eng::SoundRecipe::Kind::Effect) << e.clip;
      EXPECT_EQ(recipe->loop, isLoop(e.clip)) << e.clip << ": only the engines and hums go round";
    }
  }
}

TEST(GameSoundsTest, AnEngineGetsEveryClipAudibleAndLaterEnginesShareThem) {
  eng::log::setQuiet(true);
  eng::log::clear();
  eng::Engine first;
  first.platform().setAssetsDir(VORTELAN_ASSETS_DIR);
  const GameSounds& sounds = GameSounds::of(first);
  EXPECT_EQ(&sounds, &first.service<GameSounds>()) << "one set per engine";
  for (const GameSounds::Entry& e : GameSounds::table) {
    const eng::ClipRef clip = sounds.byName(e.clip);
    ASSERT_NE(clip, nullptr) << e.clip;
    // A clip carries the name of its recipe, not of its table entry, and the bank is searched by
    // that name too.
    EXPECT_EQ(clip->name(), e.recipe) << e.clip;
    EXPECT_EQ(clip, first.service<eng::AudioSystem>().clip(e.recipe)) << "the engine's bank has it too";
    EXPECT_GT(clip->length(), 0.02f) << e.clip;
    EXPECT_LT(clip->length(), isSong(e.clip) ? 180.f : 6.f) << e.clip;
    EXPECT_TRUE(audible(*clip)) << e.clip << " came out silent";
  }
  EXPECT_TRUE(eng::log::lines().empty()) << eng::log::lines().front().text;
  EXPECT_EQ(sounds.byName("cannonSfx"), sounds.cannonSfx);
  EXPECT_EQ(sounds.byName("audioMenuButton"), sounds.audioMenuButton);
  EXPECT_EQ(sounds.byName("noSuchSound"), nullptr);
  EXPECT_EQ(sounds.bgmInGame, sounds.standardSong) << "the ending gives way to the usual song";

  // The first engine is still alive, so its clips can be compared directly with those of the
  // second.
  eng::Engine second;
  second.platform().setAssetsDir(VORTELAN_ASSETS_DIR);
  const GameSounds& again = second.service<GameSounds>();
  for (const GameSounds::Entry& e : GameSounds::table) {
    EXPECT_EQ(again.byName(e.clip), sounds.byName(e.clip)) << e.clip << " is made once a run";
    EXPECT_EQ(second.service<eng::AudioSystem>().clip(e.recipe), sounds.byName(e.clip)) << e.clip;
  }
}

} // namespace
} // namespace game
