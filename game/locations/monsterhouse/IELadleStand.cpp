/*
 * Hangs ladles and spatulas on a fixed set of hooks and remembers which object is on which. slots
 * and ladles run in parallel: an index means the same hook in both, and Init sizes ladles from
 * slots, so it must run before anything is hung or loaded. A drop and a load go through the same
 * OnHandleInteractee, and OnChildRemoved frees the hook again.
 */
#include "game/locations/monsterhouse/IELadleStand.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/HeldRecords.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/bases/locations/HoldPoint.h"
#include "game/bases/locations/HoldableLadle.h"
#include "game/core/entities/IObject.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IELadleStand::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, slots);
}

void IELadleStand::Init() {
  id = DidivurAvuvo_ID::LADLE_STAND;
  ladles.assign(slots.size(), {});
  if (slots.empty()) GetWorld().GetLog().Warningf("{}: the stand has no hooks; nothing hangs on it", Owner().Name());
}

// Besides answering, it leaves the index in slot for the caller. With hooks 0 and 2 taken it sets
// slot to 1; on failure slot keeps its old value.
bool IELadleStand::IsSlotAvailable() {
  for (std::size_t i = 0; i < ladles.size(); ++i)
    if (!ladles[i]) {
      slot = static_cast<int>(i);
      return true;
    }
  return false;
}

bool IELadleStand::OnHandleInteractee(IObject* interactee) {
  if (!interactee || (interactee->id != DidivurAvuvo_ID::SPATULA && interactee->id != DidivurAvuvo_ID::LADLE)) return false;
  // A rebuilt object may have hung itself here already when it was let go where it was saved.
  for (const auto& hung : ladles)
    if (hung.Get() == interactee) return true;
  if (!IsSlotAvailable()) return false;
  interactee->SetParent(this);
  const engine::Vec3 hook = slots[static_cast<std::size_t>(slot)];
  engine::Vec3 target = hook;
  if (auto* hang = interactee->GetComponent<HoldPoint>()) {
    // The object's own hold point has to land on the hook: hook (2, 1) and hold point (0.5, -0.25)
    // give target (1.5, 1.25). The depth stays that of the hook.
    target.x -= hang->holdPoint.x;
    target.y -= hang->holdPoint.y;
  }
  interactee->MoveTo(target, nullptr, true);
  ladles[static_cast<std::size_t>(slot)] = interactee;
  if (auto* holdable = dynamic_cast<HoldableLadle*>(interactee)) holdable->SetStartRotation();
  return true;
}

// Only the hook of the leaving object is freed; the others keep their places, so a gap stays until
// the next object fills it.
void IELadleStand::OnChildRemoved(IEntity* child) {
  for (auto& hung : ladles)
    if (static_cast<IEntity*>(hung.Get()) == child) hung.Reset();
}

nlohmann::ordered_json IELadleStand::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node["name"] = Owner().Name();
  node["children"] = Core::Entities::HeldRecords::Write(*this, ladles);
  return node;
}

void IELadleStand::FromJSON(const nlohmann::json& node) {
  Core::Entities::HeldRecords::Read(*this, node, [this](IObject& object) {
    if (!OnHandleInteractee(&object))
      GetWorld().GetLog().Warningf("{}: no free hook for the saved {}; it stays where it lands", Owner().Name(),
                                   object.Owner().Name());
  });
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IELadleStand, "IELadleStand");
