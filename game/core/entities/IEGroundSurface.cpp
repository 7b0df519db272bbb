/*
 * Takes dropped objects as children of a surface, moves them onto its top edge and spreads the
 * children in depth, and saves and restores those children as JSON. A drop runs in a fixed order:
 * parenting, the move, then the stacking. WriteChildren and ReadChildren work on whichever entity
 * is passed as holder; ToJSON and FromJSON pass the surface itself.
 */
#include "game/core/entities/IEGroundSurface.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Utilities.h"

namespace Core::Entities {

void IEGroundSurface::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, localY);
  ENGINE_FIELD(v, localZ);
}

void IEGroundSurface::Init() { id = Core::ID::GROUNDSURFACE; }

bool IEGroundSurface::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee->Bottom() < Bottom()) return false;
  // The height test comes first, so a refused object keeps its parent.
  interactee->SetParent(this);
  engine::Vec3 world = interactee->PositionAfterSettingBottom(Top() + localY);
  // The target is found in world space, then converted to the surface's space, as the object is
  // now its child. Its z is replaced by localZ, so the depth it was dropped at does not count.
  engine::Vec3 local = transform().InverseTransformPoint(world);
  local.z = localZ;
  interactee->MoveTo(local, MoveOnto(interactee), true);
  StackChildren();
  return true;
}

std::shared_ptr<Library::LerpFunction> IEGroundSurface::MoveOnto(IObject* interactee) {
  if (interactee->Bottom() < Top())
    return Library::LerpFunction::GetLerpFunction(engine::easing::Linear,
                                                  5.0f * static_cast<float>(GetWorld().DeltaTime()), std::nullopt);
  return Library::LerpFunction::GetGroundHitFunction();
}

void IEGroundSurface::StackChildren() {
  const auto& children = Owner().Children();
  int k = 0;
  for (auto it = children.rbegin(); it != children.rend(); ++it, ++k) {
    engine::Transform& child = (*it)->transform();
    engine::Vec3 p = child.Position();
    // The step is added to the current z, so it builds up over calls: with three children the last
    // stays, the middle one moves by one StackStep and the first by two, and a second call moves
    // them by as much again.
    child.SetPosition({p.x, p.y, p.z + k * StackStep});
  }
}

bool IEGroundSurface::OnHandleInteracteeFromTop(IObject* interactee, engine::Vec2) {
  return OnHandleInteractee(interactee);
}

nlohmann::ordered_json IEGroundSurface::ToJSON(nlohmann::ordered_json node) { return WriteChildren(*this, std::move(node)); }

void IEGroundSurface::FromJSON(const nlohmann::json& node) {
  if (node.is_null()) return;
  ReadChildren(*this, node, [](IObject&) {});
}

nlohmann::ordered_json IEGroundSurface::WriteChildren(IEntity& holder, nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node["name"] = holder.Owner().Name();
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (IObject* object : Utilities::GetImmediateIEntities<IObject>(holder.transform())) {
    // Characters and four-legged entities get no record here, so ReadChildren does not rebuild
    // them on this holder.
    if (object->id == Core::ID::CHARACTER || object->id == Core::ID::FOUR_LEGGED) continue;
    nlohmann::ordered_json record = object->ToJSON(nullptr);
    if (record.is_object()) children.push_back(std::move(record));
  }
  node["children"] = std::move(children);
  return node;
}

bool IEGroundSurface::ReadChildren(IEntity& holder, const nlohmann::json& node,
                                   const std::function<void(IObject&)>& restored) {
  // A node that is not an object yields end() and takes the same warning path as a missing list.
  auto children = node.is_object() ? node.find("children") : node.end();
  if (children == node.end() || !children->is_array()) {
    holder.GetWorld().GetLog().Warningf("{}: surface record without a children list", holder.Owner().Name());
    return false;
  }
  Core::Systems::InteractiveSystem* hub = holder.GetISystem();
  // Held as Refs because restoring a later record may remove or reparent an earlier object; the
  // last loop passes over both.
  std::vector<engine::Ref<IObject>> rebuilt;
  for (const nlohmann::json& record : *children) {
    // Without a hub, or with a malformed record, the entry is logged and skipped, and the result
    // is still true.
    IObject* object = hub && record.is_object() ? hub->GenerateIObject(record) : nullptr;
    if (!object) {
      holder.GetWorld().GetLog().Info(engine::GetString(record, "guid", "") + " Not Found");
      continue;
    }
    object->SetParent(&holder);
    object->FromJSON(record);
    rebuilt.emplace_back(object);
  }
  // Each rebuilt object landed here again and stepped the older ones back. That is the saved stack
  // only when it was built by drops in this order and the landing gives back where an object
  // stood (not after an object was taken from its middle, on a counter's random depths or on a
  // turned surface): the saved stack stands, in its saved order.
  for (auto& ref : rebuilt)
    if (IObject* object = ref.Get(); object && object->transform().Parent() == &holder.transform()) {
      object->ReturnToRecordPose();
      restored(*object);
    }
  return true;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IEGroundSurface, "IEGroundSurface");
