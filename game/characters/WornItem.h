#pragma once

#include <initializer_list>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}

namespace Core::Entities::Character_2::Wearable {

// What the props a character wears share: their own renderer, the sorting order they fall back to
// when taken off, the order a slot gives them (SetSortingOrder, called right after the slot parents
// the item), and whether letting go of an item that is worn leaves it on its wearer. Each item class
// sets its id, filter and rules in its Init.
class WornItem : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> _renderer;  // the item's own renderer; none: the one on its object

  // Run-time state:
  int _originalSortingOrder = 0;  // the order the item takes back when it leaves its wearer

  void VisitFields(engine::FieldVisitor& v) override;
  // The entity parenting, the rotation upright, then the item's own order back when its rule says so.
  void SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
  // An item that stays on a wearer when let go does not run the drop protocol there.
  void OnReleased() override;
  // The renderer takes the slot's order.
  virtual void SetSortingOrder(int order);
  // The renderer's current sprite, or that of the renderer on the item's own object.
  engine::Sprite* GetSprite() const;

 protected:
  // When SetParent gives the renderer its own order back.
  enum class OrderReset { Always, UnlessOnCharacter, OnWearerOrNothing, Never };
  // Which parents keep the item on when it is let go.
  enum class StaysOn { CharacterOrAnimal, Character, Nothing };

  // The simple object's Init, then the item's id and filter changes; keepRendererOrder: the order
  // to fall back to is the renderer's at Init (else 0).
  void InitWorn(int itemId, std::initializer_list<int> removed, std::initializer_list<int> added, OrderReset reset,
                StaysOn stays, bool keepRendererOrder);
  bool IsOnWearer(const Core::Entities::IEntity* parent, bool animalsToo) const;

  OrderReset orderReset_ = OrderReset::Always;
  StaysOn staysOn_ = StaysOn::CharacterOrAnimal;
};

}  // namespace Core::Entities::Character_2::Wearable
