/*
 * Accepts food dropped on it and runs a timed scene in which a second object fetches that food and
 * carries it off. The drop handler only starts the routine and answers true; the routine makes all
 * the moves, with waits between them. It holds the food and the mouse by reference and checks them
 * again after each wait, since either can be gone by then.
 */
#include "game/objects/town/CheeseNMice_Home.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/locations/IOEatableItem.h"
#include "game/core/entities/ID.h"

using Core::Entities::IObject;

void CheeseNMice_Home::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, mice);
  ENGINE_FIELD(v, chessePos);
  ENGINE_FIELD(v, micePos);
}

void CheeseNMice_Home::Init() { id = Core::ID::COOKING_POT; }

bool CheeseNMice_Home::OnHandleInteractee(IObject* interactee) {
  if (!dynamic_cast<Fablewick::DidivurAvuvo::IOEatableItem*>(interactee)) return false;
  StartRoutine(Anim(interactee));
  return true;
}

engine::Routine CheeseNMice_Home::Anim(engine::Ref<IObject> cheese) {
  // Does nothing when the marker or the object is missing, so the scene keeps its timing with a
  // part left out.
  auto place = [](engine::Ref<engine::SceneObject>& at, IObject* who) {
    if (at && who) who->MoveTo(at->transform().Position(), nullptr, false);
  };
  place(chessePos, cheese.Get());
  co_await engine::WaitSeconds(2);
  const engine::Vec3 hole = transform().Position();
  if (IObject* mouse = mice.Get()) mouse->MoveTo({hole.x, hole.y, hole.z - 1}, nullptr, false);
  co_await engine::WaitSeconds(1);
  place(chessePos, mice.Get());
  co_await engine::WaitSeconds(2);
  if (IObject* mouse = mice.Get(); mouse && cheese) {
    cheese->MoveTo(mouse->Position(), nullptr, false);
    // The food becomes the mouse's child once it lies at the mouse's position, so the mouse's
    // later moves carry it along.
    cheese->SetParent(mouse);
  }
  co_await engine::WaitSeconds(1);
  if (IObject* mouse = mice.Get()) mouse->MoveTo({hole.x, hole.y, hole.z - 1}, nullptr, false);
  co_await engine::WaitSeconds(2);
  place(micePos, mice.Get());
  if (IObject* mouse = mice.Get(); mouse && cheese)
    GetWorld().GetLog().Infof("{} took {} home", mouse->Owner().Name(), cheese->Owner().Name());
}

ENGINE_REGISTER_TYPE(CheeseNMice_Home, "CheeseNMice_Home");
