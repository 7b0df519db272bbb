#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IEntity.h"

namespace Core::Entities {

// A balcony (id 22): whatever is dropped on it shrinks a little behind it, falls away out of sight
// and is thrown away (a respawnable prop comes back to where it started).
class IOBalcony : public IEntity {
 public:
  // Content fields (keys as named):
  float depth = 15;                  // the depth objects fall behind at; 15
  float bottomLine = -9;             // the world height they fall to; -9
  std::string interactionSound = "balcony";  // played when a fallen object is thrown away; "balcony"
  float sizeChangeSpeed = 10;        // the first shrink's pace, per second; 10
  float positionChangeSpeed = 3;     // the fall's pace, per second; 3

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 22, its sound resolved (default "balcony").
  void Init() override;
  // Takes everything and lets it fall.
  bool OnHandleInteractee(IObject* interactee) override;
  void ObjectDump(IObject* obj);

 private:
  engine::Routine Fall(engine::Ref<IObject> obj);
};

}  // namespace Core::Entities
