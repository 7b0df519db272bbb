/*
 * Plays a gate's open or shut animation with the matching sound each time Swing is called. Init
 * has to run first, as it finds the animator and resolves the sound names. The pointer handlers
 * all return null, so a press on the gate yields no object to drag.
 */
#include "game/bases/town/IEMiniGate.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IEMiniGate, "IEMiniGate");

void IEMiniGate::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, gateOpenSound);
  ENGINE_FIELD(v, gateCloseSound);
}

void IEMiniGate::Init() {
  IObject::Init();
  id = Core::ID::MINI_GATE;
  if (!animator) animator = GetComponent<engine::Animator>();
  gateOpenSound = SoundKey(gateOpenSound, "");
  gateCloseSound = SoundKey(gateCloseSound, "");
}

IObject* IEMiniGate::OnPointerDown(engine::Vec2, int) { return nullptr; }
IObject* IEMiniGate::OnPointerDrag(engine::Vec2, int) { return nullptr; }
IObject* IEMiniGate::OnPointerUp(engine::Vec2, int) { return nullptr; }

void IEMiniGate::Swing(bool open) {
  // A gate without an animator skips the animation but still plays its sound.
  if (engine::Animator* a = animator.Get()) a->Play(open ? "anim1" : "anim0");
  PlayOneShot(open ? gateOpenSound : gateCloseSound, 1);
}

}  // namespace Core::Entities
