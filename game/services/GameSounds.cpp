#include "game/services/GameSounds.h"

#include <map>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"

namespace game {

namespace {

// Clips already made (or being made) in this run, by recipe file. Synthesizing every sound
// takes a good part of a second of work; tests and the autoplay bot start many engines, and a
// clip never changes.
std::map<std::string, eng::ClipRef, std::less<>>& madeClips() {
  static std::map<std::string, eng::ClipRef, std::less<>> clips;
  return clips;
}

std::string keyOf(const eng::SoundBank& bank, std::string_view recipe) {
  // A bank that keeps lengths only must not hand its clips to one that plays them.
  return bank.folder() + (bank.lengthsOnly() ? "/length-only/" : "/") + std::string(recipe);
}

} // namespace

GameSounds::GameSounds(eng::Engine& engine) {
  eng::SoundBank& bank = engine.service<eng::AudioSystem>().sounds();
  auto& made = madeClips();
  bool missing = false;
  for (const Entry& e : table) {
    if (auto it = made.find(keyOf(bank, e.recipe)); it != made.end()) {
      bank.add(std::string(e.recipe), it->second);
    } else {
      missing = true;
    }
  }
  if (missing) {
    // The first time: every recipe handed to the sound workers; the scene starts meanwhile.
    bank.startAll();
  }
  for (const Entry& e : table) {
    made.emplace(keyOf(bank, e.recipe), bank.get(e.recipe));
  }
#define VORTELAN_SOUND_FETCH(field, recipe) field = bank.get(recipe);
  VORTELAN_GAME_SOUNDS(VORTELAN_SOUND_FETCH)
#undef VORTELAN_SOUND_FETCH
}

GameSounds& GameSounds::of(eng::Engine& engine) {
  return engine.service<GameSounds>();
}

eng::ClipRef GameSounds::byName(std::string_view clip) const {
#define VORTELAN_SOUND_MEMBER(field, recipe) &GameSounds::field,
  static constexpr std::array<eng::ClipRef GameSounds::*, kCount> kFields = {
      VORTELAN_GAME_SOUNDS(VORTELAN_SOUND_MEMBER)};
#undef VORTELAN_SOUND_MEMBER
  for (std::size_t i = 0; i < kCount; ++i) {
    if (table[i].clip == clip) {
      return this->*kFields[i];
    }
  }
  return nullptr;
}

} // namespace game
