// The chicken's trigger contacts: what it picks up, breaks or falls into.
#include "engine/physics/Collider2D.h"
#include "game/chicken/CtrlChicken.h"

namespace game {

void CtrlChicken::onTriggerBegin(eng::Collider2D& /*other*/) {}
void CtrlChicken::onTriggerStay(eng::Collider2D& /*other*/) {}
void CtrlChicken::onTriggerEnd(eng::Collider2D& /*other*/) {}

}  // namespace game
