// The chicken's collision contacts: the ground, what it bounces on, bombs and the storm.
#include "engine/physics/Collision2D.h"
#include "game/chicken/CtrlChicken.h"

namespace game {

void CtrlChicken::onCollisionBegin(const eng::Collision2D& /*c*/) {}
void CtrlChicken::onCollisionEnd(const eng::Collision2D& /*c*/) {}

}  // namespace game
