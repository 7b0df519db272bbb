#include "game/core/entities/IEMainGround.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

bool IEMainGround::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  engine::Vec3 p = interactee->Position();
  interactee->SetPosition({p.x, p.y, GetZOrder(interactee->Bottom())});
  return true;
}

}  // namespace Core::Entities

using Core::Entities::IEMainGround;
ENGINE_REGISTER_TYPE(IEMainGround, "IEMainGround");
