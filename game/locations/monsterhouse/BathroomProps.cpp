/*
 * Gives five small props their reactions to taps, hovering, picking up and dumping, as thin layers
 * over the shared tap and drag classes. The field visits and set-ups run the base version first
 * and then add their own part. Fields must be filled before set-up, which hides the foam and
 * resolves the sound key from them. The props share no state with one another.
 */
#include "game/locations/monsterhouse/BathroomProps.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IOTreeTap::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, objectsToHide);
}

// Touch is shut before the base handles the tap, so a further tap finds no collider until
// EnableTouch opens it. If that call never comes, the tree stays untouchable.
bool IOTreeTap::OnTap(engine::Vec2 point, int pointerId) {
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(false);
  return IOSimpleTap::OnTap(point, pointerId);
}

void IOTreeTap::EnableTouch() {
  // UpdateState has to follow the step so that it works on the new number: from state 0 the first
  // call leaves state 1.
  ++currentState;
  UpdateState();
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(true);
  for (const auto& hidden : objectsToHide)
    if (engine::SceneObject* object = hidden.Get()) object->SetActive(false);
}

bool IOTreeTap::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "EnableTouch") return IOSimpleTap::OnMessage(name, arg);
  EnableTouch();
  return true;
}

void IOSoap::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, bubbles);
}

void IOSoap::Init() {
  IOSimple::Init();
  id = DidivurAvuvo_ID::SOAP;
  onReleaseFilter.AddInteractors({DidivurAvuvo_ID::CHARACTER, DidivurAvuvo_ID::CHARACTER_HAND});
  if (engine::SceneObject* foam = bubbles.Get()) foam->SetActive(false);
}

// A character becomes the hover partner, so that the foam follows it.
bool IOSoap::OnHoverEnter(IEntity* entity) {
  return entity && entity->id == DidivurAvuvo_ID::CHARACTER ? OnHover(entity) : IOSimple::OnHoverEnter(entity);
}

// Decides the foam anew at each call: shown for a character, hidden for another entity or null.
// The result is true even when no foam is set.
bool IOSoap::OnHover(IEntity* entity) {
  if (engine::SceneObject* foam = bubbles.Get()) foam->SetActive(entity && entity->id == DidivurAvuvo_ID::CHARACTER);
  return true;
}

void IOSoap::OnHoverExit(IEntity* entity) {
  if (engine::SceneObject* foam = bubbles.Get()) foam->SetActive(false);
  IOSimple::OnHoverExit(entity);
}

void IOSpray::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, perfume);
}

void IOSpray::Init() {
  IOSimpleTap::Init();
  spray = Owner().GetComponentInChildren<engine::ParticleSystem>(true);
  perfume = SoundKey(perfume, "");
}

// Replaces the base's pick sound rather than adding to it. Without a particle system it returns
// early, so the perfume sound is left out as well.
void IOSpray::PlayPickSound() {
  engine::ParticleSystem* mist = spray.Get();
  if (!mist) return;
  mist->Play();
  PlayOneShot(perfume, 1);
}

void IOTissue::Init() {
  IOSimple::Init();
  id = DidivurAvuvo_ID::TISSUE_PAPER;
  onReleaseFilter.AddInteractors({DidivurAvuvo_ID::DUSTBIN});
}

bool IOTissue::OnDump() {
  DestroySceneObject();
  return true;
}

bool IOCupboardIndividualDoor::OnTap(engine::Vec2 point, int pointerId) {
  if (currentState == 0) {
    // With cupboard, panel and door nested in that order, the door's parent is the panel and the
    // panel's parent the cupboard. A door with fewer levels above it gets null and ends in the
    // warning.
    engine::SceneObject* cupboard = Owner().Parent() ? Owner().Parent()->Parent() : nullptr;
    auto* object = cupboard ? cupboard->GetComponent<IObject>() : nullptr;
    if (engine::Collider2D* touch = object ? object->TouchCollider() : nullptr)
      touch->SetEnabled(true);
    else
      GetWorld().GetLog().Warningf("{}: no object on the cupboard above the door; nothing is opened", Owner().Name());
  }
  IOSimpleTap::OnTap(point, pointerId);
  // Whatever the base made of the state is dropped, so the next tap passes the test for 0 again.
  currentState = 0;
  return true;
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOTreeTap, "IOTreeTap");
ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOSoap, "IOSoap");
ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOSpray, "IOSpray");
ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOTissue, "IOTissue_DidivurAvuvo");
ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOCupboardIndividualDoor, "IOCupboardIndividualDoor");
