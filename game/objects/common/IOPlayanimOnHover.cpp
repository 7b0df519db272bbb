/*
 * Switches an object between two named animator states and silences its audio source when the
 * hover ends. Init looks up the animator and the source on the object itself, and the later calls
 * do nothing for whichever is absent. StopAnimation also stops the sound, while PlayAnimation
 * leaves the sound alone.
 */
#include "game/objects/common/IOPlayanimOnHover.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOPlayanimOnHover::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, Dharsound);
}

void IOPlayanimOnHover::Init() {
  IObject::Init();
  id = Core::ID::PLAYANIMATION;
  animator = Owner().GetComponent<engine::Animator>();
  SoundClip(Dharsound);
  audioSource = Owner().GetComponent<engine::AudioSource>();
  // With looping off, a sound ends by itself even if StopSound is not called.
  if (engine::AudioSource* source = audioSource.Get()) source->loop = false;
}

void IOPlayanimOnHover::PlayAnimation() {
  if (engine::Animator* a = animator.Get()) a->Play("anim1");
}

void IOPlayanimOnHover::StopAnimation() {
  if (engine::Animator* a = animator.Get()) a->Play("anim0");
  StopSound();
}

void IOPlayanimOnHover::StopSound() {
  if (engine::AudioSource* source = audioSource.Get(); source && source->IsPlaying()) source->Stop();
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOPlayanimOnHover, "IOPlayanimOnHover");
