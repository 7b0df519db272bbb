#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// A holder of any number of props side by side (a fridge, a basket, a shelf): an object that fits
// inside its box is hung under its slot with its bottom on the slot's line; the held objects are
// saved under "children" and hung there again on the next visit.
class IOContainer : public IObject {
 public:
  // Content fields (keys as named):
  bool MatchWidth = true;    // an object wider than the container is refused
  bool MatchHeight = true;   // an object taller than the container is refused
  bool MatchArea = true;     // an object of a larger box area than the container is refused
  std::string pickSound;     // sound key played on pick-up; "" takes "book impact"
  std::string dropSound;     // sound key played on landing; "" takes "light object drop impact"
  engine::Ref<engine::SceneObject> slot;  // the object held props hang under; none: the container itself

  // Run-time state:
  std::vector<engine::Ref<IObject>> Child;  // the held objects, oldest first

  void VisitFields(engine::FieldVisitor& v) override;
  // A movable container registers its sounds with the scene's sound player.
  void Init() override;
  // Takes an object that fits and lies within its left and right edges; true when taken.
  bool OnHandleInteractee(IObject* interactee) override;
  void OnChildRemoved(IEntity* removed) override;
  // A press on a held object is the object's; elsewhere the container is picked up with its sound.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  void PlayGroundHitSound() override;
  // The object record with "name" and "children": the records of the objects hung under the slot.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Each saved child is rebuilt and hung under the slot again; records that name no known template
  // are logged and skipped.
  void FromJSON(const nlohmann::json& node) override;

  engine::SceneObject& Slot();
  // Hangs the object under the slot at once, without a move; for rebuilt children.
  void Hang(IObject* object);

 protected:
  bool Fits(IObject& object);
  // A held object destroyed where it hung never said goodbye; its entry goes.
  void ForgetDestroyed();
};

}  // namespace Core::Entities
