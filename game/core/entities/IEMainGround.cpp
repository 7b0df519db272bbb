/*
 * Gives a dropped object its depth and then moves it back if it sticks out of the scene. Init
 * reads the limits once from the hub, so a later camera move does not change them.
 * OnHandleInteractee lets IEGround set the depth first, then compares the object's box with the
 * limits and starts a move only if one is crossed.
 */
#include "game/core/entities/IEMainGround.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

void IEMainGround::Init() {
  IEGround::Init();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub) return;
  if (auto* box = hub->Owner().GetComponent<engine::BoxCollider2D>()) {
    leftLimit = box->Bounds().min.x;
    rightLimit = box->Bounds().max.x;
  } else {
    GetWorld().GetLog().Warningf("{}: the hub has no box collider, objects are not kept inside the scene",
                                 Owner().Name());
  }
  if (engine::Camera* camera = hub->Camera.Get())
    bottomLimit = camera->transform().Position().y - camera->OrthographicSize();
  else
    GetWorld().GetLog().Warningf("{}: the hub has no camera, objects are not kept above its lower edge",
                                 Owner().Name());
}

bool IEMainGround::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  // The result is ignored on purpose: IEGround refuses an object below its lower edge, but this
  // ground still has to bring it back.
  IEGround::OnHandleInteractee(interactee);

  engine::Vec3 target = interactee->Position();
  // The object's box is measured once, where the depth left it: nothing moves it before the end.
  const engine::Bounds2D box = interactee->MainBounds();
  bool belowScene = box.min.y < bottomLimit;
  if (belowScene) target = interactee->PositionAfterSettingBottom(bottomLimit);
  bool outside = true;
  // With leftLimit at -10 and a box 2 wide, x becomes -9, half a width inside.
  if (box.min.x < leftLimit) target.x = leftLimit + box.Size().x / 2;
  else if (box.max.x > rightLimit) target.x = rightLimit - box.Size().x / 2;
  else outside = false;
  if (!belowScene && !outside) return true;

  interactee->MoveTo(target.x, target.y, GetZOrder(box.min.y), nullptr, false);
  return true;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IEMainGround, "IEMainGround");
