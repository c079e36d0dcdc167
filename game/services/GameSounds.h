/*
 * Builds the game's set of clips from one macro list of field names and recipes. The list is
 * expanded into the name table and the clip members here, and into the fetches and the member
 * pointers of byName in GameSounds.cpp. Because these expansions share one order, row i of the
 * table and member pointer i belong together. A new sound is therefore one new line in the list
 * plus its recipe. The constructor assigns the members, so they can be read as soon as the service
 * exists.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineService.h"

namespace eng {
// Named only, as this header takes the engine by reference and never looks inside it;
// GameSounds.cpp includes the full class.
class Engine;
}

namespace game {

// Every clip the game plays, named as the behaviours' fields that hold it, with the recipe of
// assets/sounds it is synthesized from. A field name means the same sound in every behaviour
// that has it (`explosionSfx`, `toqueSfx`, `coinsSfx`...), so one name needs one recipe.
// The last group are the clips of looping audio sources that belong to objects of the world.
#define VORTELAN_GAME_SOUNDS(X)                                                                                        \
  /* the sound manager */                                                                                              \
  X(audioMenuButton, "click")                                                                                          \
  X(bgmInGame, "music_game")                                                                                           \
  X(bgmInMain, "music_menu")                                                                                           \
  /* the game controller, the cannons and the final sequence */                                                        \
  X(cannonSfx, "cannon")                                                                                               \
  X(blingSfx, "bling")                                                                                                 \
  X(wowSfx, "wow")                                                                                                     \
  X(levelUpSfx, "level_up")                                                                                            \
  X(chestOpenning, "chest_open")                                                                                       \
  X(coinJackpotSfx, "coin_jackpot")                                                                                    \
  X(finalShotSfx, "final_shot")                                                                                        \
  X(noAmmoSfx, "no_ammo")                                                                                              \
  X(reactorEndSfx, "reactor_end")                                                                                      \
  X(endingSong, "music_ending")                                                                                        \
  X(standardSong, "music_game")                                                                                        \
  X(explosionSfx, "explosion")                                                                                         \
  X(toqueSfx, "tap")                                                                                                   \
  X(cheers, "cheers")                                                                                                  \
  X(banjoWin, "banjo_win")                                                                                             \
  X(winSound2, "win")                                                                                                  \
  /* the chicken in flight, its contacts and the rocket */                                                             \
  X(chickenStart, "rocket_start")                                                                                      \
  X(coinsSfx, "coin")                                                                                                  \
  X(energySfx, "munch")                                                                                                \
  X(boingSound, "boing")                                                                                               \
  X(barroSound, "splat")                                                                                               \
  X(waterSplash, "splash")                                                                                             \
  X(pigSfx, "oink")                                                                                                    \
  X(vacaSfx, "moo")                                                                                                    \
  X(sheepSfx, "baa")                                                                                                   \
  X(cajaRotaSfx, "crunch")                                                                                             \
  X(huevoSorpresaSfx, "surprise_egg")                                                                                  \
  X(bombaSfx, "bomb")                                                                                                  \
  X(balloonPop, "pop")                                                                                                 \
  X(shutDown, "shut_down")                                                                                             \
  X(birdSound, "bird")                                                                                                 \
  X(iceBreakSfx, "ice_break")                                                                                          \
  X(snowSfx, "snow_puff")                                                                                              \
  X(alceSfx, "moose")                                                                                                  \
  X(camelSfx, "camel")                                                                                                 \
  X(vasijaSfx, "pot_break")                                                                                            \
  X(zombiSfx, "zombie")                                                                                                \
  X(fantasmaSfx, "ghost")                                                                                              \
  X(calderoSfx, "cauldron")                                                                                            \
  X(skullSfx, "skull")                                                                                                 \
  X(leonSfx, "lion")                                                                                                   \
  X(elefanteSfx, "elephant")                                                                                           \
  /* weapon X's flame */                                                                                               \
  X(manDamageSfx, "hurt")                                                                                              \
  /* the stretches of the world: their world file names the tune */                                                    \
  X(granjaSong, "music_farm")                                                                                          \
  X(playaSong, "music_beach")                                                                                          \
  X(nieveSong, "music_snow")                                                                                           \
  X(desiertoSong, "music_desert")                                                                                      \
  X(embrujadoSong, "music_haunted")                                                                                    \
  X(sabanaSong, "music_savanna")                                                                                       \
  X(pixelSong, "music_pixel")                                                                                          \
  X(monstruoSong, "music_monster")                                                                                     \
  X(laboratorioSong, "music_lab")                                                                                      \
  /* world objects: barrel cannons and wing refills */                                                                 \
  X(barrilSfx, "barrel")                                                                                               \
  X(itemSfx, "item")                                                                                                   \
  /* the shop and the surprise egg */                                                                                  \
  X(buttonWrong, "wrong")                                                                                              \
  X(upgradeSound, "upgrade")                                                                                           \
  X(previoSfx, "egg_pre")                                                                                              \
  X(explotaSfx, "egg_burst")                                                                                           \
  X(successSfx, "success")                                                                                             \
  /* the missions */                                                                                                   \
  X(completadaSFX, "mission_complete")                                                                                 \
  /* looping sources: the rocket, the magnet, the van, the plane, weapon X's flame */                                  \
  X(rocketLoop, "rocket")                                                                                              \
  X(magnetLoop, "magnet")                                                                                              \
  X(vanEngineLoop, "van_engine")                                                                                       \
  X(planeEngineLoop, "propeller")                                                                                      \
  X(flameLoop, "rocket")

// One row of the table. Both views refer to string literals from the macro list, so a row can be
// copied and kept without owning anything. A clip name occurs once, because it also becomes a
// member name and a second one would not compile. A recipe may repeat: "music_game" serves
// bgmInGame and standardSong, and "rocket" serves rocketLoop and flameLoop.
struct GameSoundEntry {
  // Spelled exactly as the member, capitals included, since byName compares whole names: it finds
  // "completadaSFX" but not "completadaSfx".
  std::string_view clip;   // the field name
  // The name the sound bank is asked for, and the last part of the key under which a made clip is
  // remembered for later engines. Rows that share a recipe share that key, so the second one adds
  // nothing to the store.
  std::string_view recipe; // assets/sounds/<recipe>.json
};

// The # turns the field name into text, and the trailing comma separates the rows: X(cannonSfx,
// "cannon") becomes GameSoundEntry{"cannonSfx", "cannon"} and a comma. The helper is undefined
// right after its use, so its name does not leak into the files that include this header.
#define VORTELAN_SOUND_ENTRY(field, recipe) GameSoundEntry{#field, recipe},
// std::to_array counts the rows itself, so no size has to be kept in step with the list. Being
// constexpr, the table is ready before any code runs, and inline makes it one table for all the
// files that include it. Its rows keep the order of the list, which byName relies on.
inline constexpr auto kGameSoundTable = std::to_array<GameSoundEntry>({VORTELAN_GAME_SOUNDS(VORTELAN_SOUND_ENTRY)});
#undef VORTELAN_SOUND_ENTRY

// The clips by name, for the scene builder: `GameSounds::of(engine).cannonSfx`.
// Made once per engine; the clips themselves are synthesized once per run of the program and
// shared by every engine after the first, since a clip never changes once made.
class GameSounds : public eng::EngineService {
public:
  using Entry = GameSoundEntry;
  // Taken from the table, so it follows the list. In byName it is both the length of the member
  // pointer array and the bound of the search, which keeps the loop inside both arrays.
  static constexpr std::size_t kCount = kGameSoundTable.size();
  // A reference to the one table, not a copy. An index found here also picks the member pointer in
  // byName: table[0].clip is "audioMenuButton", so that name leads to pointer 0, the member
  // audioMenuButton.
  static constexpr const std::array<Entry, kCount>& table = kGameSoundTable;

  // Goes over the list in steps whose order matters. Clips already made in this run are first
  // added to this engine's bank; if even one recipe is still unmade, the bank is told to start
  // them all. Then each clip is fetched and remembered for later engines, where an entry already
  // present stays as it is. The members are assigned last. The engine must be able to supply its
  // AudioSystem, whose bank is used throughout.
  explicit GameSounds(eng::Engine& engine);
  // The engine's set, made on first use.
  [[nodiscard]] static GameSounds& of(eng::Engine& engine);

// The member takes the list's name as it stands, so a misspelt name in code fails to compile,
// while the same slip in a text passed to byName shows only at run time, as a null clip.
#define VORTELAN_SOUND_FIELD(field, recipe) eng::ClipRef field;
  // Declares one public member for each line of the list, in list order. Two fields with the same
  // recipe, such as bgmInGame and standardSong, are still separate members, so assigning one
  // leaves the other as it was. Taking a line out of the list also takes out the member, and code
  // that still names it stops compiling.
  VORTELAN_GAME_SOUNDS(VORTELAN_SOUND_FIELD)
#undef VORTELAN_SOUND_FIELD

  // The clip of a field name; nullptr for a name the game does not use.
  [[nodiscard]] eng::ClipRef byName(std::string_view clip) const;
};

} // namespace game
