#pragma once

#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

// An object that changes while something is dragged over it: a hover start runs its Change routine,
// a hover end stops it. Its entity id comes from InitID (5024 unless a subclass names its own).
class IOHoverModify : public Core::Entities::IObject {
 public:
  // Content fields (keys as named): none.

  // Run-time state:
  int selfID = 0;                       // the entity id InitID chose
  engine::RoutineHandle changeRoutine;  // the running Change routine, if any

  void Init() override;
  virtual void InitID();
  // Logs the hover and starts Change.
  void HowerEnterDetected();
  // Logs the end of the hover and stops the running Change.
  void HowerExitDetected();
  // Waits one frame.
  virtual engine::Routine Change();
};
