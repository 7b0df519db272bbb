/*
 * Stands a dropped object on the counter at a fixed local x and tells listeners when it arrives
 * and when it leaves. The drop parents and scales the object, then starts a move whose finish
 * raises OnCharacterAttached. Removal raises OnCharacterRemoved first and then starts the scaling
 * back to 1.
 */
#include "game/core/entities/IECounterStandingSurface.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/LerpFunction.h"

namespace Core::Entities {

void IECounterStandingSurface::VisitFields(engine::FieldVisitor& v) {
  IEGroundSurface::VisitFields(v);
  ENGINE_FIELD(v, xPos);
  ENGINE_FIELD(v, scaleFactor);
}

void IECounterStandingSurface::Init() { id = Core::ID::COUNTER_SURFACE; }

bool IECounterStandingSurface::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee->Bottom() < Bottom()) return false;
  interactee->SetParent(this);
  interactee->SetLocalScale({scaleFactor, scaleFactor, 1});
  engine::Vec3 world = interactee->PositionAfterSettingBottom(Top() + localY);
  engine::Vec3 local = transform().InverseTransformPoint(world);
  local.x = xPos;
  // The random part varies the depth from drop to drop; StackChildren is not called here.
  local.z = localZ + GetWorld().Rand().Range(-0.01f, 0.1f);
  std::shared_ptr<Library::LerpFunction> move = MoveOnto(interactee);
  // The move may finish after the counter is gone, so the handler holds a Ref and checks it.
  engine::Ref<IECounterStandingSurface> self(this);
  move->OnFinish.Add([self](IObject* arrived) {
    if (IECounterStandingSurface* counter = self.Get()) counter->OnCharacterAttached.Invoke(arrived);
  });
  interactee->MoveTo(local, move, true);
  return true;
}

void IECounterStandingSurface::OnChildRemoved(IEntity* child) {
  auto* object = dynamic_cast<IObject*>(child);
  if (!object) return;
  OnCharacterRemoved.Invoke(object);
  object->SetLocalScaleLerped({1, 1, 1});
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IECounterStandingSurface, "IECounterStandingSurface");
