#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

class IOBalloon;

// The balloon pump (id 4153): an object dropped on it becomes a balloon tied at the pin. The object's
// own behaviour leaves the hub before the balloon joins it on the same scene object, so no table
// keys the old one; the balloon keeps the old template GUID and path, so the room saves it.
class BallonActPumper_Garden : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> pinLocation;  // where the balloon is tied; none: where the object lies

  // Run-time state:
  engine::Ref<Core::Entities::IObject> ballon;  // the object taken last, until its behaviour is gone

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Refused while the last object's behaviour is still there (the frame it was taken).
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // The balloon's float values and a small start, then it grows to full size after 2 s.
  engine::Routine Pumping(engine::Ref<IOBalloon> balloon);
};
