/*
 * Pops confetti whenever the hat is given a sorting order: SetSortingOrder passes the order on to
 * HeadWear and starts the Cofetti routine, which plays the sound, clones the template at pos and
 * later clears the copy away.
 */
#include "game/objects/town/Headwear_BP.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(Headwear_BP, "Headwear_BP");

void Headwear_BP::VisitFields(engine::FieldVisitor& v) {
  HeadWear::VisitFields(v);
  ENGINE_FIELD(v, confettiEffect);
  ENGINE_FIELD(v, pos);
  ENGINE_FIELD(v, poppingSound);
}

void Headwear_BP::SetSortingOrder(int order) {
  HeadWear::SetSortingOrder(order);
  StartRoutine(Cofetti());
}

engine::Routine Headwear_BP::Cofetti() {
  if (!poppingSound.empty()) PlayOneShot(poppingSound, 1);
  engine::SceneObject* look = confettiEffect.Get();
  if (!look) co_return;
  const engine::Ref<engine::SceneObject> made(GetWorld().Instantiate(*look, nullptr, pos, engine::Quat::Identity()));
  if (!made) co_return;
  made->SetActive(true);
  co_await engine::WaitSeconds(1);
  // The copy may have been destroyed during the wait, so the reference is tested again.
  if (made) GetWorld().Destroy(made.Get(), 5);
}

}  // namespace Core::Entities
