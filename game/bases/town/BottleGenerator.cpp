/*
 * Turns a tap into one bottle by way of a timed routine. OnTap makes nothing while HoldsBottle
 * finds an active "bottle" in the dispenser's subtree; otherwise it switches the touch collider
 * off and starts generate(). That routine waits, asks PickBottle for a template, copies it under
 * the dispenser, waits again and then moves and names the copy and plays the sound. The name given
 * at the end is what the next OnTap looks for.
 */
#include "game/bases/town/BottleGenerator.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Random.h"
#include "game/bases/common/IOSimpleTap.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(BottleGenerator, "BottleGenerator");

void BottleGenerator::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, delay);
  ENGINE_FIELD(v, bottles);
  ENGINE_FIELD(v, index);
  ENGINE_FIELD(v, startPos);
  ENGINE_FIELD(v, toPosition);
  ENGINE_FIELD(v, simpleTap);
  ENGINE_FIELD(v, tapSound);
}

void BottleGenerator::Init() {
  IObject::Init();
  tapSound = SoundKey(tapSound, DefaultTapSound);
}

namespace {
bool HasActiveNamed(const engine::SceneObject& object, std::string_view name) {
  // An inactive object ends the search of its whole branch, so a hidden bottle does not block the
  // next one.
  if (!object.ActiveInHierarchy()) return false;
  if (object.Name() == name) return true;
  for (const auto& child : object.Children())
    if (HasActiveNamed(*child, name)) return true;
  return false;
}
}  // namespace

bool BottleGenerator::HoldsBottle() const { return HasActiveNamed(Owner(), BottleName); }

bool BottleGenerator::OnTap(engine::Vec2 point, int pointerId) {
  IObject::OnTap(point, pointerId);
  if (HoldsBottle()) return true;
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(false);
  StartRoutine(generate());
  return true;
}

IObject* BottleGenerator::PickBottle() {
  if (bottles.empty()) {
    GetWorld().GetLog().Warningf("{}: no bottles to make", Owner().Name());
    return nullptr;
  }
  const int count = static_cast<int>(bottles.size());
  const int i = simpleTap ? simpleTap->CurrentState() : GetWorld().Rand().Range(0, count);
  // With 3 bottles, state 2 picks the last one, while state 3 or -1 logs a warning and yields
  // null.
  if (i < 0 || i >= count) {
    GetWorld().GetLog().Warningf("{}: state {} names no bottle of {}; nothing made", Owner().Name(), i, count);
    return nullptr;
  }
  return bottles[i].Get();
}

engine::Routine BottleGenerator::generate() {
  co_await engine::WaitSeconds(delay);
  IObject* templ = PickBottle();
  // Touch comes back before the template check, so a failed pick still leaves the dispenser
  // tappable.
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(true);
  if (!templ) co_return;
  GetWorld().GetLog().Info("Generator  Call");
  const engine::Vec3 at = startPos ? startPos->transform().Position() : transform().Position();
  engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), &Owner(), at, engine::Quat::Identity());
  engine::Ref<IObject> bottle = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!bottle) co_return;
  bottle->SetISystem(GetISystem());
  bottle->SetParent(this);
  co_await engine::WaitSeconds(0.2);
  // Fetched anew after the pause, since the bottle may have been destroyed meanwhile.
  IObject* made = bottle.Get();
  if (!made) co_return;
  if (toPosition) made->MoveTo(toPosition->transform().Position(), nullptr, false);
  if (made->IsStatic()) {
    made->Owner().SetActive(true);
    made->SetIsStatic(false);
  }
  made->Owner().SetName(BottleName);
  PlayOneShot(tapSound, 1);
  // With 3 bottles it runs 0, 1, 2, 0; PickBottle does not read it.
  index = (index + 1) % static_cast<int>(bottles.size());
}

}  // namespace Core::Entities
