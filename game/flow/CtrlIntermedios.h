#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace eng {
class CircleCollider2D;
class Collider2D;
class GameObject;
class SpriteRenderer;
} // namespace eng

namespace game {

// A trigger zone that, besides switching the blocks like CtrlFases, carries the world's one
// block of coins ahead to `posicionObjetivo` and shows every coin in it again, so a single set
// of coins serves the whole world.
class CtrlIntermedios : public eng::Behaviour {
public:
  // The active coins under the block when the zone starts, which it shows again each time.
  struct Monedas {
    std::vector<eng::SpriteRenderer*> sprites;
    std::vector<eng::CircleCollider2D*> circles;
  };
  // The coins as the zones that start together find them: the first to start walks the block,
  // the others of that frame share what it found (a long world has many zones).
  struct MonedasAlEmpezar {
    std::uint64_t frame = 0;
    std::shared_ptr<const Monedas> found;
  };

  eng::GameObject* bloqueAnterior = nullptr;
  eng::GameObject* bloquePosterior = nullptr;
  eng::GameObject* posicionObjetivo = nullptr;   // where the coin block goes next
  eng::GameObject* bloqueMonedas = nullptr;      // the reusable coin block
  std::shared_ptr<const Monedas> monedas;        // found at start
  std::shared_ptr<MonedasAlEmpezar> compartidas; // shared by the zones of one world

  void onStart() override;
  void onTriggerBegin(eng::Collider2D& other) override;

private:
  static void recogeMonedas(eng::GameObject& object, Monedas& into);
  void muestraMonedas();
  eng::Sequence restauraMonedas();
};

} // namespace game
