/*
 * Switches a towel between a folded and an open look and fits its colliders to the one shown.
 * CloseTowel and OpenTowel both go through Show. Set-up and a press fold it, while an interactor
 * that takes it decides by its id.
 */
#include "game/locations/monsterhouse/IOTowel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"

namespace Fablewick::DidivurAvuvo {

void IOTowel::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, open);
  ENGINE_FIELD(v, close);
}

void IOTowel::Init() {
  IOSimple::Init();
  id = DidivurAvuvo_ID::TOWEL;
  onReleaseFilter.AddInteractors({DidivurAvuvo_ID::HOLDING_ROD, DidivurAvuvo_ID::CHARACTER, DidivurAvuvo_ID::CHARACTER_MOUTH,
                                  DidivurAvuvo_ID::CHARACTER_HAND, DidivurAvuvo_ID::WASHING_MACHINE,
                                  DidivurAvuvo_ID::IECLOTHS_HOLDER});
  // The boxes are looked up before CloseTowel, because Show reads its sizes from them.
  if (engine::SceneObject* o = open.Get()) openCol = o->GetComponent<engine::BoxCollider2D>();
  if (engine::SceneObject* c = close.Get()) closeCol = c->GetComponent<engine::BoxCollider2D>();
  CloseTowel();
}

void IOTowel::Show(bool opened) {
  if (engine::SceneObject* o = open.Get()) o->SetActive(opened);
  if (engine::SceneObject* c = close.Get()) c->SetActive(!opened);
  engine::BoxCollider2D* shape = opened ? openCol.Get() : closeCol.Get();
  // The pictures have already changed by now; without a box for the new one the colliders keep
  // their last size.
  if (!shape) return;
  if (engine::BoxCollider2D* main = MainCollider()) {
    main->SetSize(shape->Size());
    main->SetOffset(shape->Offset());
  }
  // Only a box can take over size and offset, so a touch collider of another kind is left alone.
  if (auto* touch = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) {
    touch->SetSize(shape->Size());
    touch->SetOffset(shape->Offset());
  }
}

void IOTowel::CloseTowel() { Show(false); }

void IOTowel::OpenTowel() { Show(true); }

bool IOTowel::OnHandleInteractor(Core::Entities::IEntity* entity) {
  // Refused before the look changes, although CHARACTER is in the release filter; the mouth and
  // the hand have ids of their own and go on below.
  if (!entity || entity->id == DidivurAvuvo_ID::CHARACTER) return false;
  if (entity->id == DidivurAvuvo_ID::HOLDING_ROD)
    OpenTowel();
  else
    CloseTowel();
  return IOSimple::OnHandleInteractor(entity);
}

Core::Entities::IObject* IOTowel::OnPointerDown(engine::Vec2 point, int pointerId) {
  IOSimple::OnPointerDown(point, pointerId);
  CloseTowel();
  // The towel itself is returned, whatever IOSimple answered to the press.
  return this;
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOTowel, "IOTowel");
