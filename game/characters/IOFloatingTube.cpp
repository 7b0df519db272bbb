/*
 * Sets up a swim ring and switches it between two ways of drawing: as one sorted group when loose,
 * as separate front and back halves when worn.
 */
#include "game/characters/IOFloatingTube.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/RestPoint.h"

namespace Core::Entities::Character_2::Wearable {

ENGINE_REGISTER_TYPE(IOFloatingTube, "IOFloatingTube");

void IOFloatingTube::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, frontRenderer);
  ENGINE_FIELD(v, backRenderer);
  ENGINE_FIELD(v, frontSortingOrder);
  ENGINE_FIELD(v, backSortingOrder);
  ENGINE_FIELD(v, height);
  ENGINE_FIELD(v, offsetPos);
}

void IOFloatingTube::Init() {
  IOSimple::Init();
  id = Core::ID::FLOATINGTUBE;
  // These edits follow the base set-up, so they amend whatever partners it left in the filter.
  onReleaseFilter.RemoveInteractors({Core::ID::CHARACTER_HAND, Core::ID::CHAIR});
  onReleaseFilter.AddInteractors({Core::ID::CHARACTER});
  sortingGroup = GetComponent<engine::SortingGroup>();
  restPoint = GetComponent<Core::RestPoint>();
  waterHeightOffset = height;
}

void IOFloatingTube::PlaceOnCharacter(Core::Entities::IEntity* character, engine::Transform* at) {
  engine::Vec3 target{0, 0, 0};
  // With a rest point, an offsetPos of (0.2, -0.5) gives the target (-0.2, 0.5, 0); without one,
  // the ring goes to the parent's origin.
  if (restPoint) target = {-offsetPos.x, -offsetPos.y, 0};
  SetParent(character, at);
  SetLocalRotation(engine::Quat::Identity());
  MoveTo(target, nullptr, true);
  // An enabled group sorts both halves as a unit; with it off, the body can be drawn between their
  // separate orders.
  if (engine::SortingGroup* group = sortingGroup.Get()) group->SetEnabled(false);
  if (engine::SpriteRenderer* front = frontRenderer.Get()) front->SetSortingOrder(frontSortingOrder);
  if (engine::SpriteRenderer* back = backRenderer.Get()) back->SetSortingOrder(backSortingOrder);
}

// The halves keep their worn sorting orders, which then count only inside the group; the parent is
// not changed here.
void IOFloatingTube::OnRemovedFromCharacter() {
  SetLocalRotationLerped(engine::Quat::Identity());
  SetLocalScaleLerped({1, 1, 1});
  if (engine::SortingGroup* group = sortingGroup.Get()) group->SetEnabled(true);
}

}  // namespace Core::Entities::Character_2::Wearable
