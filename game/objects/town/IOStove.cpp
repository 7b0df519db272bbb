/*
 * Switches flames on a tap and holds one pot, tracked in obj. Drops and restored records both end
 * in Hold, which parents the pot and places it at restPoint; OnChildRemoved undoes this and ends
 * the pot's tints. currentState follows taps alone and has no part in holding or cooking.
 */
#include "game/objects/town/IOStove.h"

#include <nlohmann/json.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/HeldRecords.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/IOUtensils.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOStove, "IOStove");

void IOStove::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, particleSystem);
}

void IOStove::Init() {
  id = ID::STOVE;
  currentState = 0;
  if (engine::ParticleSystem* flames = particleSystem.Get()) flames->Stop();
}

bool IOStove::OnTap(engine::Vec2, int) {
  UpdateState();
  return true;
}

void IOStove::UpdateState() {
  engine::ParticleSystem* flames = particleSystem.Get();
  if (currentState == 1) {
    if (flames) flames->Stop();
    currentState = 0;
  } else {
    if (flames) flames->Play();
    currentState = 1;
  }
}

void IOStove::Hold(IOUtensils& pot, bool eased) {
  // Parenting comes first because restPoint is applied in the stove's coordinates.
  pot.SetParent(this, nullptr);
  if (eased)
    pot.MoveTo(restPoint, nullptr, true);
  else
    pot.SetLocalPosition(restPoint);
  obj = &pot;
}

bool IOStove::OnHandleInteractee(IObject* interactee) {
  auto* pot = dynamic_cast<IOUtensils*>(interactee);
  if (restoring_ || obj || !pot || pot->id != ID::UTENSILS) return false;
  Hold(*pot, true);
  return true;
}

void IOStove::OnChildRemoved(IEntity* child) {
  if (auto* pot = dynamic_cast<IOUtensils*>(child)) {
    pot->Stop();
    // Only the tracked pot frees the place; a different one leaving is just stopped.
    if (pot == obj.Get()) obj = nullptr;
  }
  IObject::OnChildRemoved(child);
}

nlohmann::ordered_json IOStove::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IObject::ToJSON(std::move(node));
  if (!record.is_object() || !record.contains("guid")) return record;
  record["name"] = Owner().Name();
  record["children"] = HeldRecords::Write(*this, {engine::Ref<IObject>(obj.Get())});
  return record;
}

void IOStove::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  restoring_ = true;
  // Order in the list matters: for apple, pot, bread, the apple finds no pot and stays in the room
  // with a warning, the pot goes on the stove and the bread goes into it. Take is called directly,
  // so restored food starts no tint.
  HeldRecords::Read(*this, node, [this](IObject& made) {
    auto* pot = dynamic_cast<IOUtensils*>(&made);
    if (pot && !obj) {
      Hold(*pot, false);
    } else if (IOUtensils* holder = obj.Get()) {
      holder->Take(made, false);
    } else {
      GetWorld().GetLog().Warningf("{}: {} saved on it stays in the room", Owner().Name(), made.Owner().Name());
    }
  });
  restoring_ = false;
}

}  // namespace Core::Entities
