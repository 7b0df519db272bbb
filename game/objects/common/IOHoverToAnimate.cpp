/*
 * Makes a prop start another object's animation when it comes over it and stop it on leaving. Both
 * hover methods test the entity with a cast: a hover target is dealt with here and does not reach
 * the prop base, while other entities go to IOSimple unchanged. Init looks up the animator and
 * audio source that both methods use, and either may be absent.
 */
#include "game/objects/common/IOHoverToAnimate.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOPlayanimOnHover.h"

namespace Core::Entities {

void IOHoverToAnimate::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, loopSound);
}

void IOHoverToAnimate::Init() {
  IOSimple::Init();
  onReleaseFilter.AddInteractors({Core::ID::PLAYANIMATION});
  animator = Owner().GetComponent<engine::Animator>();
  audioSource = Owner().GetComponent<engine::AudioSource>();
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  source->loop = true;
  source->playOnEnable = false;
  // The key is turned into a clip once here, so OnHoverEnter just tests the clip; with an empty
  // key the source keeps the clip it already had.
  if (!loopSound.empty() && SoundPlayer()) source->clip = SoundClip(loopSound);
}

bool IOHoverToAnimate::OnHoverEnter(IEntity* entity) {
  auto* target = dynamic_cast<IOPlayanimOnHover*>(entity);
  if (!target) return IOSimple::OnHoverEnter(entity);
  GetWorld().GetLog().Info(Owner().Name() + " animates " + target->Owner().Name());
  target->PlayAnimation();
  if (engine::Animator* a = animator.Get()) a->Play("anim1");
  if (engine::AudioSource* source = audioSource.Get(); source && source->clip) source->Play();
  return true;
}

void IOHoverToAnimate::OnHoverExit(IEntity* entity) {
  auto* target = dynamic_cast<IOPlayanimOnHover*>(entity);
  if (!target) return IOSimple::OnHoverExit(entity);
  GetWorld().GetLog().Info(Owner().Name() + " leaves " + target->Owner().Name());
  target->StopAnimation();
  if (engine::Animator* a = animator.Get()) a->Play("anim0");
  if (engine::AudioSource* source = audioSource.Get(); source && source->IsPlaying()) source->Stop();
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOHoverToAnimate, "IOHoverToAnimate");
