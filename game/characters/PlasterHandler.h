#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/characters/IOPlasterBandage.h"
#include "game/characters/ItemSlot.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities::Character_2 {

// A plaster slot (a hand or the mouth): the plaster replaces the anchor's sprite and the rig's
// plaster sprites of the place show while it is worn.
class PlasterHandler : public ItemSlot<Wearable::IOPlasterBandage> {
 public:
  // Content fields (keys as named):
  //   "plasterWear" sets the inherited anchor: the renderer the plaster is worn at; none: the character itself
  std::vector<engine::Ref<engine::SceneObject>> plasterSprite;  // rig objects shown while a plaster is worn; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Taken off: back to scale 1, the plaster sprites hidden, the plaster visible again.
  void OnRemoveExternally(Core::Entities::IObject* item) override;

 protected:
  bool ClearsAnchor() const override { return false; }
  void BeforeAttach(Core::Entities::IOSimple* item) override;
  void AfterAttach(Core::Entities::IOSimple* item) override;
};

}  // namespace Core::Entities::Character_2
