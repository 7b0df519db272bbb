/*
 * Turns a drop of suitable food into a state step and a timed recolouring. The drop handler
 * advances the tap base's state, resets the clock incTime and starts a routine that tints liquid
 * and steam frame by frame. The clock is a member, so an earlier routine has to be stopped first,
 * or two would advance it at once.
 */
#include "game/locations/monsterhouse/IOCookingPot.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/bases/locations/IOEatableItem.h"

namespace Fablewick::DidivurAvuvo {

void IOCookingPot::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, liquid);
  ENGINE_FIELD(v, effect);
  ENGINE_FIELD(v, changeTime);
  ENGINE_FIELD(v, colliderOffset);
  ENGINE_FIELD(v, colliderSize);
}

void IOCookingPot::Init() {
  IOSimpleTap::Init();
  id = DidivurAvuvo_ID::COOKING_POT;
  if (engine::BoxCollider2D* main = MainCollider()) {
    main->SetOffset(colliderOffset);
    main->SetSize(colliderSize);
  }
}

engine::Color IOCookingPot::GetLiquidColor() {
  engine::SpriteRenderer* contents = liquid.Get();
  return contents ? contents->GetColor() : engine::Color::Clear();
}

bool IOCookingPot::OnHandleInteractee(Core::Entities::IObject* interactee) {
  auto* food = dynamic_cast<IOEatableItem*>(interactee);
  if (!food || !food->InteractableWithPot()) return false;
  ++currentState;
  IOSimpleTap::UpdateState();
  incTime = 0;
  StopRoutine(change_);
  // Starting from the colour shown now lets food dropped in mid-change blend on without a jump.
  // The routine holds both colours by value, so the food can be destroyed right after.
  change_ = StartRoutine(ChangeColour(GetLiquidColor(), food->eatableColor));
  food->TryDestroyEatable();
  return true;
}

engine::Routine IOCookingPot::ChangeColour(engine::Color from, engine::Color to) {
  while (incTime < changeTime) {
    // The blend counts seconds, not a share of changeTime: at 0.25 s it is a quarter done, and
    // with a changeTime of 3 it stays at the food's colour from 1 s on.
    const float t = std::clamp(incTime, 0.f, 1.f);
    const engine::Color colour = engine::Color::Lerp(from, to, t);
    if (engine::SpriteRenderer* contents = liquid.Get()) contents->SetColor(colour);
    if (engine::SpriteRenderer* steam = effect.Get()) steam->SetColor(colour);
    incTime += static_cast<float>(GetWorld().DeltaTime());
    co_await engine::WaitNextFrame();
  }
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOCookingPot, "IOCookingPot");
