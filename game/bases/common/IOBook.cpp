/*
 * Switches a book between open and closed by changing currentState and then copying the matching
 * shape onto the book's live colliders. Init first saves the template's closed shape on an
 * inactive child, since those colliders are overwritten later. Being laid on a floor or table sets
 * openState; being picked up moves the state on.
 */
#include "game/bases/common/IOBook.h"

#include <typeinfo>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IETableTop.h"
#include "game/core/util/Collider2DExtension.h"

namespace _Brindlewood::Scripts {

using Library::Extensions::Collider2DExtension;

void IOBook::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, openState);
  ENGINE_FIELD(v, openTouchCollider);
  ENGINE_FIELD(v, ImpactSound);
}

void IOBook::Init() {
  IOSimpleTap::Init();
  engine::SceneObject* keeper = GetWorld().CreateObject("closeTocuhCollider", &Owner());
  auto* closed = keeper->AddComponent<engine::BoxCollider2D>();
  if (engine::Collider2D* touch = TouchCollider()) Collider2DExtension::CopyFrom(*closed, *touch);
  keeper->SetActive(false);
  closeTouchCollider = closed;
  UpdateState();
}

void IOBook::UpdateState() {
  IOSimpleTap::UpdateState();
  // The tap object's set-up applies the start state before the closed shape is kept: the shape
  // waits until it is, so the closed shape is always the template's.
  if (!closeTouchCollider) return;
  engine::BoxCollider2D* shape = IsOpen() ? openTouchCollider.Get() : closeTouchCollider.Get();
  // Without an open shape the colliders stay as they are, though the base class has already
  // applied the new state.
  if (!shape) return;
  for (engine::Collider2D* target : {TouchCollider(), InteracteeCollider(),
                                     static_cast<engine::Collider2D*>(MainCollider())})
    if (target) Collider2DExtension::CopyFrom(*target, *shape);
}

void IOBook::OnSelected() {
  IOSimpleTap::OnSelected();
  if (!IsOpen()) return;
  // Steps past openState, 1 to 2 by default, so IsOpen is false before UpdateState runs.
  ++currentState;
  UpdateState();
  TapSound();
  GetWorld().GetLog().Info(Owner().Name() + " closes");
}

bool IOBook::OnHandleInteractor(Core::Entities::IEntity* entity) {
  // The exact type is compared, so classes derived from these two do not open the book. The null
  // test comes first because typeid on a dereferenced null pointer throws.
  if (entity && (typeid(*entity) == typeid(Core::Entities::IEMainGround) ||
                 typeid(*entity) == typeid(Core::Entities::IETableTop))) {
    currentState = openState;
    UpdateState();
    TapSound();
    GetWorld().GetLog().Info(Owner().Name() + " opens on " + entity->Owner().Name());
  }
  // Outside the branch, so it is also reached when entity is null.
  PlayImpactSound();
  return IOSimpleTap::OnHandleInteractor(entity);
}

void IOBook::PlayImpactSound() {
  PlayOneShot(SoundKey(ImpactSound, ""), 1);
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IOBook, "IOBook");
