/*
 * Holds a dragged car to a horizontal track, turns its wheels by the distance moved and stores its
 * parts' records inside its own. Init fixes the track ends and the starting place,
 * OnPositionUpdate applies them during a drag, and OnMoved turns the step into wheel rotation.
 * ToJSON and FromJSON both identify a part by its object name, so the names of direct children
 * must be distinct and stay the same between saving and loading.
 */
#include "game/objects/town/Car_Home.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "game/core/entities/ID.h"
#include "game/core/util/Utilities.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(Car_Home, "Car_Home");

void Car_Home::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, leftSide);
  ENGINE_FIELD(v, RightSide);
  ENGINE_FIELD(v, tyre);
}

void Car_Home::Init() {
  IObject::Init();
  id = Core::ID::SIMPLE;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::WALL});
  speedMultiplier.y = 0;
  initPos = transform().Position();
  // World x values read once, so moving a marker later does not move the track. A missing marker
  // gives the extreme float, and the clamp then has no effect on that side.
  leftLimit = leftSide ? leftSide->transform().Position().x : std::numeric_limits<float>::lowest();
  rightLimit = RightSide ? RightSide->transform().Position().x : std::numeric_limits<float>::max();
}

engine::Vec3 Car_Home::OnPositionUpdate(engine::Vec3 position) {
  if (!IsSelected()) return IOSimple::OnPositionUpdate(position);
  GetWorld().GetLog().Info(fmt::format("LeftLimit is: {} RightLimit is: {}", leftLimit, rightLimit));
  // The step is measured toward the finger in all axes but only its x is kept. With a 0.02 s frame
  // it is at most 0.2 long: from (0, 0, 0) toward (3, 4) x grows by 0.12.
  const engine::Vec3 stepped = engine::Vec3::MoveTowards(transform().Position(), {touchPoint.x, touchPoint.y, 0},
                                                         MaxSpeed * static_cast<float>(GetWorld().DeltaTime()));
  // std::clamp needs its low bound first, so the ends are sorted: markers at 5 and -3 still give
  // the range -3 to 5.
  return IOSimple::OnPositionUpdate(
      {std::clamp(stepped.x, std::min(leftLimit, rightLimit), std::max(leftLimit, rightLimit)), initPos.y, initPos.z});
}

void Car_Home::OnMoved(engine::Vec2 step) {
  IOSimple::OnMoved(step);
  // A step of 0.5 to the right gives about -28.6 degrees about z; the turn is multiplied onto the
  // current rotation, so it adds up.
  const engine::Quat turn = engine::Quat::Euler(0, 0, -step.x * DegreesPerUnit);
  for (const auto& wheel : tyre)
    if (engine::SceneObject* w = wheel.Get()) w->transform().SetLocalRotation(w->transform().LocalRotation() * turn);
}

nlohmann::ordered_json Car_Home::ToJSON(nlohmann::ordered_json node) {
  node = IOSimple::ToJSON(std::move(node));
  if (!node.is_object()) node = nlohmann::ordered_json{{"name", Owner().Name()}};
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (IEntity* part : Utilities::GetImmediateIEntities<IEntity>(transform())) {
    // Each part starts from its name, the key FromJSON searches by. A part that returns no object
    // is left out.
    nlohmann::ordered_json record = part->ToJSON(nlohmann::ordered_json{{"name", part->Owner().Name()}});
    if (record.is_object()) children.push_back(std::move(record));
  }
  node["children"] = std::move(children);
  return node;
}

void Car_Home::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  auto children = node.is_object() ? node.find("children") : node.end();
  if (children == node.end() || !children->is_array()) return;
  for (const nlohmann::json& record : *children) {
    // A record that is no object or has no name yields "", which takes the same warning and skip
    // as an unknown name.
    const std::string name = record.is_object() ? record.value("name", "") : "";
    engine::SceneObject* part = name.empty() ? nullptr : Owner().FindChild(name);
    IEntity* entity = part ? part->GetComponent<IEntity>() : nullptr;
    if (!entity) {
      GetWorld().GetLog().Warningf("{}: a saved part names no child of it ({}); skipped", Owner().Name(), record.dump());
      continue;
    }
    entity->SetISystem(GetISystem());
    entity->FromJSON(record);
  }
}

}  // namespace Core::Entities
