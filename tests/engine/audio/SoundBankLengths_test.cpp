// A bank that keeps lengths only (a run that plays no sound) makes every clip as long as the
// synthesized one, so that what waits for a sound to end waits exactly as long: effects and
// tunes, loops and one-shots, with and without echo, all the shipped recipes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/SoundBank.h"
#include "engine/platform/Log.h"

namespace {

const std::string kSounds = std::string(VORTELAN_TESTS_DIR) + "/../assets/sounds";

TEST(SoundBankLengths, EveryShippedClipHasTheLengthAndChannelsOfItsRendering) {
  eng::log::setQuiet(true);
  eng::SoundBank full(kSounds);
  eng::SoundBank lengths(kSounds);
  lengths.setLengthsOnly(true);
  full.loadAll();
  lengths.loadAll();
  const std::vector<std::string> names = full.recipeNames();
  ASSERT_GT(names.size(), 20u);
  for (const std::string& n : names) {
    const eng::ClipRef made = full.get(n);
    const eng::ClipRef counted = lengths.get(n);
    EXPECT_EQ(counted->frames(), made->frames()) << n;
    EXPECT_EQ(counted->channels(), made->channels()) << n;
    EXPECT_TRUE(counted->lengthOnly()) << n;
    EXPECT_FALSE(made->lengthOnly()) << n;
    // It plays as silence, wherever a back end reads it.
    EXPECT_EQ(counted->sample(counted->frames() / 2), 0.f) << n;
    EXPECT_EQ(counted->toStereoInt16().size(), counted->frames() * 2) << n;
  }
}

} // namespace
