#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/bases/common/IOSimpleTap.h"

namespace Core {

// A two-state door (0 closed, 1 open) with a state object for each; a tap swings it and gives its
// touch box the open or closed shape. Its record keeps the records of the entities on its own
// child objects (shelves, items behind it) by name.
class IODoor : public IOSimpleTap {
 public:
  // Content fields (keys as named):
  engine::Vec2 OpenColliderOffset;  // touch box offset of the open door
  engine::Vec2 openSize{1, 1};      // touch box size of the open door

  // Run-time state:
  engine::Ref<engine::SceneObject> Open, Close;  // the state objects 1 and 0
  engine::Vec2 CloseColliderOffset, closeSize;   // the touch box at set-up

  void VisitFields(engine::FieldVisitor& v) override;
  // Its own set-up: the filter of a static or movable door, exactly two state objects (else
  // "Incorrect States"), the start state and the closed touch box.
  void Init() override;
  // Swings without a sound; a tap on one of children is theirs.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core
