/*
 * Picks the animation by the parity of a counter that rises on each call, so calls from state 0
 * play "anim0", "anim1", "anim0".
 */
#include "game/objects/town/OnTapPlayEvent.h"

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

void OnTapPlayEvent::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, animationstring);
  ENGINE_FIELD(v, state);
}

void OnTapPlayEvent::PlayAnimation() {
  if (engine::Animator* a = animator.Get()) a->Play(fmt::format("anim{}", state % 2));
  ++state;
}

ENGINE_REGISTER_TYPE(OnTapPlayEvent, "OnTapPlayEvent");
