#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace Core::Entities {

// A toilet (entity id 9, so a character on it sits): it seats one object at its rest point like a
// seat, without the seat's events, flushes away a castle tissue dropped on it, and flushes each
// time something leaves it. A held object that is no character is saved under "child" as a seat
// saves it.
class IOToilet : public IObject {
 public:
  // Content fields (keys as named):
  bool characterOnly = false;               // takes only characters (100) and tissues; false
  engine::Vec3 restPoint;                   // local place of the seated object, z its local depth; (0, 0, 0)

  // Run-time state:
  engine::Ref<IObject> child;               // the seated object, or none
  engine::Ref<engine::Animator> animator;   // the toilet's own: "chair occupied" and "idle"
  engine::Ref<engine::AudioSource> sound1;  // the toilet's own source: the flush sound
  engine::Ref<engine::Animator> animator1;  // animator of the flush part: "PlayFlush"; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 9, the filter {4, 5, 26}, the animator and flush sound of its own object.
  void Init() override;
  // While empty: a castle tissue is flushed (destroyed), anything else it allows is seated.
  bool OnHandleInteractee(IObject* interactee) override;
  // As a seat: an object whose bottom is not below the toilet's falls to its bottom in front of it.
  bool OnObstructInteractee(IObject* interactee) override;
  // The held object leaving frees the toilet; every leaving flushes.
  void OnChildRemoved(IEntity* removed) override;
  // A static toilet is never picked up.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
  bool IsOccupied() const;

 private:
  void Flush();  // the flush part plays "PlayFlush" and the flush sound plays
};

}  // namespace Core::Entities
