/*
 * Runs the juicer's pressing from start to filled glass. A dropped food or a tap leads to
 * StartJuice, which tints the falling juice, plays the timeline and leaves the wait to Hold. Hold
 * raises busy_, which both entry points test before starting, and lowers it once the holder has
 * been told to fill its glass. liquidColor carries the colour from the food to the tint and to
 * GetLiquidColor.
 */
#include "game/objects/common/IEJuicer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/Timeline.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/IOEatableAdvanced.h"
#include "game/core/entities/ID.h"
#include "game/bases/common/IEMugHolder.h"

namespace Core::Entities {

void IEJuicer::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, slot);
  ENGINE_FIELD(v, director);
  ENGINE_FIELD(v, juicerWithJuice);
  ENGINE_FIELD(v, juicerWithoutJuice);
  ENGINE_FIELD(v, juiceDuration);
  ENGINE_FIELD(v, liquidColor);
  ENGINE_FIELD(v, juiceSpriteRenderer);
}

void IEJuicer::Init() {
  IObject::Init();
  id = Core::ID::JUICER;
  isStatic = true;
  if (!slot) slot = Owner().GetComponentInChildren<IEMugHolder>(true);
  if (!director) director = GetComponent<engine::PlayableDirector>();
}

bool IEJuicer::OnHandleInteractee(IObject* interactee) {
  auto* food = dynamic_cast<IOEatableAdvanced*>(interactee);
  if (!food || !food->Juiceable() || busy_) return false;
  // The colour is copied before the food is destroyed, and it stays for later taps.
  liquidColor = food->juiceColor;
  food->TryDestroyEatable();
  StartJuice();
  return true;
}

bool IEJuicer::OnTap(engine::Vec2, int) {
  if (!busy_) StartJuice();
  // A tap during a pressing still counts as handled, though it starts nothing.
  return true;
}

void IEJuicer::StartJuice() {
  if (engine::SpriteRenderer* falling = juiceSpriteRenderer.Get()) falling->SetColor(liquidColor);
  const float seconds = PressSeconds();
  if (director && juicerWithJuice) director->Play(juicerWithJuice.Get());
  StartRoutine(Hold(seconds));
}

float IEJuicer::PressSeconds() const {
  // With a director and a 2.5 s timeline this gives 2.5 whatever juiceDuration holds; a negative
  // timeline length counts as 0.
  return director && juicerWithJuice ? std::max(0.0f, juicerWithJuice->duration) : juiceDuration;
}

engine::Routine IEJuicer::Hold(float seconds) {
  busy_ = true;
  auto switchAll = [this](bool enabled) {
    if (engine::BoxCollider2D* own = MainCollider()) own->SetEnabled(enabled);
    if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(enabled);
    if (IEMugHolder* holder = slot.Get()) holder->EnableColliders(enabled);
  };
  switchAll(false);
  co_await engine::WaitSeconds(seconds);
  // The holder is looked up again after the wait, not kept across it, and the glass is filled
  // before touches return.
  if (IEMugHolder* holder = slot.Get()) holder->FillGlass();
  switchAll(true);
  busy_ = false;
}

engine::Color IEJuicer::GetLiquidColor() {
  GetWorld().GetLog().Info("liquidColor = " + engine::ColorToHex(liquidColor));
  return liquidColor;
}

nlohmann::ordered_json IEJuicer::ToJSON(nlohmann::ordered_json node) {
  node = IObject::ToJSON(std::move(node));
  // A base record without "guid" is returned as it stands, with no holder part.
  if (!node.is_object() || !node.contains("guid")) return node;
  if (IEMugHolder* holder = slot.Get()) node["holder"] = holder->ToJSON(nlohmann::ordered_json::object());
  return node;
}

void IEJuicer::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  IEMugHolder* holder = slot.Get();
  if (!holder || !node.is_object() || !node.contains("holder")) return;
  // A holder without a system gets the juicer's before its record is read; one it already has is
  // kept.
  if (!holder->GetISystem()) holder->SetISystem(GetISystem());
  holder->FromJSON(node["holder"]);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IEJuicer, "IEJuicer");
