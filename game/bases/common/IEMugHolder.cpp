/*
 * Holds one glass at a rest point, has it filled, and carries it through saving and loading. The
 * glass is not kept in a field: each method finds it among the holder's direct children, so
 * parenting alone decides what is held. Filling pairs the glasses found there with a liquid source
 * searched for in the surrounding objects.
 */
#include "game/bases/common/IEMugHolder.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "game/bases/common/ILiquidFiller.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/RestPoint.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Utilities.h"
#include "game/bases/common/IOLiquidCarrier.h"

namespace Core::Entities {

void IEMugHolder::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, holdPoint);
}

void IEMugHolder::Init() { id = Core::ID::MUG_HOLDER; }

bool IEMugHolder::IsOccupied() const {
  // Any direct child with an IObject counts, not just a glass; null child entries are skipped.
  for (const auto& c : Owner().Children())
    if (c && c->GetComponent<IObject>()) return true;
  return false;
}

bool IEMugHolder::OnHandleInteractee(IObject* interactee) {
  if (!interactee || IsOccupied() || interactee->id != Core::ID::GLASS) return false;
  interactee->SetParent(this);
  // The offset brings the glass's own rest point onto the hold point: with holdPoint.x 2 and
  // restPoint.x 0.5 the target x is 1.5. Depth stays that of holdPoint.
  engine::Vec3 target = holdPoint;
  if (auto* rest = interactee->GetComponent<Core::RestPoint>()) {
    target.x -= rest->restPoint.x;
    target.y -= rest->restPoint.y;
  }
  interactee->MoveTo(target, nullptr, true);
  return true;
}

void IEMugHolder::FillGlass() {
  ILiquidFiller* source = nullptr;
  // Starting from the parent lets a filler beside the holder be found; a holder with no parent
  // starts from itself. The first filler in the search order wins.
  engine::SceneObject* carrier = Owner().Parent() ? Owner().Parent() : &Owner();
  for (IEntity* entity : carrier->GetComponentsInChildren<IEntity>())
    if ((source = dynamic_cast<ILiquidFiller*>(entity))) break;
  for (IOLiquidCarrier* glass : Utilities::GetImmediateIEntities<IOLiquidCarrier>(transform())) {
    if (glass->id != Core::ID::GLASS) continue;
    GetWorld().GetLog().Info("FillingLiquid" + std::string(71, '#'));
    glass->FillLiquid(source, 0);
    StartRoutine(glass->FillIt());
  }
}

void IEMugHolder::EnableColliders(bool enabled) {
  if (engine::BoxCollider2D* own = MainCollider()) own->SetEnabled(enabled);
  for (IOLiquidCarrier* glass : Utilities::GetImmediateIEntities<IOLiquidCarrier>(transform())) {
    engine::Collider2D* touch = glass->id == Core::ID::GLASS ? glass->TouchCollider() : nullptr;
    if (touch) touch->SetEnabled(enabled);
  }
}

nlohmann::ordered_json IEMugHolder::ToJSON(nlohmann::ordered_json node) {
  // Indexing by a string key throws on an array or a plain value, so anything but an object is
  // replaced first.
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node["name"] = Owner().Name();
  for (IObject* glass : Utilities::GetImmediateIEntities<IObject>(transform())) {
    nlohmann::ordered_json record = glass->ToJSON(nullptr);
    // A record without a guid is passed over, and the first one that has it ends the loop because
    // "child" holds a single record.
    if (record.is_object() && record.contains("guid")) {
      node["child"] = std::move(record);
      break;
    }
  }
  return node;
}

void IEMugHolder::FromJSON(const nlohmann::json& node) {
  // A node that is not an object gives end() here, so the test below covers it together with a
  // missing "child".
  auto saved = node.is_object() ? node.find("child") : node.end();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (saved == node.end() || !hub) return;
  IObject* glass = saved->is_object() ? hub->GenerateIObject(*saved) : nullptr;
  if (!glass) {
    GetWorld().GetLog().Warningf("{}: the saved glass is skipped: {}", Owner().Name(), saved->dump());
    return;
  }
  glass->FromJSON(*saved);
  // Restoring the record may leave the glass under another parent, so it is attached here before
  // its local position is set.
  if (glass->Parent() != this) glass->SetParent(this);
  glass->SetLocalPosition(holdPoint);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IEMugHolder, "IEMugHolder");
