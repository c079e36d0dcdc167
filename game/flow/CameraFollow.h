#pragma once

#include "engine/core/Behaviour.h"

namespace eng {
class GameObject;
} // namespace eng

namespace game {

// Names the chicken the camera is about. The camera itself is moved by the scene's follow
// camera (GameCtrl::myVirtualCam), whose target is set in the scene.
class CameraFollow : public eng::Behaviour {
public:
  eng::GameObject* chickenPlayer = nullptr;
};

} // namespace game
