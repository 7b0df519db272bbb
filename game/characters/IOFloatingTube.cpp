/*
 * Moves a floating tube between two states, worn and free. PlaceOnCharacter hangs it on the wearer
 * and splits its drawing into front and back; OnRemovedFromCharacter restores rotation, scale and
 * sorting.
 */
#include "game/characters/IOFloatingTube.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

ENGINE_REGISTER_TYPE(IOFloatingTube, "IOFloatingTube");

void IOFloatingTube::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, frontRenderer);
  ENGINE_FIELD(v, backRenderer);
  ENGINE_FIELD(v, frontOrder);
  ENGINE_FIELD(v, backOrder);
}

void IOFloatingTube::Init() {
  IOSimple::Init();
  id = Core::ID::FLOATINGTUBE;
  onReleaseFilter.AddInteractors({Core::ID::CHARACTER});
}

void IOFloatingTube::PlaceOnCharacter(Core::Entities::IEntity* character, engine::Transform* at) {
  // The parent is set first, because the rotation and the move to zero that follow are meant
  // relative to the transform.
  SetParent(character, at);
  SetLocalRotation(engine::Quat::Identity());
  MoveTo({0, 0, 0}, nullptr, true);
  // While the group is on, both parts sort together; it goes off so the body can be drawn between
  // them.
  if (auto* group = GetComponent<engine::SortingGroup>()) group->SetEnabled(false);
  if (engine::SpriteRenderer* front = frontRenderer.Get()) front->SetSortingOrder(frontOrder);
  if (engine::SpriteRenderer* back = backRenderer.Get()) back->SetSortingOrder(backOrder);
}

void IOFloatingTube::OnRemovedFromCharacter() {
  SetLocalRotationLerped(engine::Quat::Identity());
  SetLocalScaleLerped({1, 1, 1});
  if (auto* group = GetComponent<engine::SortingGroup>()) group->SetEnabled(true);
}

}  // namespace Core::Entities::Character_2::Wearable
