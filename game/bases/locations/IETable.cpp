/*
 * Drops what is put on the table's front to its bottom edge and passes the saved record on to its
 * table tops. The table itself saves only its name: ToJSON gathers one record per top, and
 * FromJSON hands them back by position in the list. The order of the tops in the hierarchy must
 * therefore be the same at saving and loading.
 */
#include "game/bases/locations/IETable.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/IETableTop.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/LerpFunction.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IETableTop;
using Core::Entities::IObject;

void IETable::VisitFields(engine::FieldVisitor& v) {
  IEWall::VisitFields(v);
  ENGINE_FIELD(v, tableHalf);
}

void IETable::Init() {
  IEWall::Init();
  lerpFunction = Library::LerpFunction::GetGroundHitFunction();
}

bool IETable::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  const float bottom = interactee->Bottom();
  // Both limits are exclusive. With the table's centre at y 2, its bottom at 1 and tableHalf 0.5,
  // an object whose bottom is at 2.4 is taken, while one at 2.5 or at 1 is refused.
  if (bottom >= transform().Position().y + tableHalf || bottom <= Bottom()) return false;
  engine::Vec3 target = interactee->PositionAfterSettingBottom(Bottom());
  target.z = transform().Position().z - depth;
  interactee->MoveTo(target, lerpFunction, false);
  return true;
}

nlohmann::ordered_json IETable::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node["name"] = Owner().Name();
  nlohmann::ordered_json tops = nlohmann::ordered_json::array();
  for (IETableTop* top : Owner().GetComponentsInChildren<IETableTop>(true)) tops.push_back(top->ToJSON(nullptr));
  node["children"] = std::move(tops);
  return node;
}

void IETable::FromJSON(const nlohmann::json& node) {
  // A node that is no object counts like one without the key: the tops stay as they are.
  auto children = node.is_object() ? node.find("children") : node.end();
  if (children == node.end()) return;
  if (!children->is_array()) {
    GetWorld().GetLog().Warningf("{}: the saved \"children\" are no list; nothing is put back", Owner().Name());
    return;
  }
  const std::vector<IETableTop*> tops = Owner().GetComponentsInChildren<IETableTop>(true);
  for (std::size_t i = 0; i < children->size(); ++i) {
    if (i >= tops.size()) {
      GetWorld().GetLog().Warningf("{}: {} saved table tops but {} on the table; the rest are skipped",
                                   Owner().Name(), children->size(), tops.size());
      return;
    }
    tops[i]->SetISystem(GetISystem());
    tops[i]->FromJSON((*children)[i]);
  }
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IETable, "IETable");
