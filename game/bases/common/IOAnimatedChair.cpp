/*
 * Seats a character on a moving part and ties the animation and vibration to its stay.
 * OnHandleInteractee seats it through IOChair, moves it under parent_Transform, then starts both;
 * OnChildRemoved undoes this when it leaves. The two share charpresent, which blocks a second
 * sitter, and moving_, which tells the seat's own reparenting from a real departure.
 */
#include "game/bases/common/IOAnimatedChair.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace Core::Entities {

void IOAnimatedChair::VisitFields(engine::FieldVisitor& v) {
  IOChair::VisitFields(v);
  ENGINE_FIELD(v, ifinteractes);
  ENGINE_FIELD(v, anim);
  ENGINE_FIELD(v, VibrationSound);
  ENGINE_FIELD(v, parent_Transform);
}

void IOAnimatedChair::Init() {
  charpresent = false;
  IOChair::Init();
  // An animator set by the content wins; the seat's own is just the fallback.
  if (!anim) anim = Owner().GetComponent<engine::Animator>();
  engine::AudioSource* vibration = VibrationSound.Get();
  if (!vibration) return;
  engine::AudioClip* clip = vibration->clip.Get();
  if (vibration->loop) {
    // A looping vibration needs a source that can be stopped later, so one is added to the seat,
    // once even if Init runs again.
    if (!audioS) audioS = Owner().AddComponent<engine::AudioSource>();
    if (clip && SoundPlayer()) _vibrationClip = SoundClip(clip->Name());
  } else if (clip) {
    SoundClip(clip->Name());  // cached, so the one-shot finds it
  }
}

bool IOAnimatedChair::Keeps(const IObject& interactee) const {
  return !child && !characterOnly && IsCharacter(interactee) && parent_Transform && !charpresent;
}

// Deciding before seating spares the listeners an arrival and a leaving for an object the seat
// would hand on at once.
bool IOAnimatedChair::OnHandleInteractee(IObject* interactee) {
  if (!interactee || !Keeps(*interactee)) return false;
  if (!IOChair::OnHandleInteractee(interactee)) return false;
  // Reparenting can report the character as removed from the seat; while the flag is set,
  // OnChildRemoved returns early and the character stays seated.
  moving_ = true;
  interactee->SetParent(this, &parent_Transform->transform());
  moving_ = false;
  if (engine::Animator* a = anim.Get()) a->Play("anim1");
  VibratingSound();
  charpresent = true;
  return true;
}

void IOAnimatedChair::VibratingSound() {
  engine::AudioSource* vibration = VibrationSound.Get();
  if (!vibration) return;
  if (vibration->loop) {
    engine::AudioSource* source = audioS.Get();
    if (!source) return;
    source->Stop();
    // The clip found by Init is preferred; the vibration source's own clip stands in when there is
    // none.
    source->clip = _vibrationClip ? _vibrationClip : vibration->clip;
    source->loop = true;
    source->volume = vibration->volume;
    source->Play();
    return;
  }
  if (vibration->clip) PlayOneShot(vibration->clip->Name(), 1);
}

void IOAnimatedChair::OnChildRemoved(IEntity* removed) {
  // Moving the seated character under the moving part keeps it seated: no release.
  if (moving_) return;
  IOChair::OnChildRemoved(removed);
  if (engine::Animator* a = anim.Get()) a->Play("anim0");
  charpresent = false;
  // The moving part may have tilted its rider, so the local rotation is reset on leaving.
  if (auto* leaving = dynamic_cast<IObject*>(removed)) leaving->SetLocalRotation(engine::Quat::Identity());
  if (engine::AudioSource* source = audioS.Get()) source->Stop();
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOAnimatedChair, "IOAnimatedChair");
