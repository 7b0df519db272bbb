/*
 * Runs a routine for each dropped object that shrinks it, lets it fall to bottomLine and then
 * dumps it. The object is held by a Ref across frames and is not parented to the balcony.
 */
#include "game/objects/town/IOBalcony.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Easing.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOBalcony, "IOBalcony");

void IOBalcony::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, depth);
  ENGINE_FIELD(v, bottomLine);
  ENGINE_FIELD(v, interactionSound);
  ENGINE_FIELD(v, sizeChangeSpeed);
  ENGINE_FIELD(v, positionChangeSpeed);
}

void IOBalcony::Init() {
  id = Core::ID::DUSTBIN;
  interactionSound = SoundKey(interactionSound, "balcony");
}

bool IOBalcony::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  ObjectDump(interactee);
  return true;
}

void IOBalcony::ObjectDump(IObject* obj) {
  if (obj) StartRoutine(Fall(engine::Ref<IObject>(obj)));
}

engine::Routine IOBalcony::Fall(engine::Ref<IObject> obj) {
  if (!obj) co_return;
  const engine::Vec3 startScale = obj->LocalScale();
  engine::Vec3 at = obj->Position();
  obj->SetPosition({at.x, at.y, depth});
  // Alpha grows before it is used and is capped at 1, so the last pass lands exactly on the end
  // scale. At speed 10 this takes about 0.1 s; the speed must be above 0 for the loop to end.
  for (float alpha = 0; alpha <= 1;) {
    alpha += static_cast<float>(GetWorld().DeltaTime()) * sizeChangeSpeed;
    obj->SetLocalScale(engine::Vec3::Lerp(startScale, startScale * 0.85f, std::min(alpha, 1.0f)));
    co_await engine::WaitNextFrame();
    // The object may be destroyed during the wait, so the Ref is tested again before each further
    // use.
    if (!obj) co_return;
  }
  const engine::Vec3 from = obj->Position();
  const engine::Vec3 fallScale = obj->LocalScale();
  for (float alpha = 0; alpha <= 1;) {
    alpha += static_cast<float>(GetWorld().DeltaTime()) * positionChangeSpeed;
    const float t = std::min(alpha, 1.0f);
    // Start and end are equal for x and z, so only y moves.
    obj->SetPosition({engine::easing::EaseInCirc(from.x, from.x, t), engine::easing::EaseInCirc(from.y, bottomLine, t),
                      engine::easing::EaseInCirc(from.z, from.z, t)});
    // Scales from the shrunken size: 0.85 x 0.4 leaves 0.34 of the original.
    obj->SetLocalScale(engine::Vec3::Lerp(fallScale, fallScale * 0.4f, t));
    co_await engine::WaitNextFrame();
    if (!obj) co_return;
  }
  // The full size is restored before OnDump, so an object that survives it is not left small.
  obj->SetLocalScale(startScale);
  if (obj->OnDump() && !interactionSound.empty()) PlayOneShot(interactionSound, 1);
}

}  // namespace Core::Entities
