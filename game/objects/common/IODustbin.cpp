/*
 * Turns drops on a dustbin into either a closed lid or dumped objects that pay coins. isClosed
 * ties the two classes together: PutLid sets it, the lid's SetParent clears it when the lid
 * leaves, and the drop handler refuses while it is set. Saving nests the lid's record in the
 * dustbin's, and loading rebuilds the lid from it and seats it without the move.
 */
#include "game/objects/common/IODustbin.h"

#include <nlohmann/json.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Utilities.h"

namespace Core::Entities {

void IODustbin::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, baseLine);
  ENGINE_FIELD(v, isClosed);
}

void IODustbin::Init() {
  IOSimple::Init();
  id = Core::ID::DUSTBIN;
  onReleaseFilter.AddInteractors({Core::ID::DUSTBIN_TOP});
  boomBoom = Owner().GetComponentInChildren<engine::ParticleSystem>(true);
  pickSound.key = SoundKey(pickSound.key, "trash");
}

IObject* IODustbin::OnPointerDown(engine::Vec2, int) { return nullptr; }

bool IODustbin::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee == this || isClosed) return false;
  if (interactee->id == Core::ID::DUSTBIN_TOP) {
    if (auto* lid = dynamic_cast<IODustbinTop*>(interactee)) {
      PutLid(lid, false);
      return true;
    }
  }
  // Read first: a thing that agrees to go may be gone by the time it answers.
  const int coins = interactee->rewardsEarned;
  // An object that declines to go pays nothing and sets off no burst or sound, yet the drop still
  // counts as handled.
  if (interactee->OnDump()) {
    if (boomBoom) boomBoom->Play();
    UpdateCoinsEarned(coins);
    PlayOneShot(pickSound.key, 1);
  }
  return true;
}

void IODustbin::PutLid(IODustbinTop* lid, bool instantly) {
  lid->SetParent(this);
  // The rim height is taken to world space, the lid is placed with its bottom there, and the
  // result is brought back to local y. With an unscaled dustbin at y 1 and baseLine.y 2 the rim is
  // at 3; a lid whose origin is 0.5 above its bottom goes to 3.5, which is local y 2.5.
  const float rimHeight = transform().TransformPoint(baseLine).y;
  const float localY = transform().InverseTransformPoint(lid->PositionAfterSettingBottom(rimHeight)).y;
  const engine::Vec3 onRim{baseLine.x, localY, baseLine.z - 0.01f};
  if (instantly) lid->SetLocalPosition(onRim);
  else lid->MoveTo(onRim, nullptr, true);
  // Set last, because SetParent above clears the flag when the lid was already on this dustbin.
  isClosed = true;
}

IODustbinTop* IODustbin::Lid() {
  for (IODustbinTop* lid : Utilities::GetImmediateIEntities<IODustbinTop>(transform()))
    if (lid->Parent() == this) return lid;
  return nullptr;
}

nlohmann::ordered_json IODustbin::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IOSimple::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  // The lid hangs under the dustbin, where the room's writer does not look: without this it
  // would be lost with the next save.
  if (IODustbinTop* lid = Lid()) {
    nlohmann::ordered_json record = lid->ToJSON(nullptr);
    if (record.is_object() && record.contains("guid")) node["child"] = std::move(record);
  }
  return node;
}

void IODustbin::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  auto saved = node.is_object() ? node.find("child") : node.end();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (saved == node.end() || !hub) return;
  IObject* made = saved->is_object() ? hub->GenerateIObject(*saved) : nullptr;
  if (!made) {
    GetWorld().GetLog().Warningf("{}: the saved lid is skipped: {}", Owner().Name(), saved->dump());
    return;
  }
  // Restored before the type check, so an object that turns out to be no lid has still been given
  // its saved record when it stays in the room.
  made->FromJSON(*saved);
  auto* lid = dynamic_cast<IODustbinTop*>(made);
  if (!lid) {
    GetWorld().GetLog().Warningf("{}: the saved lid is no lid; it stays in the room", Owner().Name());
    return;
  }
  // Rebuilding released the lid where it was saved, and it may have landed on the rim already.
  if (lid->Parent() != this) {
    isClosed = false;
    PutLid(lid, true);
  }
}

void IODustbinTop::Init() {
  IOSimple::Init();
  id = Core::ID::DUSTBIN_TOP;
  onReleaseFilter.AddInteractors({Core::ID::DUSTBIN});
}

void IODustbinTop::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
  // The old parent has to be read before the base call replaces it.
  if (auto* bin = dynamic_cast<IODustbin*>(Parent()); bin && bin->id == Core::ID::DUSTBIN) bin->isClosed = false;
  IOSimple::SetParent(newParent, parentTransform);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IODustbin, "IODustbin");
ENGINE_REGISTER_TYPE(Core::Entities::IODustbinTop, "IODustbinTop");
