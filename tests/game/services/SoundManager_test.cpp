/*
 * Exercises the game's sound player on an engine whose null mixer records voices, volumes and
 * positions without making a sound. Each run builds a game state and a sound object with four
 * channels; the tests call the player, then look at both the channels and the mixer's voices. The
 * mute flags live in the game state and are saved with it, so some tests tear a run down and start
 * another on the same folder. The player is also reachable through a static pointer, which has to
 * be cleared before the next run begins.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/persistence/EstadoJuego.h"
#include "game/persistence/TempDir.h"
#include "game/services/SoundManager.h"

namespace game {
namespace {

// The sound object as the scenes make it: four channels and the player on one object.
struct SoundObject {
  eng::GameObject* object = nullptr;
  eng::AudioSource* sfx1 = nullptr;
  eng::AudioSource* sfx2 = nullptr;
  eng::AudioSource* gameMusic = nullptr;
  eng::AudioSource* menuMusic = nullptr;
  SoundManager* player = nullptr;
};

// The lengths matter: the long effect outlasts the short one, so a channel can be kept busy, and a
// 30-second song can be stepped past its end.
struct Clips {
  eng::ClipRef click = eng::AudioClip::silence("click", 0.2f);
  eng::ClipRef gameSong = eng::AudioClip::silence("game song", 30.f);
  eng::ClipRef menuSong = eng::AudioClip::silence("menu song", 30.f);
  eng::ClipRef longSfx = eng::AudioClip::silence("long effect", 1.f);
  eng::ClipRef shortSfx = eng::AudioClip::silence("short effect", 0.3f);
};

// All four sources have the same type, so the player knows them only by these assignments.
// Swapping two would make the channel checks below test the wrong one.
SoundObject makeSoundObject(eng::Engine& engine, const Clips& clips) {
  SoundObject s;
  s.object = &engine.createObject("SoundManager");
  s.sfx1 = &s.object->addComponent<eng::AudioSource>();
  s.sfx2 = &s.object->addComponent<eng::AudioSource>();
  s.gameMusic = &s.object->addComponent<eng::AudioSource>();
  s.menuMusic = &s.object->addComponent<eng::AudioSource>();
  s.player = &s.object->addComponent<SoundManager>();
  s.player->sourceSfx = s.sfx1;
  s.player->sourceSfx2 = s.sfx2;
  s.player->sourceMusic = s.gameMusic;
  s.player->sourceMusic2 = s.menuMusic;
  s.player->audioMenuButton = clips.click;
  s.player->bgmInGame = clips.gameSong;
  s.player->bgmInMain = clips.menuSong;
  return s;
}

// One run of the application: an engine on a data folder with the store and the sound player
// made in the first scene, store first, as the game makes them.
struct AppRun {
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  EstadoJuego* estado = nullptr;
  SoundObject sound;

  // The data folder and the language are set before anything is built, because the game state
  // reads its save when it starts.
  AppRun(const std::string& dataDir, const Clips& clips) {
    engine->platform().setDataDir(dataDir);
    engine->platform().setSystemLanguage("en");
    engine->build([&] {
      estado = &engine->createObject("EstadoJuego").addComponent<EstadoJuego>();
      sound = makeSoundObject(*engine, clips);
    });
    engine->stepFrames(1); // both start: the save is loaded, then the mute flags applied
  }

  // Casting to a reference throws if the engine runs on another mixer, so a test cannot go on with
  // a wrong one.
  eng::NullMixer& mixer() const { return dynamic_cast<eng::NullMixer&>(engine->service<eng::AudioSystem>().mixer()); }

  // The voices now playing a clip (the null mixer numbers voices from 1 and never reuses one).
  std::vector<eng::VoiceId> voicesOf(const eng::ClipRef& clip) const {
    std::vector<eng::VoiceId> out;
    // Going up through the numbers returns voices in the order they started, so the first entry is
    // the oldest. The scan ends at 511, far above what a test here starts.
    for (eng::VoiceId v = 1; v < 512; ++v) {
      if (mixer().clip(v) == clip.get()) {
        out.push_back(v);
      }
    }
    return out;
  }
};

class SoundManagerTest : public ::testing::Test {
protected:
  SoundManagerTest() {
    eng::log::setQuiet(true);
    eng::log::clear();
  }

  TempDir dir;
  Clips clips;
  // Declared after dir and clips because it is built from both, and so destroyed before them.
  std::unique_ptr<AppRun> run = std::make_unique<AppRun>(dir.path(), clips);
  // Refers into the run made above, so it dangles as soon as run is reset. Tests that restart have
  // to use run->sound instead.
  SoundObject& s = run->sound;
};

TEST_F(SoundManagerTest, TheFirstPlayerIsTheOneAndSurvivesLoads) {
  EXPECT_EQ(SoundManager::soundManager, s.player);
  EXPECT_TRUE(s.object->persistent());
  // Quitting must clear the static pointer, or it would still point at a player of a finished run.
  run->engine->quit();
  EXPECT_EQ(SoundManager::soundManager, nullptr) << "quitting lets go of the player";
}

TEST_F(SoundManagerTest, EffectsTakeTheSecondChannelWhileTheFirstPlays) {
  s.player->playSfx(clips.longSfx, 0.5f);
  EXPECT_TRUE(s.sfx1->isPlaying());
  EXPECT_FALSE(s.sfx2->isPlaying());

  s.player->playSfx(clips.shortSfx, 0.6f);
  EXPECT_TRUE(s.sfx2->isPlaying()) << "the first channel was busy";

  // Both busy: the new effect is piled on the second channel, the first goes on untouched.
  s.player->playSfx(clips.shortSfx, 0.7f);
  const auto shorts = run->voicesOf(clips.shortSfx);
  // Two voices of the short clip show that the third effect did not cut off the second. They come
  // oldest first, so 0.6 is expected before 0.7.
  ASSERT_EQ(shorts.size(), 2u) << "one-shots on a channel overlap";
  EXPECT_FLOAT_EQ(run->mixer().volume(shorts[0]), 0.6f);
  EXPECT_FLOAT_EQ(run->mixer().volume(shorts[1]), 0.7f);
  ASSERT_EQ(run->voicesOf(clips.longSfx).size(), 1u);
  EXPECT_FLOAT_EQ(run->mixer().volume(run->voicesOf(clips.longSfx)[0]), 0.5f);

  // Once the first channel is done, it takes the next effect again.
  run->engine->stepSeconds(1.1f);
  // 1.1 seconds outlast the 1-second effect and the 0.3-second ones, so both channels are idle and
  // the first is preferred again.
  EXPECT_FALSE(s.sfx1->isPlaying());
  s.player->playSfx(clips.shortSfx, 0.2f);
  EXPECT_TRUE(s.sfx1->isPlaying());
  EXPECT_FALSE(s.sfx2->isPlaying());
}

TEST_F(SoundManagerTest, TheClickPlaysAsAnEffectAndNothingHappensWithoutAClip) {
  s.player->playMenuButton(0.7f);
  const auto clicks = run->voicesOf(clips.click);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_FLOAT_EQ(run->mixer().volume(clicks[0]), 0.7f);
  EXPECT_TRUE(s.sfx1->isPlaying());

  s.player->playSfx(nullptr, 1.f);
  // The click is still the one voice playing: a null clip neither starts a voice nor stops what is
  // sounding.
  EXPECT_EQ(run->mixer().playingCount(), 1u);
}

TEST_F(SoundManagerTest, GameAndMenuMusicTakeTurnsAndLoop) {
  s.player->playMusicInMenu(0.4f);
  ASSERT_EQ(run->voicesOf(clips.menuSong).size(), 1u);
  EXPECT_TRUE(s.menuMusic->loop());
  EXPECT_FLOAT_EQ(s.menuMusic->volume(), 0.4f);

  s.player->playMusicInGame(0.4f);
  EXPECT_FALSE(s.menuMusic->isPlaying()) << "the game music stops the menu's";
  ASSERT_EQ(run->voicesOf(clips.gameSong).size(), 1u);
  EXPECT_EQ(s.gameMusic->clip(), clips.gameSong);
  EXPECT_TRUE(s.gameMusic->loop());
  EXPECT_FLOAT_EQ(run->mixer().volume(run->voicesOf(clips.gameSong)[0]), 0.4f);

  // Past the song's end it goes round again.
  run->engine->stepSeconds(31.f);
  ASSERT_EQ(run->voicesOf(clips.gameSong).size(), 1u);
  // 31 seconds into a 30-second loop the position is about 1, so more than 0.5 shows that it
  // wrapped and went on.
  const double before = run->mixer().position(run->voicesOf(clips.gameSong)[0]);
  EXPECT_GT(before, 0.5);

  s.player->playMusicInGame(0.4f);
  ASSERT_EQ(run->voicesOf(clips.gameSong).size(), 1u);
  // No frame is stepped after the call, so a restarted song stands at exactly zero.
  EXPECT_EQ(run->mixer().position(run->voicesOf(clips.gameSong)[0]), 0.0) << "calling it again restarts the song";

  s.player->playMusicInMenu(0.4f);
  EXPECT_FALSE(s.gameMusic->isPlaying());
  EXPECT_TRUE(s.menuMusic->isPlaying());
}

// A new stretch of the world brings its tune in place of the game music, and only of it: the
// menu's music, or silence, are left alone.
TEST_F(SoundManagerTest, AStretchsTuneTakesOverTheGameMusicOnly) {
  const eng::ClipRef beach = eng::AudioClip::silence("beach song", 30.f);

  s.player->playMusicInMenu(0.4f);
  // Here the game music is not playing, so the tune is ignored and not kept for later.
  s.player->cambiaMusicaDeTramo(beach);
  EXPECT_TRUE(run->voicesOf(beach).empty()) << "the menu plays on";
  EXPECT_EQ(s.menuMusic->clip(), clips.menuSong);

  s.player->playMusicInGame(0.4f);
  s.player->cambiaMusicaDeTramo(beach);
  ASSERT_EQ(run->voicesOf(beach).size(), 1u);
  EXPECT_TRUE(run->voicesOf(clips.gameSong).empty()) << "one tune at a time";
  EXPECT_TRUE(s.gameMusic->loop());
  // No volume is passed with the tune; it takes over the 0.4 the game music was started with.
  EXPECT_FLOAT_EQ(run->mixer().volume(run->voicesOf(beach)[0]), 0.4f) << "at the game music's volume";

  run->engine->stepSeconds(2.f);
  const double at = run->mixer().position(run->voicesOf(beach)[0]);
  s.player->cambiaMusicaDeTramo(beach);
  // No time passes between the two readings, so equal positions mean that the voice was left
  // alone.
  EXPECT_EQ(run->mixer().position(run->voicesOf(beach)[0]), at) << "the same tune is not restarted";

  // With the channel stopped, a new tune must not start it again, even though it is a different
  // clip from the last.
  s.gameMusic->stop();
  s.player->cambiaMusicaDeTramo(clips.gameSong);
  EXPECT_FALSE(s.gameMusic->isPlaying()) << "a stopped game music stays stopped";
}

TEST_F(SoundManagerTest, UnmutingTheMusicOnTheMenuStartsTheGameMusic) {
  s.player->playMusicInMenu(0.4f);
  s.player->MuteMusic();
  EXPECT_TRUE(run->estado->muteMusic);
  EXPECT_TRUE(s.gameMusic->mute());
  EXPECT_TRUE(s.menuMusic->mute());
  EXPECT_TRUE(s.menuMusic->isPlaying()) << "muted music plays on silently";
  // The channel keeps its voice and only what the mixer hears drops to zero, so mute and stop are
  // separate things.
  EXPECT_FLOAT_EQ(run->mixer().volume(run->voicesOf(clips.menuSong)[0]), 0.f);

  // MuteMusic() is a switch: the second call lifts the mute. It also stops the menu music and
  // starts the game music, whichever was playing before.
  s.player->MuteMusic();
  EXPECT_FALSE(run->estado->muteMusic);
  EXPECT_FALSE(s.gameMusic->mute());
  EXPECT_FALSE(s.menuMusic->mute());
  EXPECT_FALSE(s.menuMusic->isPlaying()) << "not the menu music";
  ASSERT_EQ(run->voicesOf(clips.gameSong).size(), 1u);
  // Nothing in this test gave the game channel a volume, so 0.4 is the level that unmuting itself
  // starts the song at.
  EXPECT_FLOAT_EQ(run->mixer().volume(run->voicesOf(clips.gameSong)[0]), 0.4f);
  EXPECT_TRUE(s.gameMusic->loop());
}

TEST_F(SoundManagerTest, MutingEffectsSilencesTheClickAndMutingMusicLeavesEffects) {
  s.player->MuteMusic();
  EXPECT_FALSE(s.sfx1->mute());
  EXPECT_FALSE(s.sfx2->mute());
  s.player->playMenuButton(0.7f);
  // No frame is stepped in this test, so the 0.2-second click is still a live voice each time it
  // is looked up.
  EXPECT_FLOAT_EQ(run->mixer().volume(run->voicesOf(clips.click)[0]), 0.7f) << "effects are still heard";

  s.player->MuteSfx();
  EXPECT_TRUE(run->estado->muteSfx);
  EXPECT_TRUE(s.sfx1->mute());
  EXPECT_TRUE(s.sfx2->mute());
  EXPECT_FLOAT_EQ(run->mixer().volume(run->voicesOf(clips.click)[0]), 0.f) << "a click already sounding goes quiet";
  s.player->playMenuButton(0.7f);
  const auto clicks = run->voicesOf(clips.click);
  ASSERT_EQ(clicks.size(), 2u) << "a muted channel still plays, silently";
  // The second entry is the newer click, started while the channel was already muted; it must
  // begin silent too.
  EXPECT_FLOAT_EQ(run->mixer().volume(clicks[1]), 0.f);
  // Each switch touches its own pair of channels, so the music muted at the top is still muted
  // here.
  EXPECT_TRUE(s.gameMusic->mute()) << "the music stays as it was";

  s.player->MuteSfx();
  EXPECT_FALSE(run->estado->muteSfx);
  EXPECT_FALSE(s.sfx1->mute());
  EXPECT_FALSE(s.sfx2->mute());
}

TEST_F(SoundManagerTest, ASecondPlayerInAReloadedSceneDestroysItselfAndTheMusicGoesOn) {
  int built = 0;
  // The reloaded scene brings its own sound object, as the real one does, so every load sets a
  // second player against the surviving one.
  run->engine->scenes().registerScene("GameScene", [&](eng::Engine& e) {
    makeSoundObject(e, clips);
    ++built;
  });
  s.player->playMusicInGame(0.4f);
  run->engine->stepSeconds(2.f);
  const auto voice = run->voicesOf(clips.gameSong);
  ASSERT_EQ(voice.size(), 1u);

  for (int load = 1; load <= 2; ++load) {
    run->engine->scenes().loadSceneAsync("GameScene");
    run->engine->stepFrames(2);
    // Proves that the scene was really built, and with it a second player; otherwise the count of
    // one below would mean nothing.
    ASSERT_EQ(built, load);
    int players = 0;
    for (const auto& object : run->engine->objects()) {
      players += object->getComponent<SoundManager>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(players, 1) << "the newcomer is gone, load " << load;
    EXPECT_EQ(SoundManager::soundManager, s.player);
    // Both objects carry the same name, so finding the old one shows that the newcomer's whole
    // object has gone and not just its component.
    EXPECT_EQ(run->engine->find("SoundManager"), s.object);
    EXPECT_EQ(run->voicesOf(clips.gameSong), voice) << "the same song, not started again";
    // The song had played 2 seconds before the loads, so a position beyond that means it kept
    // running through them.
    EXPECT_GT(run->mixer().position(voice[0]), 2.0);
  }
}

TEST_F(SoundManagerTest, ANewSaveStartsUnmutedAndTheFlagsSurviveARestart) {
  for (eng::AudioSource* channel : {s.sfx1, s.sfx2, s.gameMusic, s.menuMusic}) {
    EXPECT_FALSE(channel->mute());
  }
  EXPECT_FALSE(run->estado->muteMusic);
  EXPECT_FALSE(run->estado->muteSfx);

  struct Case {
    bool music;
    bool sfx;
  };
  // Starting from both flags off, each case differs from the one before by a single flag, so one
  // switch is pressed per round and the other flag must come through the restart unchanged.
  for (const Case c : {Case{true, false}, Case{true, true}, Case{false, true}, Case{false, false}}) {
    // The calls toggle and do not set, so they are made only when the loaded flag differs from the
    // one wanted.
    if (run->estado->muteMusic != c.music) {
      run->sound.player->MuteMusic();
    }
    if (run->estado->muteSfx != c.sfx) {
      run->sound.player->MuteSfx();
    }
    // Quit and start again on the same data folder: the new player reads the saved flags.
    run.reset();
    // The old run must be gone before the next is made: a player that finds the static pointer
    // taken would destroy itself as a duplicate.
    ASSERT_EQ(SoundManager::soundManager, nullptr);
    run = std::make_unique<AppRun>(dir.path(), clips);
    // The fixture's s still refers to the first run, which no longer exists, so the new sound
    // object is taken from run.
    const SoundObject& again = run->sound;
    EXPECT_EQ(run->estado->muteMusic, c.music);
    EXPECT_EQ(run->estado->muteSfx, c.sfx);
    EXPECT_EQ(again.gameMusic->mute(), c.music);
    EXPECT_EQ(again.menuMusic->mute(), c.music);
    EXPECT_EQ(again.sfx1->mute(), c.sfx);
    EXPECT_EQ(again.sfx2->mute(), c.sfx);
  }
}

TEST_F(SoundManagerTest, WithoutAStoreTheSwitchesDoNothing) {
  // A player alone (no game state) must not crash or invent flags.
  run.reset();
  eng::Engine engine;
  engine.platform().setDataDir(dir.path());
  SoundObject alone;
  // No game state is created in this engine, so the player has nowhere to keep a flag and both
  // switches leave the channels unmuted.
  engine.build([&] { alone = makeSoundObject(engine, clips); });
  engine.stepFrames(1);
  alone.player->MuteMusic();
  alone.player->MuteSfx();
  EXPECT_FALSE(alone.gameMusic->mute());
  EXPECT_FALSE(alone.sfx1->mute());
  // Effects do not depend on the game state, so the click is still played.
  alone.player->playMenuButton(0.7f);
  EXPECT_TRUE(alone.sfx1->isPlaying());
}

} // namespace
} // namespace game
