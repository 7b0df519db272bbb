/*
 * Carries out the wearing rules that InitWorn stores for an item. SetParent consults the order
 * rule on each change of parent, and OnReleased consults the stay rule to decide whether the base
 * drop handling runs. InitWorn must come first, since it finds the renderer and records the order
 * that SetParent later restores.
 */
#include "game/characters/WornItem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

void WornItem::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, _renderer);
}

void WornItem::InitWorn(int itemId, std::initializer_list<int> removed, std::initializer_list<int> added,
                        OrderReset reset, StaysOn stays, bool keepRendererOrder) {
  IOSimple::Init();
  id = itemId;
  onReleaseFilter.RemoveInteractors(removed);
  onReleaseFilter.AddInteractors(added);
  if (!_renderer) _renderer = GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* renderer = _renderer.Get();
  // Read here, before a slot assigns an order of its own; without a renderer, or when the order is
  // not kept, the fallback is 0.
  _originalSortingOrder = keepRendererOrder && renderer ? renderer->SortingOrder() : 0;
  orderReset_ = reset;
  staysOn_ = stays;
}

bool WornItem::IsOnWearer(const Core::Entities::IEntity* parent, bool animalsToo) const {
  if (!parent) return false;
  return parent->id == Core::ID::CHARACTER || (animalsToo && parent->id == Core::ID::FOUR_LEGGED);
}

void WornItem::SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform) {
  IOSimple::SetParent(newParent, parentTransform);
  transform().SetLocalRotation(engine::Quat::Identity());
  bool reset = false;
  switch (orderReset_) {
    case OrderReset::Always: reset = true; break;
    case OrderReset::UnlessOnCharacter: reset = !newParent || newParent->id != Core::ID::CHARACTER; break;
    // Under this rule a parent that is neither a character nor four-legged leaves the current
    // order alone. A slot's own order has to be set after this call, or the reset would overwrite
    // it.
    case OrderReset::OnWearerOrNothing: reset = !newParent || IsOnWearer(newParent, true); break;
    case OrderReset::Never: break;
  }
  if (engine::SpriteRenderer* renderer = _renderer.Get(); renderer && reset)
    renderer->SetSortingOrder(_originalSortingOrder);
}

void WornItem::OnReleased() {
  // With StaysOn::Character, an item on a four-legged parent still goes through the base release.
  if (staysOn_ != StaysOn::Nothing && IsOnWearer(Parent(), staysOn_ == StaysOn::CharacterOrAnimal)) return;
  IOSimple::OnReleased();
}

void WornItem::SetSortingOrder(int order) {
  if (engine::SpriteRenderer* renderer = _renderer.Get()) renderer->SetSortingOrder(order);
}

engine::Sprite* WornItem::GetSprite() const {
  // A renderer that is set but shows no sprite also falls through to the one on the item's own
  // object.
  if (const engine::SpriteRenderer* renderer = _renderer.Get(); renderer && renderer->GetSprite())
    return renderer->GetSprite();
  const auto* own = GetComponent<engine::SpriteRenderer>();
  return own ? own->GetSprite() : nullptr;
}

}  // namespace Core::Entities::Character_2::Wearable
