/*
 * Rests dropped pieces on a plate's base line and carries them through save and load. A drop
 * passes the checks in OnHandleInteractee, then PlaceEatable parents the piece, lists it and moves
 * it to rest. The child list holds IOEatableAdvanced food alone, while the test for room and the
 * saved record look at the scene children, so the two views can differ.
 */
#include "game/objects/common/IOPlateSimple.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/common/IOEatableAdvanced.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Utilities.h"

namespace Core::Entities {

void IOPlateSimple::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, baseLine);
  ENGINE_FIELD(v, count);
  ENGINE_FIELD(v, isSpawned);
  ENGINE_FIELD(v, isPlateStack);
  ENGINE_FIELD(v, multiples);
}

void IOPlateSimple::Init() {
  IOSimple::Init();
  id = Core::ID::SIMPLE_PLATE;
  child.clear();
  onReleaseFilter.AddInteractors({Core::ID::OVEN, Core::ID::EATABLE});
  if (isPlateStack) onReleaseFilter.AddInteractors({Core::ID::SIMPLE_PLATE});
}

// Looks for IOEatable on the scene children instead of reading the child list, which takes
// IOEatableAdvanced alone.
bool IOPlateSimple::IsEatablePresent() const {
  for (const auto& c : Owner().Children())
    if (c && c->GetComponent<IOEatable>()) return true;
  return false;
}

bool IOPlateSimple::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee == this) return false;
  const bool present = IsEatablePresent();
  GetWorld().GetLog().Info(fmt::format("IsEatablePresent {} interactee.id = {}", present ? "True" : "False",
                                       interactee->id));
  // With the plate's bottom at y 2, a piece whose bottom is at 1.9 is refused and one at exactly 2
  // goes on.
  if (interactee->Bottom() < Bottom()) return false;
  GetWorld().GetLog().Info(interactee->Owner().Name() + "***");
  // Only food fills a plate: one that holds just some other prop still accepts another piece.
  if (present && !multiples) return false;
  PlaceEatable(interactee);
  return true;
}

void IOPlateSimple::PlaceEatable(IObject* food) {
  if (!food || food == this) return;
  food->SetParent(this);
  // Lists the food directly; OnChildAttached skips one that is already listed, so a repeated call
  // adds nothing.
  OnChildAttached(food);
  food->SetLocalPosition(baseLine);
  // The height goes from local to world and back. On an unscaled, unrotated plate at y 3 with
  // baseLine.y 0.5 the line is at 3.5; a piece whose origin is 0.4 above its bottom rests at 3.9,
  // which is local 0.9.
  const float lineHeight = transform().TransformPoint(baseLine).y;
  const engine::Vec3 resting = food->PositionAfterSettingBottom(lineHeight);
  const float localY = transform().InverseTransformPoint(resting).y;
  food->MoveTo({baseLine.x, localY, baseLine.z - 0.01f}, nullptr, true);
}

void IOPlateSimple::OnChildAttached(IEntity* attached) {
  auto* food = dynamic_cast<IOEatableAdvanced*>(attached);
  if (!food) return;
  if (std::none_of(child.begin(), child.end(), [food](const auto& c) { return c.Get() == food; }))
    child.emplace_back(food);
}

void IOPlateSimple::OnChildRemoved(IEntity* removed) {
  // Refs whose food no longer exists are swept out along with the one that leaves.
  std::erase_if(child, [removed](const auto& c) { return !c || static_cast<IEntity*>(c.Get()) == removed; });
}

bool IOPlateSimple::OnDump() {
  if (isSpawned) {
    DestroySceneObject();
    return true;
  }
  IOSimple::OnDump();
  return true;
}

nlohmann::ordered_json IOPlateSimple::ToJSON(nlohmann::ordered_json node) {
  GetWorld().GetLog().Info(Owner().Name() + " ToJSON()");
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IOSimple::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  // A character on a plate is the palette's to bring back; writing it here too would double it.
  for (IObject* held : Utilities::GetImmediateIEntities<IObject>(transform())) {
    // Skipping the plate itself matters: it would otherwise call its own ToJSON without end.
    if (held == this || IOChair::IsCharacter(*held)) continue;
    nlohmann::ordered_json record = held->ToJSON(nullptr);
    if (record.is_object()) children.push_back(std::move(record));
  }
  node["children"] = std::move(children);
  return node;
}

void IOPlateSimple::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  auto children = node.is_object() ? node.find("children") : node.end();
  // A record without the key is no error and leaves the plate as it is, without a warning.
  if (children == node.end()) return;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!children->is_array() || !hub) {
    GetWorld().GetLog().Warningf("{}: the saved \"children\" are no list; the plate stays empty", Owner().Name());
    return;
  }
  for (const nlohmann::json& record : *children) {
    IObject* object = record.is_object() ? hub->GenerateIObject(record) : nullptr;
    if (!object) {
      GetWorld().GetLog().Warningf("{}: a saved piece is skipped: {}", Owner().Name(), record.dump());
      continue;
    }
    if (IOChair::IsCharacter(*object)) {
      GetWorld().GetLog().Warningf("{}: a character saved on the plate is skipped", Owner().Name());
      // The character has already been generated by now, so it must be destroyed and not just
      // passed over.
      object->DestroySceneObject();
      continue;
    }
    // Loading does not go through PlaceEatable; the piece lies where its own FromJSON leaves it.
    object->SetParent(this);
    object->FromJSON(record);
  }
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOPlateSimple, "IOPlateSimple");
