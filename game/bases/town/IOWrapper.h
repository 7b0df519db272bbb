#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

// A group object that bundles the entities among its direct children into one piece: movable in
// decorate mode, static and untouchable in play mode, and saved as one record whose "children" hold
// the wrapped entities' records in child order. An entity inside one reports the wrapper's template
// GUID as its static-object GUID.
class IOWrapper : public Core::Entities::IObject {
 public:
  std::vector<engine::Ref<Core::Entities::IEntity>> entities;
  bool isPlayMode = false;

  // Takes every active and enabled entity among the direct children, in child order.
  void Init() override;
  void InitInCreateMode() override;
  // Static, and out of the hub's touch table, so a finger goes through to what lies below.
  void InitInPlayMode() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // The object record plus "children": each wrapped entity's record, in order.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Hands the i-th saved child record to the i-th wrapped entity (matched by position, not name).
  void FromJSON(const nlohmann::json& node) override;
  bool IsGroup() const override { return true; }
};
