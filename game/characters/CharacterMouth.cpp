/*
 * Turns an object dropped on the mouth into a bite, and offers the facial reactions that go with
 * eating. OnHandleInteractee runs the whole bite in one call: it checks bed and food, starts
 * effect and sound, gives the object to the trash and lets a tablet act on the character. The
 * tablet's answer is stored in isNormalBehaviour and passed to the next tablet, so successive
 * tablets build on each other. The animations are routines, separate from the bite.
 */
#include "game/characters/CharacterMouth.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/ITablet.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterWeirdBehaviour.h"
#include "game/characters/Eating.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/TrashSystem.h"

namespace Core::Entities::Character_2 {

ENGINE_REGISTER_TYPE(CharacterMouth, "CharacterMouth");

void CharacterMouth::VisitFields(engine::FieldVisitor& v) {
  CharacterPart::VisitFields(v);
  ENGINE_FIELD(v, eatingClip);
  ENGINE_FIELD(v, eatingAnimation);
  ENGINE_FIELD(v, eatingEffect);
}

void CharacterMouth::Init() {
  id = Core::ID::CHARACTER_MOUTH;
  Eating::Ready(*this, eatingClip, eatingAnimation);
}

bool CharacterMouth::OnHandleInteractee(Core::Entities::IObject* interactee) {
  CharacterBehaviour* owner = Character();
  if (owner && owner->currentBed()) return false;
  // The food test comes before any use of the object, since everything below dereferences it.
  if (!Eating::IsFood(interactee)) return false;
  PlayEatingEffect();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  PlayOneShot(eatingClip.Get(), 1);
  GetWorld().GetLog().Info(interactee->Owner().Name() + " eaten by " + (owner ? owner->Owner().Name() : Owner().Name()));
  if (hub && hub->Trash) hub->Trash->Dump(interactee);
  // A destroyed tablet goes only at the end of the frame, so it can still work on the eater.
  if (interactee->id == Core::ID::TABLET)
    if (auto* tablet = dynamic_cast<Core::Entities::ITablet*>(interactee))
      isNormalBehaviour = tablet->TabletEffect(owner, isNormalBehaviour);
  return true;
}

// The copy is parented to the mouth and centred on it, so it moves with the head. It is activated
// explicitly in case the template is kept inactive.
void CharacterMouth::PlayEatingEffect() {
  engine::ParticleSystem* effect = eatingEffect.Get();
  if (!effect) return;
  engine::SceneObject* copy = GetWorld().Instantiate(effect->Owner(), &Owner());
  if (!copy) return;
  copy->transform().SetLocalPosition({0, 0, 0});
  copy->SetActive(true);
  if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) particles->Play();
}

engine::Routine CharacterMouth::EatAnimation() { return Eating::ShowFor1s(eatingAnimation); }

void CharacterMouth::ChangeColorAndExpression(engine::Color color, const std::string& animationName) {
  GetWorld().GetLog().Info("started");
  // Without a character or its weirdBehaviour only the log line results.
  if (CharacterBehaviour* owner = Character())
    if (CharacterWeirdBehaviour* effects = owner->weirdBehaviour.Get()) effects->ChangeHairColor(color, animationName);
}

engine::Routine CharacterMouth::TeethAnimation() {
  // Asked again after the wait, because the character may sit down or stand up during that second:
  // one that starts standing plays "shock_pose", and if seated by then returns to "Sitting" rather
  // than "Idle".
  auto seated = [this] {
    CharacterBehaviour* owner = Character();
    return owner && owner->Parent() && owner->Parent()->id == Core::ID::CHAIR;
  };
  CharacterBehaviour* owner = Character();
  if (owner && owner->animator) owner->animator->Play(seated() ? "Sitting_Lady_shock" : "shock_pose");
  co_await engine::WaitSeconds(1);
  owner = Character();
  if (owner && owner->animator) owner->animator->Play(seated() ? "Sitting" : "Idle");
}

}  // namespace Core::Entities::Character_2
