/*
 * Decides what happens to an object dropped on an animal's mouth: the shared Eating helpers judge
 * whether it is food and carry out the bite. Init hands them the same clip and animation fields
 * that the bite later uses.
 */
#include "game/characters/FourLeggedMouth.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/characters/Eating.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"

namespace Eating = Core::Entities::Character_2::Eating;

ENGINE_REGISTER_TYPE(FourLeggedMouth, "FourLeggedMouth");

void FourLeggedMouth::VisitFields(engine::FieldVisitor& v) {
  FourLeggedPart::VisitFields(v);
  ENGINE_FIELD(v, eatingClip);
  ENGINE_FIELD(v, eatingAnimation);
}

void FourLeggedMouth::Init() {
  id = Core::ID::FOUR_LEGGED_MOUTH;
  Eating::Ready(*this, eatingClip, eatingAnimation);
}

bool FourLeggedMouth::OnHandleInteractee(Core::Entities::IObject* interactee) {
  if (!Eating::IsFood(interactee)) return false;
  // Bite takes the object by reference, so the food test above has to come first and a null must
  // not get past it.
  Eating::Bite(*this, *interactee, eatingClip.Get(), eatingAnimation);
  return true;
}

engine::Routine FourLeggedMouth::EatAnimation() { return Eating::ShowFor1s(eatingAnimation); }
