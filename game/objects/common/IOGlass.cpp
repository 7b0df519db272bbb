/*
 * Keeps the amount of liquid as one number, level_, and shows it by sliding the mask. Fills and
 * drinking steps both change it through SetLevel, while the colour lives in the sprite renderer
 * and doubles as the sign that there is something to drink. A pot starts FillIt, a mouth calls
 * DrinkIt on entry and while hovering, and the step that drains the glass clears the colour and
 * may queue AutoFill. Fills, sounds, tints and timed drinks are routines, so they can overlap with
 * one another.
 */
#include "game/objects/common/IOGlass.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterMouth.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOColdron.h"

namespace Core::Entities {

using Character_2::CharacterBehaviour;

namespace {
constexpr const char* kDefaultDrinkSound = "drinking juice sound";
// All four channels must be near zero: opaque black has alpha 1 and still counts as liquid.
bool IsClear(engine::Color c) { return c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a < 1e-10f; }
}  // namespace

void IOGlass::VisitFields(engine::FieldVisitor& v) {
  IOLiquidCarrier::VisitFields(v);
  ENGINE_FIELD(v, drinkSound);
  ENGINE_FIELD(v, fillerMask);
  ENGINE_FIELD(v, isMagicalJuice);
  ENGINE_FIELD(v, autoFill);
  ENGINE_FIELD(v, liquidColorForAutoFill);
  ENGINE_FIELD(v, glowMaterial);
}

void IOGlass::Init() {
  IOLiquidCarrier::Init();
  id = Core::ID::GLASS;
  onReleaseFilter.AddInteractors({Core::ID::SIMPLE_PLATE, Core::ID::WATER_TAP, Core::ID::CHARACTER_MOUTH,
                                  Core::ID::CHARACTER_HAND, Core::ID::DUSTBIN, Core::ID::MUG_HOLDER,
                                  Core::ID::COLDRON});
  drinkSound = SoundKey(drinkSound, kDefaultDrinkSound);
  if (engine::SpriteRenderer* liquid = filler.Get()) {
    liquidMaterial = liquid->SharedMaterial();
    const engine::Bounds box = liquid->GetBounds();
    filler_DownLimit = box.Min().y;
    filler_UpLimit = box.Max().y;
  }
  // The mask is placed in the glass's own space, so the level travels with the glass.
  if (engine::SceneObject* mask = fillerMask.Get()) {
    maskPosition = mask->transform().LocalPosition();
    // The liquid's local bottom less one liquid height is the empty position. In an unscaled
    // glass, a liquid 1 unit tall with its bottom at local y 0 gives -1; level 0.5 then puts the
    // mask at -0.5 and level 1 at 0.
    maskPosition.y = transform().InverseTransformPoint({0, filler_DownLimit, 0}).y - LocalLiquidHeight();
  }
  flag = false;
  PlaceMask();
  if (autoFill) StartRoutine(AutoFill());
}

// Falls back to 1 for a missing or flat liquid, so the step sizes in FillIt and DrinkIt are never
// divided by zero.
float IOGlass::LiquidHeight() const {
  const float height = filler_UpLimit - filler_DownLimit;
  return height > 0 ? height : 1;
}

// Converts the world height to local units: 1 unit in a glass scaled to 0.5 is 2 local units. The
// absolute value copes with a flipped glass, and a scale near zero skips the division.
float IOGlass::LocalLiquidHeight() const {
  const float scale = transform().LossyScale().y;
  return std::abs(scale) > 1e-6f ? LiquidHeight() / std::abs(scale) : LiquidHeight();
}

void IOGlass::PlaceMask() {
  engine::SceneObject* mask = fillerMask.Get();
  if (!mask) return;
  mask->transform().SetLocalPosition({maskPosition.x, maskPosition.y + level_ * LocalLiquidHeight(), maskPosition.z});
}

void IOGlass::SetLevel(float level) {
  // Clamping here lets callers overshoot: the last fill step lands on exactly 1, which ends
  // FillIt's loop.
  level_ = std::clamp(level, 0.0f, 1.0f);
  PlaceMask();
}

engine::Color IOGlass::LiquidColor() const {
  const engine::SpriteRenderer* liquid = filler.Get();
  return liquid ? liquid->GetColor() : engine::Color::Clear();
}

void IOGlass::SetLiquidColor(engine::Color color) {
  if (engine::SpriteRenderer* liquid = filler.Get()) liquid->SetColor(color);
}

engine::Routine IOGlass::FillIt() {
  // A pot's brew glows in the glass.
  engine::SpriteRenderer* liquid = filler.Get();
  if (weirdLiquid && liquid && glowMaterial && liquid->SharedMaterial() != glowMaterial.Get())
    liquid->SetSharedMaterial(glowMaterial.Get());
  const float step = FillStep / LiquidHeight();
  // With a liquid 1 unit tall each pass adds 0.01, so an empty glass takes about 100 passes. The
  // level is read afresh each time, so parallel fills add up and drinking meanwhile prolongs them.
  while (level_ < 1) {
    SetLevel(level_ + step);
    co_await engine::WaitSeconds(0.01);
  }
}

void IOGlass::DrinkIt() {
  // Compared in world units: at height 1 a level of 0.5 drops to 0.492, while 0.008 or less is the
  // last sip and empties the glass.
  if (level_ * LiquidHeight() - DrinkStep <= 0) {
    SetLevel(0);
    flag = false;
    SetLiquidColor(engine::Color::Clear());
    isMagicalJuice = false;
    if (autoFill) StartRoutine(AutoFill());
    return;
  }
  SetLevel(level_ - DrinkStep / LiquidHeight());
  // However often steps come, a new sound starts only after the last one has run its length.
  if (!drinkSoundPlaying_) StartRoutine(DrinkSound());
}

engine::Routine IOGlass::DrinkSound() {
  drinkSoundPlaying_ = true;
  float length = 0.5f;
  PlayOneShot(drinkSound, 1);
  if (engine::AudioClip* clip = SoundClip(drinkSound)) length = clip->length;
  co_await engine::WaitSeconds(length);
  drinkSoundPlaying_ = false;
}

engine::Routine IOGlass::AutoFill() {
  co_await engine::WaitSeconds(5);
  // The colour goes in before the fill, because OnHover ignores a clear liquid and the rising
  // drink could not be sipped.
  SetLiquidColor(liquidColorForAutoFill);
  co_await FillIt();
}

engine::Routine IOGlass::MagicalJuice(engine::Ref<CharacterBehaviour> drinker) {
  if (!isMagicalJuice) co_return;
  co_await engine::WaitSeconds(2);
  // The character may be gone after either wait, so the reference is tested again each time.
  if (!drinker) co_return;
  drinker->ChangeSkinColor(LiquidColor());
  co_await engine::WaitSeconds(10);
  if (drinker) drinker->ChangeSkinColorToOriginal();
}

engine::Routine IOGlass::OnDrink(engine::Ref<IEntity> mouth) {
  drinking = true;
  float left = 1.5f;
  // Only a coloured liquid arms the sound again; once a timed drink has drained the glass, holding
  // it at the mouth stays silent.
  if (!IsClear(LiquidColor())) {
    liquidcolor = LiquidColor();
    oneTimeCall = true;
  }
  // Leaving the mouth, or the mouth disappearing, ends the loop with time left over, and the glass
  // then keeps its liquid.
  while (left > 0 && mouth && IsOverlapAABB(*mouth)) {
    left -= static_cast<float>(GetWorld().DeltaTime());
    co_await engine::WaitNextFrame();
  }
  if (left <= 0) {
    // Drunk: the liquid goes with its colour, so a later colour-only fill (a tap) finds it empty.
    SetLiquidColor(engine::Color::Clear());
    SetLevel(0);
    if (oneTimeCall) PlayOneShot(drinkSound, 1);
    oneTimeCall = false;
  }
  drinking = false;
}

engine::Routine IOGlass::MoveDownwards() {
  engine::Vec3 below = Position();
  below.y -= 2;
  MoveTo(below, nullptr, false);
  co_await engine::WaitSeconds(0.5);
  OnReleased();
}

bool IOGlass::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "MoveDownwards") return IOLiquidCarrier::OnMessage(name, arg);
  StartRoutine(MoveDownwards());
  return true;
}

CharacterBehaviour* IOGlass::OwnerOfMouth(IEntity* mouth) {
  auto* part = dynamic_cast<Character_2::CharacterMouth*>(mouth);
  return part ? part->Character() : nullptr;
}

bool IOGlass::OnHoverEnter(IEntity* entity) {
  if (auto* pot = dynamic_cast<IOColdron*>(entity)) {
    // Never the hover partner: every drag step over the brew starts one more fill.
    weirdLiquid = true;
    // Must be set before FillIt starts, which reads glowMaterial and weirdLiquid to change the
    // liquid's look.
    glowMaterial = pot->liquidMat;
    FillLiquid(pot, 0);
    StartRoutine(FillIt());
    if (!pot->isPouringSoundPlayed) PlayOneShot(pot->pourSound, 1);
    pot->isPouringSoundPlayed = true;
    return false;
  }
  if (!entity || entity->id != Core::ID::CHARACTER_MOUTH) return IOLiquidCarrier::OnHoverEnter(entity);
  DrinkIt();
  CharacterBehaviour* drinker = OwnerOfMouth(entity);
  if (drinker) GetWorld().GetLog().Info(drinker->Owner().Name() + std::string(49, '_'));
  if (isMagicalJuice && drinker) StartRoutine(MagicalJuice(engine::Ref<CharacterBehaviour>(drinker)));
  return true;
}

bool IOGlass::OnHover(IEntity* entity) {
  if (!entity || entity->id != Core::ID::CHARACTER_MOUTH) return IOLiquidCarrier::OnHover(entity);
  // Draining clears the colour, so this stops further steps on an empty glass; without it each
  // hover would start another AutoFill when autoFill is on.
  if (IsClear(LiquidColor())) return true;
  // Raised before the step, since DrinkIt lowers it again when the glass runs empty.
  flag = true;
  DrinkIt();
  if (weirdLiquid)
    if (CharacterBehaviour* drinker = OwnerOfMouth(entity); drinker && drinker->animator)
      drinker->animator->Play("Expression_Angry");
  return true;
}

void IOGlass::OnHoverExit(IEntity* entity) {
  // The drinker stands again, unless a seat or a bed gave it its pose: a glass passing a seated
  // character's mouth must not stand it up on its chair.
  if (entity && entity->id == Core::ID::CHARACTER_MOUTH)
    if (CharacterBehaviour* drinker = OwnerOfMouth(entity)) {
      const bool seated = drinker->Parent() && drinker->Parent()->id == Core::ID::CHAIR;
      if (!seated && !drinker->currentBed()) drinker->ChangeStateTo("Stand");
    }
  IOLiquidCarrier::OnHoverExit(entity);
}

nlohmann::ordered_json IOGlass::ToJSON(nlohmann::ordered_json node) {
  node = IOLiquidCarrier::ToJSON(std::move(node));
  if (!node.is_object() || !node.contains("guid")) return node;
  node["fill"] = engine::FloatToJson(level_);
  node["color"] = engine::ColorToHex(LiquidColor());
  return node;
}

void IOGlass::FromJSON(const nlohmann::json& node) {
  IOLiquidCarrier::FromJSON(node);
  if (!node.is_object()) return;
  engine::Log& log = GetWorld().GetLog();
  if (auto fill = node.find("fill"); fill != node.end()) {
    // NAN stands for a value that does not read as a number. It must not reach SetLevel, because
    // std::clamp would let it through.
    const float saved = engine::GetFloat(node, "fill", NAN);
    if (!std::isfinite(saved)) log.Warningf("{}: saved fill {} is no number; the glass stays empty", Owner().Name(), fill->dump());
    else {
      if (saved < 0 || saved > 1) log.Warningf("{}: saved fill {} is outside 0..1; clamped", Owner().Name(), saved);
      SetLevel(saved);
    }
  }
  if (auto color = node.find("color"); color != node.end()) {
    std::optional<engine::Color> read = color->is_string() ? engine::ColorFromHex(color->get<std::string>()) : std::nullopt;
    if (!read) log.Warningf("{}: saved colour {} does not read; the liquid stays clear", Owner().Name(), color->dump());
    else
      SetLiquidColor({std::clamp(read->r, 0.0f, 1.0f), std::clamp(read->g, 0.0f, 1.0f), std::clamp(read->b, 0.0f, 1.0f),
                      std::clamp(read->a, 0.0f, 1.0f)});
  }
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOGlass, "IOGlass");
