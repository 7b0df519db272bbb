/*
 * Finds a resting place for an object let go on a wall. Init sizes the collider and limits the
 * ray's filter to one layer; it must run before a drop is handled. A drop is offered the wall's
 * floor first, then the surfaces below it through a downward ray, and without a taker it either
 * stays or falls to the foot. The hits buffer is cleared for each search, so it describes the
 * latest drop only.
 */
#include "game/core/entities/IEWall.h"

#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/Layer.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

void IEWall::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, width);
  ENGINE_FIELD(v, height);
  ENGINE_FIELD(v, depth);
  ENGINE_FIELD(v, contactFilter);
}

void IEWall::Init() {
  id = Core::ID::WALL;
  if (engine::BoxCollider2D* box = MainCollider()) {
    box->SetSize({width, height});
    box->SetOffset({0, 0});
  }
  // A negative index gives an empty mask, since shifting by a negative count is undefined. Index 5
  // gives 1u << 5 = 32.
  int layer = GetWorld().GetContent().Build().LayerIndex(Layer::Interactable);
  contactFilter.SetLayerMask(layer >= 0 ? 1u << layer : 0u);
  hits = {};
}

bool IEWall::OnHandleInteractee(IObject* interactee) {
  // Equal lower edges pass: only an object that reaches below the wall is refused.
  if (!interactee || interactee->Bottom() < Bottom()) return false;
  if (interactee->TakeWallFloor(Bottom(), transform().Position().z - depth)) return true;
  return HandleGroundBelow(interactee);
}

bool IEWall::HandleGroundBelow(IObject* interactee) {
  if (!interactee) return false;
  engine::Vec3 p = interactee->Position();
  auto& physics = GetWorld().System<engine::Physics2D>();
  hits = {};
  int count = physics.RaycastAll({p.x, p.y}, {0, -1}, RayLength, contactFilter, hits);
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // Without a hub no collider can be traced to an entity, so the search is skipped and the
  // fallback applies.
  for (int i = 0; hub && i < count; ++i) {
    engine::Collider2D* collider = hits[i].collider.Get();
    IEntity* entity = collider ? hub->GetIEntityByInstanceId(collider->InstanceId()) : nullptr;
    // Grounds share id GROUND with table tops and the main ground: a fall never stops on them.
    if (!entity || entity == interactee || entity->id == Core::ID::GROUND) continue;
    if (!interactee->onReleaseFilter.IsMatch(entity->id)) continue;
    auto* surface = dynamic_cast<IEGroundSurface*>(entity);
    // A surface that declines does not end the search; the next hit gets its turn.
    if (!surface || !surface->OnHandleInteracteeFromTop(interactee, hits[i].point)) continue;
    GetWorld().GetLog().Info(interactee->Owner().Name() + " handled by " + surface->Owner().Name());
    return true;
  }
  if (interactee->isWallMount) return true;
  interactee->DropTo(Bottom(), transform().Position().z - depth);
  return true;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IEWall, "IEWall");
