/*
 * Seats one rider on the animal and carries it through saving and loading. Live seating and
 * restoring both go through OnHandleInteractee, and callingFromJSON tells it which of the two is
 * happening. The child reference marks the seat as taken, and OnChildRemoved frees it again.
 */
#include "game/characters/FourLeggedBackSeat.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"

ENGINE_REGISTER_TYPE(FourLeggedBackSeat, "FourLeggedBackSeat");

void FourLeggedBackSeat::Init() { id = Core::ID::FOUR_LEGGED_BACKSEAT; }

bool FourLeggedBackSeat::OnHandleInteractee(Core::Entities::IObject* interactee) {
  if (!interactee || child) return false;
  // Parented first, so the position, rotation and scale that follow are relative to the seat.
  interactee->SetParent(this, nullptr);
  // A restored rider is placed at the seat's origin directly; a live one goes there through
  // MoveTo.
  if (callingFromJSON) interactee->transform().SetLocalPosition({0, 0, 0});
  else interactee->MoveTo({0, 0, 0}, nullptr, true);
  interactee->SetLocalRotation(engine::Quat::Identity());
  child = interactee;
  interactee->SetLocalScale({1, 1, 1});
  return true;
}

void FourLeggedBackSeat::OnChildRemoved(Core::Entities::IEntity* removed) {
  Core::Entities::IObject* rider = child.Get();
  // Other objects leaving the seat must not clear the rider.
  if (!rider || removed != rider) return;
  rider->SetLocalScale({1, 1, 1});
  child.Reset();
  rider->SetLocalRotation(engine::Quat::Identity());
}

nlohmann::ordered_json FourLeggedBackSeat::ToJSON(nlohmann::ordered_json node) {
  const Core::Entities::IObject* rider = child.Get();
  // An empty seat writes no "child" key and returns the node untouched, even if it is null.
  if (!rider) return node;
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  // Only the template is named, so the rider's own state is not part of this entry.
  node["child"] = rider->TemplateGuid();
  return node;
}

void FourLeggedBackSeat::FromJSON(const nlohmann::json& node) {
  if (!node.is_object()) return;
  auto it = node.find("child");
  // A missing or null "child" is an ordinary empty seat and passes silently; a value of another
  // type than text is logged.
  if (it == node.end() || it->is_null()) return;
  if (!it->is_string()) {
    GetWorld().GetLog().Warningf("Back seat {}: \"child\" is no text and is skipped", Owner().Name());
    return;
  }
  const std::string guid = it->get<std::string>();
  if (guid.empty()) return;
  AssetLoader* loader = AssetLoader::Instance();
  Core::Entities::IObject* templ = loader ? loader->LoadAssetByGUID<Core::Entities::IObject>(guid) : nullptr;
  if (!templ) {
    GetWorld().GetLog().Warningf("Back seat {}: no rider template \"{}\"; the seat stays empty", Owner().Name(), guid);
    return;
  }
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // The copy starts under the interactive system's object, or under the seat when there is none;
  // seating then parents it to the seat.
  engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), hub ? &hub->Owner() : &Owner());
  auto* rider = copy ? copy->GetComponent<Core::Entities::IObject>() : nullptr;
  if (!rider) return;
  copy->SetName(templ->Owner().Name());
  rider->SetISystem(hub);
  // Raised just around this call, so that later riders are moved to the seat again.
  callingFromJSON = true;
  OnHandleInteractee(rider);
  callingFromJSON = false;
}
