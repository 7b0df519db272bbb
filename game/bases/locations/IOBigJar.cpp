/*
 * Turns a tap on the jar into a timed filling of the glass in its holder. OnTap only checks the
 * holder and starts the animation, the sound and the routine; HoldStill does the rest across the
 * wait. Set-up must run before taps, saving or loading, since Holder reads slot, which Init copies
 * from slots.
 */
#include "game/bases/locations/IOBigJar.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/IEMugHolder.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IEMugHolder;

void IOBigJar::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, liquidColor);
  ENGINE_FIELD(v, slots);
}

void IOBigJar::Init() {
  id = DidivurAvuvo_ID::BIG_JAR;
  anim = GetComponent<engine::Animator>();
  slot = slots;
  if (auto* picture = GetComponent<engine::SpriteRenderer>()) picture->SetColor(liquidColor);
  pourSound_ = SoundKey("juice pouring", "");
}

IEMugHolder* IOBigJar::Holder() const { return slot.Get(); }

bool IOBigJar::OnTap(engine::Vec2, int) {
  IEMugHolder* holder = Holder();
  if (!holder || !holder->IsOccupied()) return false;
  if (engine::Animator* pour = anim.Get()) pour->Play("JuiceAnim");
  PlayOneShot(pourSound_, 1);
  SetSlotStatic(PourWait);
  return true;
}

nlohmann::ordered_json IOBigJar::ToJSON(nlohmann::ordered_json node) {
  node = IObject::ToJSON(std::move(node));
  // The null node lets the holder start its own record. The object check keeps the key from being
  // added to a list or a number, which would throw.
  if (IEMugHolder* holder = Holder(); holder && node.is_object()) node["MugHolder"] = holder->ToJSON(nullptr);
  return node;
}

void IOBigJar::FromJSON(const nlohmann::json& node) {
  IEMugHolder* holder = Holder();
  auto saved = node.is_object() ? node.find("MugHolder") : node.end();
  if (!holder || saved == node.end()) return;
  holder->SetISystem(GetISystem());
  holder->FromJSON(*saved);
}

void IOBigJar::SetSlotStatic(float seconds) { StartRoutine(HoldStill(seconds)); }

engine::Routine IOBigJar::HoldStill(float seconds) {
  // Kept as a Ref and asked again after the wait, because the holder may be gone by then.
  engine::Ref<IEMugHolder> holder(Holder());
  if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(false);
  if (IEMugHolder* h = holder.Get()) h->EnableColliders(false);
  co_await engine::WaitSeconds(seconds);
  if (IEMugHolder* h = holder.Get()) {
    // Filled before the colliders return, so touch comes back only after the filling.
    h->FillGlass();
    h->EnableColliders(true);
  }
  if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(true);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOBigJar, "IOBigJar");
