/*
 * Chooses a reaction by the id of what the bottle is held over: drinking only makes a sound, while
 * food starts a tilt, an animation and particles that OnHoverExit has to undo. Both rotations are
 * built once in Init from the content's angles, so later changes to fromRotate or toRotate have no
 * effect.
 */
#include "game/objects/common/IOBottleHover.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/SoundManager.h"
#include "game/objects/common/IOBottle.h"

namespace Core::Entities {

void IOBottleHover::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, drinkSound);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, particleSystem);
  ENGINE_FIELD(v, fromRotate);
  ENGINE_FIELD(v, toRotate);
  ENGINE_FIELD(v, isDrinkable);
}

void IOBottleHover::Init() {
  IOSimple::Init();
  id = Core::ID::BOTTLEHOVER;
  onReleaseFilter.AddInteractors({Core::ID::CHARACTER, Core::ID::PET, Core::ID::EATABLE, Core::ID::TABLET});
  drinkSound = SoundKey(drinkSound, "");
  fromRotation = engine::Quat::Euler(0, 0, fromRotate);
  toRotation = engine::Quat::Euler(0, 0, toRotate);
}

bool IOBottleHover::OnHoverEnter(IEntity* entity) {
  if (!entity) return IOSimple::OnHoverEnter(entity);
  // When isDrinkable is false a character falls through to IOSimple's handling, but a four-legged
  // one still drinks.
  if ((entity->id == Core::ID::CHARACTER && isDrinkable) || entity->id == Core::ID::FOUR_LEGGED) {
    GetWorld().GetLog().Info(entity->Owner().Name() + " drinks from " + Owner().Name());
    // The hover counts as handled even when the sound is held back.
    if (Core::Systems::SoundManager* sounds = SoundPlayer(); sounds && !sounds->IsPlaying()) PlayOneShot(drinkSound, 1);
    return true;
  }
  if (entity->id == Core::ID::EATABLE) {
    GetWorld().GetLog().Info(Owner().Name() + " sprinkles " + entity->Owner().Name());
    SetLocalRotationLerped(toRotation);
    if (engine::Animator* a = animator.Get()) a->Play("anim1");
    if (engine::ParticleSystem* p = particleSystem.Get()) p->Play();
    return true;
  }
  return IOSimple::OnHoverEnter(entity);
}

void IOBottleHover::OnHoverExit(IEntity* entity) {
  // Turning back happens for every partner, whereas the animation and particles are reset only for
  // food, the one case that starts them.
  SetLocalRotationLerped(fromRotation);
  if (entity && entity->id == Core::ID::EATABLE) {
    if (engine::Animator* a = animator.Get()) a->Play("anim0");
    if (engine::ParticleSystem* p = particleSystem.Get()) p->Stop();
  }
  IOSimple::OnHoverExit(entity);
}

nlohmann::ordered_json IOBottleHover::ToJSON(nlohmann::ordered_json node) {
  node = IOSimple::ToJSON(std::move(node));
  // Rest is fromRotation, which need not be upright: with fromRotate 10 and toRotate 100, a
  // parentless bottle saved at 60 degrees is written at 10.
  IOBottle::WriteRestRotation(*this, fromRotation, node);
  return node;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOBottleHover, "IOBottleHover");
