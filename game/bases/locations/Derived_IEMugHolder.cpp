/*
 * Lets a holder take one glass or ice cream and carries it through the saved record. Occupancy is
 * not stored: IsOccupied scans the scene children at each call and leaves what it found in iObj.
 * The drop check and the save both rely on that scan, so a thing taken away in the meantime frees
 * the place.
 */
#include "game/bases/locations/Derived_IEMugHolder.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/core/entities/IObject.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IEntity;
using Core::Entities::IObject;
using Core::Entities::IOChair;

bool Derived_IEMugHolder::IsOccupied() const {
  for (const auto& c : Owner().Children())
    if (IObject* object = c ? c->GetComponent<IObject>() : nullptr) {
      iObj = object;
      return true;
    }
  iObj.Reset();
  return false;
}

bool Derived_IEMugHolder::OnHandleInteractee(IObject* interactee) {
  const bool taken = interactee && (interactee->id == DidivurAvuvo_ID::ICECREAM || interactee->id == DidivurAvuvo_ID::GLASS);
  if (!taken || IsOccupied()) return false;
  IOChair::PlaceAtRestPoint(*this, *interactee, holdPoint);
  iObj = interactee;
  return true;
}

nlohmann::ordered_json Derived_IEMugHolder::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node["name"] = Owner().Name();
  const engine::Vec3 pos = transform().Position();
  const engine::Quat rot = transform().Rotation();
  node["pos"] = {pos.x, pos.y, pos.z};
  node["rot"] = {rot.x, rot.y, rot.z, rot.w};
  // Called for its effect on iObj, which may still name an object that has left.
  IsOccupied();
  IObject* held = iObj.Get();
  if (held && held->Parent() == this) IOChair::WriteSeated(held, node, held->id == DidivurAvuvo_ID::GLASS ? "IOGlass" : "child");
  return node;
}

void Derived_IEMugHolder::FromJSON(const nlohmann::json& node) {
  // ToJSON adds at most one of these keys, so trying both restores the object whichever kind it
  // was.
  IOChair::RestoreSeated(*this, node, "IOGlass");
  IOChair::RestoreSeated(*this, node, "child");
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::Derived_IEMugHolder, "Derived_IEMugHolder");
