#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IEGroundSurface.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// A smoke chamber (id 25): it holds what is put in it at its spot and smokes while anything is
// inside; while a character stands in it nothing else goes in.
class SmokeChamber : public IEGroundSurface {
 public:
  // Content fields (keys as named):
  float xPos = 0.3026193f;                 // local x where an object is put; 0.3026193
  engine::Ref<engine::SceneObject> smoke;  // the smoke effect; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 25, the smoke hidden.
  void Init() override;
  // Refuses an object below its lower edge, and everything while a character is inside; else the
  // object goes to its spot and the smoke shows.
  bool OnHandleInteractee(IObject* interactee) override;
  // Anything leaving clears the smoke.
  void OnChildRemoved(IEntity* child) override;

 private:
  bool HoldsCharacter() const;
  void ShowSmoke(bool shown);
};

}  // namespace Core::Entities
