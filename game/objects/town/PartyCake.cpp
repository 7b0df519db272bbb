/*
 * Runs the cake decorating: a stand, a cake, toppings and a dressing bottle. The stand and the
 * cake share the id CAKE, so code that needs one of them in particular goes by its class. A drop
 * on the stand seats a cake or leaves a sticker's decoration; a drop on the cake sends the topping
 * to a slot chosen by its kind. The bottle works by hovering instead, with a routine that fills
 * the stand's dressing spots one by one. Whether a slot or spot is taken is read from its
 * children, not from a separate list.
 */
#include "game/objects/town/PartyCake.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/HeldRecords.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(BirthdayCakeBase_BP, "BirthdayCakeBase_BP");
ENGINE_REGISTER_TYPE(BirthdayCake_BP, "BirthdayCake_BP");
ENGINE_REGISTER_TYPE(Toppings_BP, "Toppings_BP");
ENGINE_REGISTER_TYPE(DressingBottle_BP, "DressingBottle_BP");

// --- Cake stand -----------------------------------------------------------------------------------

void BirthdayCakeBase_BP::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, stikcerPos);
  ENGINE_FIELD(v, CakePlacePoint);
  ENGINE_FIELD(v, dressingPos);
}

void BirthdayCakeBase_BP::Init() {
  IOSimple::Init();
  id = ID::CAKE;
  onReleaseFilter.AddInteractors({ID::CAKE, ID::CAKETOPPING});
}

void BirthdayCakeBase_BP::Seat(IObject& cake, bool eased) {
  // Without a place point the stand itself serves as the place.
  engine::SceneObject* place = CakePlacePoint.Get() ? CakePlacePoint.Get() : &Owner();
  // Parented first, so that the zero position below is measured from the place. A drop eases in; a
  // restored cake snaps there.
  cake.SetParent(this, &place->transform());
  if (eased)
    cake.MoveTo(place->transform().Position(), nullptr, false);
  else
    cake.SetLocalPosition({0, 0, 0});
}

bool BirthdayCakeBase_BP::OnHandleInteractee(IObject* interactee) {
  // Refuses everything while a record is read, because FromJSON seats the cake itself.
  if (!interactee || restoring_) return false;
  GetWorld().GetLog().Info(interactee->Owner().Name());
  if (interactee->id == ID::CAKETOPPING) {
    auto* topping = dynamic_cast<Toppings_BP*>(interactee);
    engine::SceneObject* spot = stikcerPos.Get();
    // Only Toppings_3 is used here, and only with a sticker spot set; the other kinds are refused
    // and belong on the cake.
    if (!topping || topping->toppingsType != Toppings::Toppings_3 || !spot) return false;
    topping->Dressing(Owner(), *spot);
    return true;
  }
  if (interactee->id != ID::CAKE) return false;
  Seat(*interactee, true);
  return true;
}

bool BirthdayCakeBase_BP::OnObstructInteractee(IObject* interactee) {
  // With the stand's bottom at 1, an object whose bottom is at 3 drops to 1, while one at 0 is
  // already below and is left alone.
  if (!interactee || interactee->Bottom() < Bottom()) return false;
  interactee->DropTo(Bottom(), Position().z - 1);
  return true;
}

nlohmann::ordered_json BirthdayCakeBase_BP::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IOSimple::ToJSON(std::move(node));
  if (!record.is_object() || !record.contains("guid")) return record;
  std::vector<engine::Ref<IObject>> held;
  // The search also reaches objects nested deeper under the place, so the id and the parent are
  // both checked to keep only a cake held by this stand.
  if (engine::SceneObject* place = CakePlacePoint.Get())
    for (IObject* cake : place->GetComponentsInChildren<IObject>())
      if (cake->id == ID::CAKE && cake->Parent() == this) held.emplace_back(cake);
  record["children"] = HeldRecords::Write(*this, held);
  return record;
}

void BirthdayCakeBase_BP::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  restoring_ = true;
  HeldRecords::Read(*this, node, [this](IObject& cake) { Seat(cake, false); });
  restoring_ = false;
}

// --- Cake -----------------------------------------------------------------------------------------

void BirthdayCake_BP::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, CandlePos);
  ENGINE_FIELD(v, Toppings1Pos);
  ENGINE_FIELD(v, Toppings2Pos);
}

void BirthdayCake_BP::Init() {
  IOSimple::Init();
  id = ID::CAKE;
  onReleaseFilter.AddInteractors({ID::CAKE});
  toppings.clear();
}

bool BirthdayCake_BP::OnHandleInteractee(IObject* interactee) {
  auto* topping = dynamic_cast<Toppings_BP*>(interactee);
  // The class decides in the end: a Toppings_BP passes whatever its id, and the id without the
  // class is refused by the next test. A null interactee casts to null and is refused here.
  if (!interactee || (interactee->id != ID::CAKETOPPING && !topping)) return false;
  if (!topping) return false;
  // Listed before a slot is looked for, so toppings that find no slot are in the list too.
  toppings.emplace_back(topping);
  StartRoutine(MoveToppings(topping));
  return true;
}

namespace {

// Asking the scene tree means that a slot is free again as soon as its topping is moved to another
// parent.
bool HoldsTopping(const engine::SceneObject& slot) {
  return !slot.GetComponentsInChildren<Toppings_BP>(true).empty();
}

engine::SceneObject* LastFreeSlot(const std::vector<engine::Ref<engine::SceneObject>>& slots) {
  engine::SceneObject* free = nullptr;
  // The loop does not stop at the first hit, so slots fill from the back: of three slots with the
  // third taken, the second is returned. With all taken the result is null.
  for (const auto& slot : slots)
    if (engine::SceneObject* s = slot.Get(); s && !HoldsTopping(*s)) free = s;
  return free;
}

}  // namespace

engine::Routine BirthdayCake_BP::MoveToppings(engine::Ref<Toppings_BP> topping) {
  if (!topping) co_return;
  engine::SceneObject* slot = nullptr;
  switch (topping->toppingsType) {
    case Toppings::Toppings_1: slot = LastFreeSlot(Toppings1Pos); break;
    case Toppings::Toppings_2: slot = LastFreeSlot(Toppings2Pos); break;
    // The candle has one fixed place and no check whether it is taken.
    case Toppings::Candle: slot = CandlePos.Get(); break;
    case Toppings::Toppings_3: break;
  }
  if (slot) {
    // Parenting to the slot is what makes HoldsTopping report it as taken for the next topping.
    topping->SetParent(this, &slot->transform());
    topping->MoveTo(slot->transform().Position(), nullptr, false);
    // Slot toppings turn to the slot's own rotation; the candle keeps the one it has.
    if (topping->toppingsType != Toppings::Candle) topping->SetLocalRotationLerped(engine::Quat::Identity());
  }
  co_await engine::WaitSeconds(0.5);
}

// --- Toppings -------------------------------------------------------------------------------------

void Toppings_BP::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, dressingSprite);
  ENGINE_FIELD(v, toppingsType);
}

void Toppings_BP::Init() {
  IOSimple::Init();
  id = ID::CAKETOPPING;
  onReleaseFilter.AddInteractors({ID::CAKE});
}

void Toppings_BP::Dressing(engine::SceneObject& stand, engine::SceneObject& spot) {
  engine::SceneObject* look = dressingSprite.Get();
  if (!look) {
    GetWorld().GetLog().Warningf("{}: no decoration to leave", Owner().Name());
    return;
  }
  engine::SceneObject* made =
      GetWorld().Instantiate(*look, nullptr, spot.transform().Position(), engine::Quat::Identity());
  if (!made) return;
  // The copy belongs to the stand, so it stays there when the topping is carried away.
  made->SetParent(&stand);
  made->SetActive(true);
  if (auto* sprite = made->GetComponent<engine::SpriteRenderer>()) StartRoutine(FadeIn(sprite));
}

engine::Routine Toppings_BP::FadeIn(engine::Ref<engine::SpriteRenderer> sprite) {
  float fade = 0;
  // fade grows by 2 per second, so the loop runs for about half a second. The sprite is tested
  // again each frame because it can go away between frames.
  while (sprite && fade < 1) {
    engine::Color c = sprite->GetColor();
    c.a = c.a < 1 ? fade : 1;
    sprite->SetColor(c);
    fade += 2 * static_cast<float>(GetWorld().DeltaTime());
    co_await engine::WaitNextFrame();
  }
}

// --- Dressing bottle ------------------------------------------------------------------------------

void DressingBottle_BP::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, dressingObj);
}

void DressingBottle_BP::Init() {
  IOSimple::Init();
  onReleaseFilter.AddInteractors({ID::CAKE});
}

bool DressingBottle_BP::OnHoverEnter(IEntity* entity) {
  if (!entity) return IOSimple::OnHoverEnter(entity);
  GetWorld().GetLog().Info(entity->Owner().Name());
  if (entity->id != ID::CAKE) return IOSimple::OnHoverEnter(entity);
  GetWorld().GetLog().Info(entity->Owner().Name());
  // A cake has the id but not the class, so the cast gives null; WaitFor then ends at once and the
  // hover still counts as handled.
  cake = dynamic_cast<BirthdayCakeBase_BP*>(entity);
  // Stopped first, so that a new hover does not leave two routines filling the same spots.
  StopRoutine(squirting_);
  squirting_ = StartRoutine(WaitFor(1));
  return true;
}

void DressingBottle_BP::OnHoverExit(IEntity* entity) {
  // Clearing the stand is what ends the squirting: WaitFor looks at it after each wait.
  cake = nullptr;
  IOSimple::OnHoverExit(entity);
}

engine::Routine DressingBottle_BP::WaitFor(float seconds) {
  if (!cake) co_return;
  // Works on a copy of the list, since cake may be cleared while the routine waits.
  const std::vector<engine::Ref<engine::SceneObject>> spots = cake->dressingPos;
  engine::SceneObject* squirt = dressingObj.Get();
  for (const auto& entry : spots) {
    engine::SceneObject* spot = entry.Get();
    // A filled spot is skipped without a wait. With the first two of four filled, the third is
    // filled after 1 s and the fourth after 2 s.
    if (!spot || spot->ChildCount() > 0) continue;
    co_await engine::WaitSeconds(seconds);
    if (!cake) co_return;
    // The spot is checked again because it may have gone during the wait.
    if (!squirt || !entry) continue;
    engine::SceneObject* made =
        GetWorld().Instantiate(*squirt, nullptr, spot->transform().Position(), engine::Quat::Identity());
    // The new child marks the spot as filled for later hovers.
    if (made) made->SetParent(spot);
  }
}

}  // namespace Core::Entities
