/*
 * Hangs towels on the rod and carries them through save and load. Each accepted towel becomes a
 * child of the rod and is noted in towels_, which saving writes out. Loading sends each towel
 * through the same drop handler, so it is hung and listed again.
 */
#include "game/locations/monsterhouse/IOHoldingRod.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "game/bases/common/HeldRecords.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IObject;
namespace HeldRecords = Core::Entities::HeldRecords;

void IOHoldingRod::Init() {
  id = DidivurAvuvo_ID::HOLDING_ROD;
  isStatic = true;
}

bool IOHoldingRod::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee->id != DidivurAvuvo_ID::TOWEL) return false;
  interactee->SetParent(this);
  // Read after SetParent, so the position is relative to the rod and z 0 is the rod's own depth.
  engine::Vec3 local = interactee->LocalPosition();
  local.z = 0;
  interactee->SetLocalPosition(local);
  // The towel's bottom sets the height, not its centre: with the rod at y 5 the bottom hangs at
  // 3.2, however long the towel is.
  engine::Vec3 target = interactee->PositionAfterSettingBottom(transform().Position().y - HangDrop);
  target.z = transform().Position().z;
  interactee->MoveTo(target, nullptr, false);
  towels_.push_back(interactee);
  return true;
}

nlohmann::ordered_json IOHoldingRod::ToJSON(nlohmann::ordered_json node) {
  node = IOSimple::ToJSON(std::move(node));
  if (node.is_object()) node["children"] = HeldRecords::Write(*this, towels_);
  return node;
}

void IOHoldingRod::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  HeldRecords::Read(*this, node, [this](IObject& towel) { OnHandleInteractee(&towel); });
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOHoldingRod, "IOHoldingRod");
ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IdleAnimationSound, "IdleAnimationSound");
