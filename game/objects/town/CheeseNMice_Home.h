#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

// The mouse hole (id 2052): food dropped on it is put down before the hole, the mouse comes out,
// takes it and carries it home. Every piece of food starts its own run of the same mouse.
class CheeseNMice_Home : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Entities::IObject> mice;  // the mouse; none: the food only moves to its place
  engine::Ref<engine::SceneObject> chessePos;   // where the food is put down
  engine::Ref<engine::SceneObject> micePos;     // the mouse's home

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Takes location food only, without holding it.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // The mouse's 8 s run: food down, out, to the food, picks it up, back, home.
  engine::Routine Anim(engine::Ref<Core::Entities::IObject> cheese);
};
