#pragma once

#include "engine/core/Ref.h"
#include "game/bases/common/IOChair.h"

namespace engine {
class Animator;
}

namespace Core::Entities {

// A toilet: a seat that takes every object dropped on it, however many, and flushes whenever one
// leaves. What sits on it is saved with it and sits on it again when the room is rebuilt.
class SpaceToilet : public IOChair {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Animator> _animator;  // plays "flush"; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  // Every object is put at the seat's rest point; the seat is never claimed.
  bool OnHandleInteractee(IObject* interactee) override;
  // Any child leaving flushes.
  void OnChildRemoved(IEntity* removed) override;
  // The object record plus "name" and "children": the records of the objects on it.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // The base record, then each saved object rebuilt and put on the seat again.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
