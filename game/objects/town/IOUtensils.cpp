/*
 * Collects objects in obj and tints those dropped in while the pot is on a stove. Drops go through
 * OnHandleInteractee, which calls Take and may start a tint; restored contents, from this record
 * or a stove's, go to Take directly and start none. The stove calls Stop when the pot leaves it.
 */
#include "game/objects/town/IOUtensils.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/common/HeldRecords.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/FoodTint.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOUtensils, "IOUtensils");

void IOUtensils::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, cookedColor);
}

void IOUtensils::Init() {
  IOSimple::Init();
  id = ID::UTENSILS;
  onReleaseFilter.AddInteractors({ID::STOVE});
}

bool IOUtensils::OnStove() const {
  // Climbs through all parents, so a pan inside a pot on a stove counts too. It looks for the
  // stove's id only, not whether it is lit.
  for (const IEntity* above = parent.Get(); above; above = above->parent.Get())
    if (above->id == ID::STOVE) return true;
  return false;
}

void IOUtensils::Take(IObject& food, bool eased) {
  food.SetParent(this, nullptr);
  if (eased)
    food.MoveTo(restPoint, nullptr, true);
  else
    food.SetLocalPosition(restPoint);
  obj.emplace_back(&food);
}

bool IOUtensils::OnHandleInteractee(IObject* interactee) {
  if (!interactee || restoring_) return false;
  Take(*interactee, true);
  // Asked once, as the object goes in: food already in a pot that is later put on a stove gets no
  // tint here.
  if (OnStove()) tints.push_back(StartRoutine(FoodTint::Run(interactee, cookedColor)));
  return true;
}

void IOUtensils::OnChildRemoved(IEntity* child) {
  if (child && (child->id == ID::FRUIT || child->id == ID::EATABLE))
    std::erase_if(obj, [child](const engine::Ref<IObject>& held) { return held.Get() == child; });
  IOSimple::OnChildRemoved(child);
}

void IOUtensils::Stop() {
  for (engine::RoutineHandle tint : tints) StopRoutine(tint);
}

nlohmann::ordered_json IOUtensils::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IOSimple::ToJSON(std::move(node));
  if (record.is_object() && record.contains("guid")) record["children"] = HeldRecords::Write(*this, obj);
  return record;
}

void IOUtensils::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  restoring_ = true;
  HeldRecords::Read(*this, node, [this](IObject& food) { Take(food, false); });
  restoring_ = false;
}

}  // namespace Core::Entities
