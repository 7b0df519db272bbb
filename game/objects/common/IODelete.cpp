/*
 * Removes what is dropped on it, destroying ordinary objects itself but handing photos to their
 * own dump routine, whose answer it returns.
 */
#include "game/objects/common/IODelete.h"

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOPhoto.h"

namespace Core {

void IODelete::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, ps);
}

void IODelete::Init() {
  IObject::Init();
  isStatic = true;
  id = Core::ID::DELETE;
  animator = Owner().GetComponent<engine::Animator>();
}

bool IODelete::OnHandleInteractee(Core::Entities::IObject* interactee) {
  // Refusing itself keeps the object from being destroyed by its own handler.
  if (!interactee || interactee == this) return false;
  GetWorld().GetLog().Info(fmt::format("{} deletes {}", Owner().Name(), interactee->Owner().Name()));
  // Played before the two routes part, so photos and other objects both show it.
  if (engine::ParticleSystem* puff = ps.Get()) puff->Play();
  // A photo thrown away here is counted back by the scene's cameras, as in a dustbin.
  if (auto* photo = dynamic_cast<Core::Entities::IOPhoto*>(interactee)) return photo->OnDump();
  // The name was logged earlier, while the object was still sure to exist.
  GetWorld().Destroy(&interactee->Owner());
  return true;
}

}  // namespace Core

ENGINE_REGISTER_TYPE(Core::IODelete, "IODelete");
