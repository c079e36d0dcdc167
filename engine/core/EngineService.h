#pragma once

namespace eng {

// A part of the engine that lives as long as the Engine and joins the frame at fixed points
// (physics, drawing lists, audio). Services are made on first use by Engine::service<T>() and
// called in the order they were made.
class EngineService {
public:
  EngineService() = default;
  EngineService(const EngineService&) = delete;
  EngineService& operator=(const EngineService&) = delete;
  virtual ~EngineService() = default;

  // After the behaviours' onFixedStep of one physics step (the physics world steps here).
  virtual void fixedStep(float /*dt*/) {}
  // After the frame's behaviours and sequences, before the late step.
  virtual void frame(float /*dt*/) {}
  // When a scene load is about to destroy the old scene's objects.
  virtual void sceneUnloading() {}
};

} // namespace eng
