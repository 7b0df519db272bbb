/*
 * Turns food dropped on the cat's mouth into a bite and progress. Init readies the clip and the
 * animation through the Eating helpers; a drop then passes the bed and food checks, is bitten, and
 * is credited to CatDataManager. A refused drop returns false before the bite and the credit.
 */
#include "game/characters/Cat_Mouth.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/Eating.h"
#include "game/core/entities/ID.h"
#include "game/progression/ActionsPerformedTable.h"
#include "game/progression/CatDataManager.h"

namespace _Brindlewood::Scripts {

namespace Eating = Core::Entities::Character_2::Eating;

ENGINE_REGISTER_TYPE(Cat_Mouth, "Cat_Mouth");

void Cat_Mouth::VisitFields(engine::FieldVisitor& v) {
  Cat_Part::VisitFields(v);
  ENGINE_FIELD(v, eatingClip);
  ENGINE_FIELD(v, eatingAnimation);
}

void Cat_Mouth::Init() {
  id = Core::ID::CAT_MOUTH;
  Eating::Ready(*this, eatingClip, eatingAnimation);
}

bool Cat_Mouth::OnHandleInteractee(Core::Entities::IObject* interactee) {
  // A mouth without an owner skips the bed check and can still eat.
  if (Cat_Character* owner = cat.Get(); owner && owner->currentBed()) return false;
  if (!Eating::IsFood(interactee)) return false;
  Eating::Bite(*this, *interactee, eatingClip.Get(), eatingAnimation);
  // Without a progress manager the meal still counts as taken and returns true.
  if (CatDataManager* progress = CatDataManager::Instance()) {
    progress->UpdateExperience(ExperiencePerMeal);
    std::vector<_Brindlewood::Database::ActionsPerformedTable> rows;
    rows.emplace_back("feed", 1);
    progress->InsertActionPerformed(std::move(rows));
  }
  return true;
}

engine::Routine Cat_Mouth::EatAnimation() { return Eating::ShowFor1s(eatingAnimation); }

}  // namespace _Brindlewood::Scripts
