/*
 * Recolours a character's hair through the hair handler in its skinData, in two ways.
 * SelectHairColor sets a target that Change blends to, with the progress held in lerpTime so that
 * a later run can resume it. ChangeHairColor instead starts ChangeColor, an endless cycle over a
 * list that runs until StopCycle. With no character set, reading the hair colour gives white and
 * writing it does nothing.
 */
#include "game/characters/CharacterHair.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "game/bases/town/HairStyle.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2 {

ENGINE_REGISTER_TYPE(CharacterHair, "CharacterHair");

namespace {

engine::Color Lerp(engine::Color from, engine::Color to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

// Alpha counts like the other channels, so two colours that differ only in opacity are different
// targets.
float SquaredDistance(engine::Color a, engine::Color b) {
  const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
  return r * r + g * g + bl * bl + al * al;
}

}  // namespace

void CharacterHair::VisitFields(engine::FieldVisitor& v) {
  IOHoverModify::VisitFields(v);
  ENGINE_FIELD(v, character);
}

void CharacterHair::InitID() { selfID = Core::ID::CHARACTER_HAIR; }

engine::Color CharacterHair::HairColor() const {
  const CharacterBehaviour* owner = character.Get();
  return owner ? owner->skinData.hairHandler.GetHairColor() : engine::Color::White();
}

void CharacterHair::SetHair(engine::Color color) {
  if (CharacterBehaviour* owner = character.Get()) owner->skinData.hairHandler.SetHairColor(color);
}

void CharacterHair::Set_Character(CharacterBehaviour* owner) {
  character = owner;
  if (owner) SetISystem(owner->GetISystem());
  lastHairColor = HairColor();
}

void CharacterHair::SelectHairColor(engine::Color color) {
  targetHairColor = color;
  lastHairColor = HairColor();
  GetWorld().GetLog().Info(fmt::format("{} {} {}", engine::ColorToHex(targetHairColor),
                                       engine::ColorToHex(lastTargetHairColor), engine::ColorToHex(lastHairColor)));
  // The tolerance is on the squared distance: a change of 0.01 in one channel gives 0.0001 and
  // restarts the blend, while rounding noise of 0.000001 does not.
  if (SquaredDistance(color, lastTargetHairColor) >= 9.9999994e-11f) {
    lerpTime = 0;
    lastTargetHairColor = color;
  }
}

engine::Routine CharacterHair::Change() {
  while (lerpTime < 0.9f) {
    tempColor = Lerp(lastHairColor, targetHairColor, lerpTime);
    GetWorld().GetLog().Info(fmt::format("{} {}", engine::ColorToHex(tempColor), engine::ColorToHex(lastHairColor)));
    SetHair(tempColor);
    lerpTime += 0.05f;
    co_await engine::WaitSeconds(0.1);
  }
  // The last blended step falls short of the target, so the exact colour is set here.
  SetHair(targetHairColor);
}

void CharacterHair::StopCycle() {
  if (colorChangeRoutine) StopRoutine(colorChangeRoutine);
  colorChangeRoutine = {};
}

void CharacterHair::SetHairStyle(const HairStyle& style) {
  StopCycle();
  if (CharacterBehaviour* owner = character.Get()) owner->skinData.hairHandler.Apply(style);
}

void CharacterHair::ChangeHairColor(std::vector<engine::Color> colors) {
  StopCycle();
  if (colors.empty()) {
    GetWorld().GetLog().Warning("ChangeHairColor: no colours given; the hair keeps its colour");
    return;
  }
  colorChangeRoutine = StartRoutine(ChangeColor(std::move(colors)));
}

// The list is taken by value because the coroutine keeps reading it long after the caller has
// returned. With colours A and B the legs run current to A, A to B, B to A, and so on.
engine::Routine CharacterHair::ChangeColor(std::vector<engine::Color> colors) {
  if (colors.empty()) co_return;
  size_t index = 0;
  engine::Color start = HairColor();
  engine::Color next = colors[0];
  co_await engine::WaitSeconds(0.1);
  while (true) {
    float t = 0;
    while (t < 0.9f) {
      tempColor = Lerp(start, next, t);
      SetHair(tempColor);
      t += 0.05f;
      co_await engine::WaitSeconds(0.1);
    }
    SetHair(tempColor);
    // The modulo wraps the index to the first colour after the last; a list of one keeps blending
    // that colour to itself.
    index = (index + 1) % colors.size();
    start = next;
    next = colors[index];
    co_await engine::WaitSeconds(1);
  }
}

}  // namespace Core::Entities::Character_2
