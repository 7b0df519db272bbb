/*
 * Sets up a bag whose liquid object is placed at the full mark, and offers a routine that lowers
 * it. The routine holds no level of its own: it reads the liquid's local position on each pass, so
 * a new run continues from there.
 */
#include "game/bases/town/IOSalinePack.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOSalinePack, "IOSalinePack");

void IOSalinePack::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, hangingPoint);
  ENGINE_FIELD(v, starts);
  ENGINE_FIELD(v, ends);
  ENGINE_FIELD(v, saline);
}

void IOSalinePack::Init() {
  IObject::Init();
  id = Core::ID::SALINEPACK;
  // Clears the base's partners, so this list alone decides.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::DELETE, ID::GROUND, ID::WALL, ID::GROUNDSURFACE, ID::CHARACTER_HAND,
                                  ID::BOUNDARIES, ID::BASKET, ID::CHAIR, ID::DUSTBIN, ID::GAP, ID::TRASH,
                                  ID::SALINESTAND});
  if (engine::SceneObject* liquid = saline.Get()) liquid->transform().SetLocalPosition(starts);
}

engine::Routine IOSalinePack::DecrasingLiquid() {
  // The band that runs the drain may outlive the bag: the bag is looked at through a handle.
  const engine::Ref<IOSalinePack> bag(this);
  while (bag) {
    engine::SceneObject* liquid = bag->saline.Get();
    if (!liquid) co_return;
    const engine::Vec3 at = liquid->transform().LocalPosition();
    // A proportional approach keeps slowing near its goal, so the 0.1 margin is what ends the
    // loop. Only y is tested.
    if (at.y < bag->ends.y + 0.1f) co_return;
    // A frame of 0.02 s gives k = 0.006: liquid at 1 above a mark at 0 moves to 0.994. The clamp
    // prevents overshooting after a very long frame.
    const float k = std::clamp(static_cast<float>(liquid->GetWorld().DeltaTime()) * 0.3f, 0.0f, 1.0f);
    liquid->transform().SetLocalPosition(at + (bag->ends - at) * k);
    co_await engine::WaitSeconds(0.1);
  }
}

}  // namespace Core::Entities
