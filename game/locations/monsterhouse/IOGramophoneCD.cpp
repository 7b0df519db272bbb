/*
 * Sets a record up for release onto a CD_HOLDER and offers record players one static display
 * switch. The switch keeps no state, so the caller passes in the animator, the notes and the
 * record each time.
 */
#include "game/locations/monsterhouse/IOGramophoneCD.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"

namespace Fablewick::DidivurAvuvo {

void IOGramophoneCD::Init() {
  IOSimple::Init();
  id = DidivurAvuvo_ID::GRAMOPHONE_CD;
  onReleaseFilter.AddInteractors({DidivurAvuvo_ID::CD_HOLDER});
  cd_sprite = GetComponent<engine::SpriteRenderer>();
  // This is the resting order, the same one ShowPlaying gives back when playing stops.
  if (engine::SpriteRenderer* sprite = cd_sprite.Get()) sprite->SetSortingOrder(0);
  pickSound.key = "disk";
}

void IOGramophoneCD::ShowPlaying(bool playing, bool isInstrument, engine::SceneObject* particles, engine::Animator* anim,
                                 IOGramophoneCD* cd) {
  // Leaving here keeps the animator and draw order unchanged too; past this point a missing
  // animator or record is just skipped.
  if (!isInstrument || !particles) return;
  if (anim) anim->Play(playing ? "anim1" : "anim0");
  if (engine::SpriteRenderer* sprite = cd ? cd->cd_sprite.Get() : nullptr) sprite->SetSortingOrder(playing ? 6 : 0);
  particles->SetActive(playing);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOGramophoneCD, "IOGramophoneCD");
