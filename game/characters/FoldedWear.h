#pragma once

#include "engine/core/Ref.h"
#include "game/characters/WornItem.h"

namespace engine {
class Sprite;
}

namespace Core::Entities::Character_2::Wearable {

// Clothing that no wearer's slot takes: it lies folded and is held up while dragged.
class FoldedWear : public WornItem {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Sprite> folded;  // the item lying folded; none
  engine::Ref<engine::Sprite> hanged;  // the item held up while dragged; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Parenting leaves order and rotation as they are.
  void SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
  void OnSelected() override;
  // The drop protocol, then folded again.
  void OnReleased() override;

 protected:
  void ShowFolded(bool isFolded);
};

// Baby clothes (id 25), for a baby character; no wearer routes them.
class BabyWear : public FoldedWear {
 public:
  // Content fields (keys as named): those of the folded wear.

  void Init() override;
};

// A body-colour garment (id 13, the clothes' id): the body-wear slot refuses it, as it is no
// clothing of that slot; it stays a loose prop.
class BodyColor : public FoldedWear {
 public:
  // Content fields (keys as named): those of the folded wear.

  void Init() override;
};

}  // namespace Core::Entities::Character_2::Wearable
