#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Vec2.h"

namespace eng {
class Animator;
class GameObject;
class Text;
} // namespace eng

namespace game {

// The surprise egg's prize panel, on the egg figure inside it. The player taps the egg until
// it bursts; three chests appear, and opening all three pays the two egg prizes drawn when the
// panel was first shown and sets the coin doubler for the next flight. Four seconds later it
// posts "finHuevoSorpresa" and the results take over again.
//
// Each game loads a fresh scene, so every egg starts from these values and a new draw.
class CtrlHuevoSorpresa : public eng::Behaviour {
public:
  // --- fields, in the order the game declares them -------------------------------------
  std::int32_t numberOfTouchs = 8; // taps still needed to burst the egg
  eng::Prefab efectoToque;         // at each tap and at each opened chest
  eng::Prefab efectoExplota;       // the burst of the egg
  eng::ClipRef toqueSfx;
  eng::ClipRef explotaSfx;
  eng::ClipRef previoSfx;
  eng::ClipRef successSfx;
  eng::ClipRef chestOpenning;
  eng::Animator* huevoAnim = nullptr;   // the egg figure's own, taken at creation
  eng::GameObject* highLight = nullptr; // the glow behind the egg
  eng::GameObject* grupoCofres = nullptr;
  eng::Text* huevosActualText = nullptr;
  eng::Text* huevosCofre1Text = nullptr;
  eng::Text* huevosCofre2Text = nullptr;
  std::int32_t eggPrize1 = 0;
  std::int32_t eggPrize2 = 0;
  std::int32_t huevosActual = 0;
  std::int32_t cofresAbiertos = 0;

  // The prize pairs, one of which is drawn uniformly. Two rows are the same pair, so that one
  // comes up twice as often as the others.
  static constexpr std::array<std::pair<std::int32_t, std::int32_t>, 8> kPrizeTable{
      {{100, 200}, {300, 200}, {200, 300}, {100, 300}, {300, 300}, {200, 300}, {100, 100}, {300, 100}}};
  static constexpr float kCloseDelay = 4.f;

  // --- operations ------------------------------------------------------------------------
  // Starts the burst; the egg's burst animation calls it once, after the last tap.
  void explotaHuevo();
  // Bound to each chest's button with the chest's index among the children of grupoCofres.
  void abreCofre(int n);

  void asignaPrizes();
  eng::Sequence comienzaExplosion();
  void cierraPanelHuevo();

  void onCreate() override;
  void onEnable() override;
  void onFrame(float dt) override;

private:
  void registraToque(eng::Vec2 referencePixels, float volume);
  [[nodiscard]] bool reachesPanel(eng::Vec2 referencePixels) const;
  void spawnAt(const eng::Prefab& effect, eng::Vec2 world, eng::GameObject* parent);

  bool shownOnce_ = false;
};

} // namespace game
