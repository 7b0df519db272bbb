/*
 * Adds a stirring animation to the base hover handling: entering a cauldron or the utensils starts
 * it, and leaving a partner goes back to rest. Both ids are also in the release filter that Init
 * fills.
 */
#include "game/locations/monsterhouse/IOLadle.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"

namespace Fablewick::DidivurAvuvo {

void IOLadle::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, animator);
}

void IOLadle::Init() {
  IOSimple::Init();
  id = DidivurAvuvo_ID::LADLE;
  onReleaseFilter.AddInteractors({DidivurAvuvo_ID::LADLE_STAND, DidivurAvuvo_ID::COLDRON, DidivurAvuvo_ID::UTENSILS});
}

// The cauldron and the utensils are told by their ids, as every drop partner is.
bool IOLadle::OnHoverEnter(Core::Entities::IEntity* entity) {
  if (entity && (entity->id == DidivurAvuvo_ID::COLDRON || entity->id == DidivurAvuvo_ID::UTENSILS)) {
    // The hover is accepted even without an animator, and IOSimple is not asked about these two
    // ids.
    if (engine::Animator* stir = animator.Get()) stir->Play("anim1");
    return true;
  }
  return IOSimple::OnHoverEnter(entity);
}

void IOLadle::OnHoverExit(Core::Entities::IEntity* entity) {
  // Rest is played whichever partner is left, the stand included.
  if (engine::Animator* stir = animator.Get()) stir->Play("anim0");
  IOSimple::OnHoverExit(entity);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOLadle, "IOLadle");
