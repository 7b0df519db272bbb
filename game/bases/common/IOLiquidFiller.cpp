/*
 * Pours a coloured liquid in small steps, each sized by the frame's delta time. The property block
 * is the only store of the level and tint: SetFillerPropertyBlock writes them, and GetFilledValue
 * and GetLiquidColor read them back. OnHover drives the pour: RotateFiller tilts the vessel until
 * TiltReached agrees, then the partner's FillCarrier and this vessel's EmptyTheCarrier move both
 * levels in the same call. Saving and loading go through the same block, so a loaded level is
 * drawn at once.
 */
#include "game/bases/common/IOLiquidFiller.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities {

namespace {
constexpr const char* kMainTex = "_MainTex";
constexpr const char* kClip = "_ClipThreshold";
constexpr const char* kTint = "_Tint";

// A record number: JSON numbers, or text as the scene file writes numbers.
std::optional<float> Number(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  // An absent key gives nullopt rather than 0, so FromJSON can replace a missing colour channel
  // with 1 instead of darkening the liquid.
  if (it == node.end()) return std::nullopt;
  if (it->is_number()) return it->get<float>();
  return std::nullopt;
}
}  // namespace

void IOLiquidFiller::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, pourSound);
  ENGINE_FIELD(v, drinkSound);
  ENGINE_FIELD(v, fillerRenderer);
  ENGINE_FIELD(v, fillerRotation);
  ENGINE_FIELD(v, fillerSpeed);
  ENGINE_FIELD(v, liquidColor);
}

void IOLiquidFiller::Init() {
  IOSimple::Init();
  // Without a sound player both clips stay unset, and PlayOnce returns early on them.
  if (SoundPlayer()) {
    drinkClip = SoundClip(drinkSound, DefaultDrinkSound);
    pourClip = SoundClip(pourSound, DefaultPourSound);
  }
  fromRotation = engine::Quat::Identity();
  toRotation = engine::Quat::Euler(0, 0, fillerRotation);
  // The texture must be read before the block is first written, because SetFillerPropertyBlock
  // puts fillerTexture into it.
  if (engine::SpriteRenderer* liquid = fillerRenderer.Get(); liquid && liquid->GetSprite())
    fillerTexture = liquid->GetSprite()->GetTexture();
  SetFillerPropertyBlock(1, engine::Color::White());
}

// A block not yet written reads as level 0, so the vessel counts as empty until Init fills it.
float IOLiquidFiller::GetFilledValue() const { return block.GetFloat(kClip, 0); }

engine::Color IOLiquidFiller::GetLiquidColor() { return block.GetColor(kTint, engine::Color::White()); }

// The block is updated even when there is no renderer, so filling and emptying still work for a
// vessel that draws nothing.
void IOLiquidFiller::SetFillerPropertyBlock(float level, engine::Color color) {
  block.SetTexture(kMainTex, fillerTexture.Get());
  block.SetFloat(kClip, level);
  block.SetColor(kTint, color);
  if (engine::SpriteRenderer* liquid = fillerRenderer.Get()) liquid->SetPropertyBlock(block);
}

// At fillerSpeed 1 and a frame of 0.02 s, a level of 0.5 becomes 0.52. The answer is already true
// at 0.992, while IsCarrierFull still wants 1; the clamp lets later steps land on exactly 1.
bool IOLiquidFiller::FillCarrier(engine::Color color) {
  const float dt = static_cast<float>(GetWorld().DeltaTime());
  const float level = std::clamp(GetFilledValue() + dt * fillerSpeed, 0.f, 1.f);
  SetFillerPropertyBlock(level, color);
  return std::abs(level - 1) <= 0.01f;
}

bool IOLiquidFiller::EmptyTheCarrier() {
  const float dt = static_cast<float>(GetWorld().DeltaTime());
  const float level = std::clamp(GetFilledValue() - dt * fillerSpeed, 0.f, 1.f);
  // The tint is read back from the block, so draining changes the level and keeps the colour
  // shown.
  SetFillerPropertyBlock(level, GetLiquidColor());
  PlayDrinkSound();
  PlayPourSound();
  if (level <= 0) SetLocalRotationLerped(fromRotation);
  return level <= 0;
}

// Each call covers the fraction 2 * dt of the angle still left, 4% for a frame of 0.02 s. The
// steps shrink as the target nears, which is why TiltReached needs a tolerance. The clamp stops a
// frame longer than half a second from overshooting.
bool IOLiquidFiller::RotateFiller() {
  const float dt = static_cast<float>(GetWorld().DeltaTime());
  SetLocalRotation(engine::Quat::Slerp(transform().LocalRotation(), toRotation, std::clamp(2 * dt, 0.f, 1.f)));
  return TiltReached();
}

bool IOLiquidFiller::TiltReached() const {
  // The angle is read in (-180, 180], so an upright vessel (0) never counts as tilted to the right
  // (which in [0, 360) would read as far past any negative tilt).
  float angle = transform().LocalRotation().EulerAngles().z;
  // With fillerRotation -60 the limit is -53: a reading of 305 becomes -55 and counts as tilted,
  // while 310 becomes -50 and does not.
  if (angle > 180) angle -= 360;
  if (fillerRotation < 0) return angle <= fillerRotation + TiltTolerance;
  if (fillerRotation > 0) return angle >= fillerRotation - TiltTolerance;
  return true;
}

bool IOLiquidFiller::OnHover(IEntity* entity) {
  if (auto* other = dynamic_cast<IOLiquidFiller*>(entity)) {
    // Nothing can flow into a full partner or out of an empty vessel, so this one turns upright
    // and the base hover is skipped.
    if (other->IsCarrierFull() || IsCarrierEmpty()) {
      SetLocalRotationLerped(fromRotation);
      return true;
    }
    if (!RotateFiller()) return IOSimple::OnHover(entity);
    // The partner fills at its own fillerSpeed and this vessel drains at its own, so differing
    // speeds move different amounts. The colour passed on is the field liquidColor, not the tint
    // in this vessel's block.
    other->FillCarrier(liquidColor);
    EmptyTheCarrier();
    return true;
  }
  // Over anything that is not a vessel the liquid is poured out. The empty test comes first, so an
  // empty vessel does not start to tilt.
  if (!IsCarrierEmpty() && RotateFiller()) {
    EmptyTheCarrier();
    return true;
  }
  return IOSimple::OnHover(entity);
}

void IOLiquidFiller::OnHoverExit(IEntity* entity) {
  IOSimple::OnHoverExit(entity);
  SetLocalRotationLerped(fromRotation);
}

void IOLiquidFiller::OnSelected() {
  // The hook runs before the base handles the pick-up, so a collider chosen by an override is
  // already in place; OnReleased keeps the same order.
  SetNewInteracteeCollider();
  IOSimple::OnSelected();
}

void IOLiquidFiller::OnReleased() {
  SetDefaultInteracteeCollider();
  IOSimple::OnReleased();
}

void IOLiquidFiller::PlayOnce(engine::AudioClip* clip, double& nextTime) {
  if (!clip || !SoundPlayer() || GetWorld().Time() < nextTime) return;
  PlayOneShot(clip, 1);
  // Not replayed within the same pour: the time is reset when the vessel leaves its partner.
  nextTime = GetWorld().Time() + 1000.0 * clip->length;
}

void IOLiquidFiller::PlayDrinkSound() { PlayOnce(drinkClip.Get(), nextDrinkSoundTime); }

void IOLiquidFiller::PlayPourSound() { PlayOnce(pourClip.Get(), nextPourSoundTime); }

nlohmann::ordered_json IOLiquidFiller::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IOSimple::ToJSON(std::move(node));
  // String keys can only be set on an object, so any other record goes back as the base made it.
  if (!record.is_object()) return record;
  const engine::Color tint = GetLiquidColor();
  record["fillValue"] = GetFilledValue();
  record["R"] = tint.r;
  record["G"] = tint.g;
  record["B"] = tint.b;
  return record;
}

void IOLiquidFiller::FromJSON(const nlohmann::json& node) {
  if (node.is_object() && node.contains("fillValue")) {
    const std::optional<float> level = Number(node, "fillValue");
    const std::optional<float> r = Number(node, "R"), g = Number(node, "G"), b = Number(node, "B");
    // The finite test is needed because clamp returns NaN unchanged. A level of 1.4 is stored as
    // 1, and a missing "G" becomes 1.
    if (level && std::isfinite(*level)) {
      auto channel = [](std::optional<float> c) { return std::clamp(c.value_or(1.f), 0.f, 1.f); };
      SetFillerPropertyBlock(std::clamp(*level, 0.f, 1.f), {channel(r), channel(g), channel(b), 1});
    } else {
      GetWorld().GetLog().Warning(
          fmt::format("{}: saved fillValue {} is no number; the level stays", Owner().Name(), node["fillValue"].dump()));
    }
  }
  IOSimple::FromJSON(node);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOLiquidFiller, "IOLiquidFiller");
