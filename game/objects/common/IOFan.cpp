/*
 * Blows loose objects sideways while the fan is in its on state. A state update gives the main
 * collider either the wind shape or the normal one, and when the fan is switched on the new shape
 * is used at once to find what to blow; a drop while on goes through the same Blow. Loading runs
 * with restoring set, which keeps the shape change but leaves the objects alone.
 */
#include "game/objects/common/IOFan.h"

#include <algorithm>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/tween/Easing.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Collider2DExtension.h"

namespace _Brindlewood::Scripts {

using Core::Entities::IObject;
using Library::Extensions::Collider2DExtension;

void IOFan::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, onState);
  ENGINE_FIELD(v, windCollider);
  ENGINE_FIELD(v, offsetX);
}

void IOFan::Init() {
  function = Library::LerpFunction::GetLerpFunction(engine::easing::EaseOutSine,
                                                    static_cast<float>(GetWorld().DeltaTime()), std::nullopt);
  if (engine::BoxCollider2D* wind = windCollider.Get()) {
    const engine::Bounds2D area = wind->Bounds();
    totalDistance = area.max.y - area.min.y;
  }
  engine::SceneObject* keeper = GetWorld().CreateObject("normalCollider", &Owner());
  auto* normal = keeper->AddComponent<engine::BoxCollider2D>();
  // The normal shape is copied from the touch collider ahead of the base set-up, so it is there
  // when a later UpdateState switches the main collider back; the inactive child merely stores it.
  if (engine::Collider2D* touch = TouchCollider()) Collider2DExtension::CopyFrom(*normal, *touch);
  keeper->SetActive(false);
  normalCollider = normal;
  IOSimpleTap::Init();
  id = Core::ID::FAN;
  if (!IsOn())
    if (engine::BoxCollider2D* wind = windCollider.Get()) wind->Owner().SetActive(false);
}

void IOFan::UpdateState() {
  IOSimpleTap::UpdateState();
  if (IsOn()) {
    WindPush(!restoring);
    return;
  }
  engine::BoxCollider2D* own = MainCollider();
  if (own && normalCollider) Collider2DExtension::CopyFrom(*own, *normalCollider);
}

void IOFan::FromJSON(const nlohmann::json& node) {
  // The flag covers just an UpdateState that runs inside the base call; a later switch-on blows as
  // usual.
  restoring = true;
  IOSimpleTap::FromJSON(node);
  restoring = false;
}

void IOFan::WindPush(bool blow) {
  engine::BoxCollider2D* own = MainCollider();
  engine::BoxCollider2D* wind = windCollider.Get();
  if (!own || !wind) return;
  // The overlap query below tests the main collider, so it has to have the wind shape first.
  Collider2DExtension::CopyFrom(*own, *wind);
  if (!blow) return;
  std::vector<engine::Ref<engine::Collider2D>> hits(IObject::CollidersCapacity);
  const int count = GetWorld().System<engine::Physics2D>().OverlapCollider(*own, contactFilter, hits);
  // A loose object is hit through its main, touch and partner colliders alike: it is blown once.
  std::vector<engine::Ref<IObject>> loose;
  for (int i = 0; i < count; ++i) {
    engine::Collider2D* hit = hits[static_cast<size_t>(i)].Get();
    IObject* object = hit ? hit->Owner().GetComponentInParent<IObject>() : nullptr;
    if (!object || object == this || object->IsStatic()) continue;
    if (std::none_of(loose.begin(), loose.end(), [object](const auto& o) { return o.Get() == object; }))
      loose.emplace_back(object);
  }
  // Blowing starts after the hits are gathered; an object gone by its turn is skipped.
  for (auto& object : loose)
    if (object) Blow(*object);
}

void IOFan::Blow(IObject& object) {
  const engine::Vec3 at = object.Position();
  const float bottom = Bottom();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  Core::Entities::IEMainGround* ground = hub ? hub->mainGround.Get() : nullptr;
  const float z = ground ? ground->GetZOrder(bottom) : at.z;
  // Shifts the object by the difference of the two bottoms: with the fan's at 1 and an object at y
  // 3 whose bottom is 2.5, y becomes 3 + (1 - 2.5) = 1.5, which puts its bottom on 1.
  object.MoveTo(at.x + offsetX, at.y + (bottom - object.Bottom()), z, function, false);
  GetWorld().GetLog().Info(Owner().Name() + " blows " + object.Owner().Name());
}

bool IOFan::OnHandleInteractee(IObject* interactee) {
  if (!IsOn() || !interactee) return IOSimpleTap::OnHandleInteractee(interactee);
  Blow(*interactee);
  return true;
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IOFan, "IOFan");
