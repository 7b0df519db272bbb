/*
 * Holds one towel or piece of body wear and saves it within its own record. No member remembers
 * the held object: occupancy and saving both look at what hangs below the holder, so the hierarchy
 * is what must be kept right.
 */
#include "game/locations/monsterhouse/IEClothsHolder.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/core/entities/IObject.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IObject;
using Core::Entities::IOChair;

void IEClothsHolder::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, holdPoint);
}

void IEClothsHolder::Init() { id = DidivurAvuvo_ID::IECLOTHS_HOLDER; }

bool IEClothsHolder::IsOccupied() const { return IOChair::HoldsAnyObject(*this); }

bool IEClothsHolder::OnHandleInteractee(IObject* interactee) {
  if (!interactee || (interactee->id != DidivurAvuvo_ID::TOWEL && interactee->id != DidivurAvuvo_ID::BODY_WEAR)) return false;
  if (IsOccupied()) return false;
  IOChair::PlaceAtRestPoint(*this, *interactee, holdPoint);
  return true;
}

nlohmann::ordered_json IEClothsHolder::ToJSON(nlohmann::ordered_json node) {
  // Setting a string key on an array or number throws in nlohmann::json, so anything but an object
  // is replaced by an empty one.
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node["name"] = Owner().Name();
  for (const auto& c : Owner().Children())
    if (IObject* held = c ? c->GetComponent<IObject>() : nullptr) {
      IOChair::WriteSeated(held, node);
      // One record is enough, since OnHandleInteractee takes nothing more while something is held.
      break;
    }
  return node;
}

void IEClothsHolder::FromJSON(const nlohmann::json& node) { IOChair::RestoreSeated(*this, node); }

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IEClothsHolder, "IEClothsHolder");
