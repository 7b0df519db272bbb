/*
 * Tracks one hanging saline bag and keeps a band and tube visible in step with it. A dropped bag
 * passes OnHandleInteractee, which clears the hook and calls Hang; a restored one reaches Hang
 * from FromJSON. Both set saline, the state that IUpdate, ToJSON and OnChildRemoved work from.
 */
#include "game/objects/town/IOSalineStand.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/town/IOSalinePack.h"
#include "game/characters/IOSlineBand.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOSalineStand, "IOSalineStand");

void IOSalineStand::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, salinePoint);
  ENGINE_FIELD(v, bands);
  ENGINE_FIELD(v, rope);
}

void IOSalineStand::Init() {
  IObject::Init();
  id = Core::ID::SALINESTAND;
  // The filter is emptied after the base set-up, so only the ids listed here remain accepted.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::DELETE, ID::GROUND, ID::WALL, ID::GROUNDSURFACE, ID::BOUNDARIES, ID::DUSTBIN,
                                  ID::GAP, ID::TRASH, ID::SALINEPACK});
}

void IOSalineStand::ShowBand(bool shown) {
  if (auto* band = bands.Get()) band->Owner().SetActive(shown);
  if (engine::SceneObject* tube = rope.Get()) tube->SetActive(shown);
}

void IOSalineStand::IUpdate() {
  IObject::IUpdate();
  ShowBand(saline.Get() != nullptr);
}

bool IOSalineStand::OnHandleInteractee(IObject* interactee) {
  auto* pack = dynamic_cast<IOSalinePack*>(interactee);
  if (!interactee || interactee->id != ID::SALINEPACK || !pack) return false;
  // The same bag let go again is not thrown down. Another one is unparented before it drops, so
  // the hook is free before Hang records the new bag.
  if (IOSalinePack* old = saline.Get(); old && old != pack) {
    old->SetParent(nullptr);
    DropInFront(old);
  }
  Hang(*pack, true);
  if (auto* band = bands.Get()) band->StopDrain();
  return true;
}

// With the foot at 2.0, an object whose bottom is at 1.5 is refused and one at 3.0 lands at 1.9.
// Without a hub or main ground it keeps its own z.
bool IOSalineStand::DropInFront(IObject* interactee) {
  if (!interactee || interactee->id == ID::SALINESTAND || interactee->id == ID::SALINEBAND) return false;
  const float foot = Bottom();
  if (interactee->Bottom() < foot) return false;
  const float floor = foot - 0.1f;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  IEMainGround* ground = hub ? hub->mainGround.Get() : nullptr;
  interactee->DropTo(floor, ground ? ground->GetZOrder(floor) : interactee->Position().z);
  return true;
}

void IOSalineStand::Hang(IOSalinePack& pack, bool eased) {
  pack.SetParent(this, nullptr);
  // Shifts the bag so that its hanging point, not its origin, meets the hook: salinePoint (1, 3)
  // and hangingPoint (0.2, 0.5) give (0.8, 2.5). The bag must already be a child, as the result is
  // in the stand's coordinates.
  const engine::Vec3 hook{salinePoint.x - pack.hangingPoint.x, salinePoint.y - pack.hangingPoint.y, salinePoint.z};
  if (eased)
    pack.MoveTo(hook, nullptr, true);
  else
    pack.SetLocalPosition(hook);
  saline = &pack;
  ShowBand(true);
}

void IOSalineStand::OnChildRemoved(IEntity* child) {
  GetWorld().GetLog().Info("saline removed " + (child ? child->Owner().Name() : std::string()));
  IObject::OnChildRemoved(child);
  // A bag that was already replaced, or another child, must not clear the current one.
  if (!child || child != saline.Get()) return;
  saline = nullptr;
  ShowBand(false);
}

nlohmann::ordered_json IOSalineStand::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IObject::ToJSON(std::move(node));
  if (!record.is_object()) return record;
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  if (IOSalinePack* pack = saline.Get()) children.push_back(pack->ToJSON(nlohmann::ordered_json::object()));
  record[ChildrenKey] = std::move(children);
  return record;
}

void IOSalineStand::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  Core::Systems::InteractiveSystem* hub = GetISystem();
  auto children = node.is_object() ? node.find(ChildrenKey) : node.end();
  if (hub && children != node.end() && children->is_array()) {
    for (const nlohmann::json& record : *children) {
      IObject* rebuilt = record.is_object() ? hub->GenerateIObject(record) : nullptr;
      if (!rebuilt) {
        GetWorld().GetLog().Warningf("{}: the saved bag is skipped: {}", Owner().Name(), record.dump());
        continue;
      }
      // The bag reads its own record before it hangs, so the hook position is the last one
      // written.
      rebuilt->FromJSON(record);
      if (auto* pack = dynamic_cast<IOSalinePack*>(rebuilt))
        Hang(*pack, false);
      else
        rebuilt->SetParent(this, nullptr);
    }
  }
  if (auto* band = bands.Get(); band && hub) band->SetISystem(hub);
}

}  // namespace Core::Entities
