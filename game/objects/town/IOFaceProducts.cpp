/*
 * Turns hovering over a character, its mouth or a four-legged animal into a tilt, an animation,
 * particles and a sound, and undoes them when the hover ends. Init prepares both rotations and the
 * audio source that the hover methods use, so it must run before them.
 */
#include "game/objects/town/IOFaceProducts.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOFaceProducts, "IOFaceProducts");

void IOFaceProducts::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, particles);
  ENGINE_FIELD(v, fromRotate);
  ENGINE_FIELD(v, toRotate);
  ENGINE_FIELD(v, spraySound);
  ENGINE_FIELD(v, isLoop);
}

void IOFaceProducts::Init() {
  IOSimple::Init();
  id = ID::SALON_OBJECTS_HOVER;
  onReleaseFilter.AddInteractors({ID::CHARACTER_MOUTH, ID::CHARACTER, ID::FOUR_LEGGED});
  // Both angles are turned into rotations once, so a later change to fromRotate or toRotate has no
  // effect until Init runs again.
  fromRotation = engine::Quat::AngleAxis(fromRotate, {0, 0, 1});
  toRotation = engine::Quat::AngleAxis(toRotate, {0, 0, 1});
  AddSound();
  if (engine::ParticleSystem* sparkle = particles.Get()) sparkle->Stop();
}

// Each call adds another audio source to the object and points audioS at the new one.
void IOFaceProducts::AddSound() {
  sprayClip = spraySound.empty() ? nullptr : SoundClip(spraySound);
  audioS = Owner().AddComponent<engine::AudioSource>();
  audioS->playOnEnable = false;
  audioS->clip = sprayClip.Get();
  audioS->loop = isLoop;
  audioS->volume = 1;
  audioS->Stop();
}

bool IOFaceProducts::OnHoverEnter(IEntity* entity) {
  // Other entities, and null, go to the base class; for the three accepted kinds the base class is
  // not called.
  if (!entity || (entity->id != ID::CHARACTER && entity->id != ID::CHARACTER_MOUTH && entity->id != ID::FOUR_LEGGED))
    return IOSimple::OnHoverEnter(entity);
  SetLocalRotationLerped(toRotation);
  if (engine::Animator* own = animator.Get()) own->Play("anim1");
  if (engine::ParticleSystem* sparkle = particles.Get()) sparkle->Play();
  if (engine::AudioSource* source = audioS.Get(); source && source->clip) source->Play();
  return true;
}

void IOFaceProducts::OnHoverExit(IEntity* entity) {
  // The reset does not look at the entity, so it also runs after a hover that started no spray.
  SetLocalRotationLerped(fromRotation);
  if (engine::Animator* own = animator.Get()) own->Play("anim0");
  if (engine::ParticleSystem* sparkle = particles.Get()) sparkle->Stop();
  if (engine::AudioSource* source = audioS.Get()) source->Stop();
  IOSimple::OnHoverExit(entity);
}

}  // namespace Core::Entities
