/*
 * Takes a four-legged animal dropped on it, lays it at the sleep point and sets the sheet over it.
 * OnHandleInteractee fills currentCharacter and OnChildRemoved empties it; while it is filled, the
 * bed refuses another sleeper. GetTemplateGuidForStaticObject stands apart and answers for a bed
 * inside a group.
 */
#include "game/objects/town/Bed_PetS.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/characters/Cat_Character.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/SleepPoint.h"

using _Brindlewood::Scripts::Cat_Character;

void Bed_PetS::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, ForPets);
  ENGINE_FIELD(v, rightOriented);
  ENGINE_FIELD(v, sleepPoint);
  ENGINE_FIELD(v, playAnimOnHandle);
  ENGINE_FIELD(v, CharSleepSound);
}

void Bed_PetS::Init() {
  id = Core::ID::BED;
  bedSheet = Owner().FindChild("BedSheet");
  anim = Owner().GetComponent<engine::Animator>();
  CharSleepSound = SoundKey(CharSleepSound, "");
}

bool Bed_PetS::OnHandleInteractee(Core::Entities::IObject* interactee) {
  if (ForPets || currentCharacter || !interactee || interactee->id != Core::ID::FOUR_LEGGED) return false;
  // Parented first, as the target below is in the bed's coordinates.
  interactee->SetParent(this);
  engine::Vec2 target{sleepPoint.x, sleepPoint.y};
  if (const auto* own = interactee->Owner().GetComponent<Core::SleepPoint>()) {
    const engine::Vec2 o = own->sleepPoint;
    // With the bed's point at (2, 1) and the animal's own offset (0.5, 0.2), the target is (1.5,
    // 0.8) when rightOriented and (2.5, 0.8) otherwise.
    target = rightOriented ? engine::Vec2{target.x - o.x, target.y - o.y} : engine::Vec2{target.x + o.x, target.y - o.y};
  }
  interactee->MoveTo({target.x, target.y, sleepPoint.z}, nullptr, true);
  if (engine::SceneObject* sheet = bedSheet.Get()) {
    engine::Vec3 at = sheet->transform().LocalPosition();
    // The sheet's z goes 0.02 below the sleeper's, which puts it over the animal; its x and y stay
    // as they were.
    sheet->transform().SetLocalPosition({at.x, at.y, sleepPoint.z - 0.02f});
  }
  currentCharacter = dynamic_cast<Cat_Character*>(interactee);
  PlayOneShot(CharSleepSound, 1);
  GetWorld().GetLog().Infof("{}: {} lies down", Owner().Name(), interactee->Owner().Name());
  if (engine::Animator* a = anim.Get(); a && playAnimOnHandle) a->Play("anim1");
  return true;
}

void Bed_PetS::OnChildRemoved(Core::Entities::IEntity* child) {
  IEntity::OnChildRemoved(child);
  // Only the remembered cat's own departure frees the bed; another animal leaving does not.
  if (currentCharacter.Get() == child) currentCharacter.Reset();
  if (engine::Animator* a = anim.Get(); a && playAnimOnHandle) a->Play("anim0");
}

Cat_Character* Bed_PetS::GetCharacter() const { return currentCharacter.Get(); }

std::string Bed_PetS::GetTemplateGuidForStaticObject() {
  if (!TemplateGuid().empty()) return "";
  const std::string* group = GroupTemplateGuid();
  return group ? *group : "";
}

ENGINE_REGISTER_TYPE(Bed_PetS, "Bed_PetS");
