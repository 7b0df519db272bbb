/*
 * Turns a food into another object, or takes it away for a while, by means of routines. Cutting,
 * cooking with a dish and combining all run Replace, which hides the food, builds the new object
 * from a template, gives it the old parent and then uses the food up through TryDestroyEatable. A
 * spawned food is destroyed there; any other runs ReturnToStart. While that routine runs,
 * returning_ blocks combining and a second return, and makes ToJSON save the start position.
 */
#include "game/bases/common/IOEatableAdvanced.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SceneFile.h"

namespace Core::Entities {

namespace {
// All four channels must be exactly 0, so opaque black counts as a set colour.
bool IsUnset(engine::Color c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 0; }
}  // namespace

void IOEatableAdvanced::VisitFields(engine::FieldVisitor& v) {
  IOEatable::VisitFields(v);
  ENGINE_FIELD(v, cuttedTemplate);
  ENGINE_FIELD(v, preparedEatableTemplate);
  ENGINE_FIELD(v, processedEatable);
  ENGINE_FIELD(v, juiceColor);
  ENGINE_FIELD(v, eatableColor);
  ENGINE_FIELD(v, spawnable);
  ENGINE_FIELD(v, cutable);
  ENGINE_FIELD(v, prepared);
  ENGINE_FIELD(v, cutted);
  ENGINE_FIELD(v, deltaPosForChangePosition);
}

void IOEatableAdvanced::Init() {
  IOEatable::Init();
  onReleaseFilter.AddInteractors(
      {Core::ID::CHOPPING_PAD, Core::ID::JUICER, Core::ID::OVEN, Core::ID::EATABLE, Core::ID::SIMPLE_PLATE});
  spriteRenderers.clear();
  for (engine::SpriteRenderer* r : Owner().GetComponentsInChildren<engine::SpriteRenderer>(true))
    spriteRenderers.emplace_back(r);
  // Both tests must come before alpha is forced to 1, since after that no colour would count as
  // unset. With juice (1, 0.5, 0, 0) and a clear pot colour, the food suits both juicer and pot,
  // and eatableColor becomes (1, 0.5, 0, 1).
  const bool juice = !IsUnset(juiceColor), pot = !IsUnset(eatableColor);
  juiceable = juice;
  interactableWithPot = pot || juice;
  if (juice && !pot) eatableColor = juiceColor;
  // Opaque is alpha 1: colour channels run 0..1.
  juiceColor.a = 1;
  eatableColor.a = 1;
  eatableId = Owner().InstanceId();
}

bool IOEatableAdvanced::Matches(IOEatableAdvanced& other) {
  for (const auto& theirs : other.processedEatable) {
    // Empty entries are skipped, so two empty slots do not count as a shared result.
    if (!theirs) continue;
    for (size_t i = 0; i < processedEatable.size(); ++i)
      if (processedEatable[i].Get() == theirs.Get()) {
        // The other food's order decides among several shared entries: with ours {A, B} and theirs
        // {B, A}, B is found first and index becomes 1. OnHandleInteractee relies on this index
        // right after a match.
        index = static_cast<int>(i);
        return true;
      }
  }
  return false;
}

bool IOEatableAdvanced::OnHandleInteractee(IObject* interactee) {
  auto* other = dynamic_cast<IOEatableAdvanced*>(interactee);
  if (!other || other->id != Core::ID::EATABLE || other == this || other->Owner().InstanceId() == eatableId ||
      returning_ || !Matches(*other))
    return false;
  if (other->spawnable) other->TryDestroyEatable();
  StartRoutine(Replace(processedEatable[static_cast<size_t>(index)], 0));
  return true;
}

bool IOEatableAdvanced::OnDump() {
  TryDestroyEatable();
  return true;
}

void IOEatableAdvanced::TryDestroyEatable() {
  if (spawnable) {
    DestroySceneObject();
    return;
  }
  // One return at a time; a second would shift the waiting food again.
  if (!returning_) StartRoutine(ReturnToStart());
}

void IOEatableAdvanced::ProcessCutting() {
  // Cleared before the routine starts, so the food no longer reports itself cuttable while it is
  // being replaced.
  cutable = false;
  if (cuttedTemplate) StartRoutine(Replace(cuttedTemplate, 0));
}

void IOEatableAdvanced::PrepareEatable(float seconds) {
  if (preparedEatableTemplate) StartRoutine(Replace(preparedEatableTemplate, seconds));
  else StartRoutine(HideFor(seconds));
}

engine::Routine IOEatableAdvanced::ActiveEatable(float seconds) {
  if (engine::BoxCollider2D* own = MainCollider()) own->SetEnabled(false);
  co_await engine::WaitSeconds(seconds);
  if (engine::BoxCollider2D* own = MainCollider()) own->SetEnabled(true);
  if (cuttedTemplate) cutable = true;
}

// Renderers and touch collider switch together, while the object itself stays active.
void IOEatableAdvanced::Show(bool visible) {
  for (const auto& r : spriteRenderers)
    if (engine::SpriteRenderer* look = r.Get()) look->SetEnabled(visible);
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(visible);
}

engine::Routine IOEatableAdvanced::HideFor(float seconds) {
  Show(false);
  co_await engine::WaitSeconds(seconds);
  Show(true);
}

// The template reference is taken by value because the routine suspends and a reference to the
// caller's argument might not outlive that.
engine::Routine IOEatableAdvanced::Replace(engine::Ref<IObject> templ, float wait) {
  Show(false);
  if (wait > 0) co_await engine::WaitSeconds(wait);
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // Checked after the wait, as the template may have gone meanwhile; on failure the food shows
  // again unchanged.
  if (!templ || !hub) {
    Show(true);
    co_return;
  }
  engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), &hub->Owner(), transform().Position(),
                                                     transform().Rotation());
  auto* made = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!made) {
    GetWorld().GetLog().Warningf("{}: the template it turns into is no object", Owner().Name());
    Show(true);
    co_return;
  }
  copy->SetName(templ->Owner().Name());
  if (auto* food = dynamic_cast<IOEatableAdvanced*>(made)) {
    // The marks follow from which template was used; a result from processedEatable gets neither
    // unless it is also one of these two.
    if (templ == preparedEatableTemplate) food->prepared = true;
    if (templ == cuttedTemplate) food->cutted = true;
  }
  // Held as a Ref across the frame wait, so that a copy destroyed in that frame is noticed instead
  // of used.
  engine::Ref<IObject> replacement(made);
  co_await engine::WaitNextFrame();
  if (!replacement) co_return;
  replacement->SetISystem(hub);
  if (IEntity* holder = Parent()) replacement->SetParent(holder, transform().Parent());
  lastReplacement_ = replacement;
  GetWorld().GetLog().Info(Owner().Name() + " turned into " + replacement->Owner().Name());
  // Kept last, because it can destroy this food, whose parent, name and members are used above.
  TryDestroyEatable();
}

engine::Routine IOEatableAdvanced::ReturnToStart() {
  returning_ = true;
  // The food is hidden by distance, not by its renderers: with the default offset, one at (2, 3,
  // 0) waits at (2, -97, 0) for 5 seconds.
  Show(true);
  SetParent(nullptr);
  const engine::Vec3 at = Position();
  SetPosition({at.x - deltaPosForChangePosition.x, at.y - deltaPosForChangePosition.y,
               at.z - deltaPosForChangePosition.z});
  co_await engine::WaitSeconds(5);
  SetPosition(StartPosition);
  if (cuttedTemplate) cutable = true;
  // Cleared before OnReleased, so whatever the release sets off finds the food ready to combine
  // again.
  returning_ = false;
  OnReleased();
}

nlohmann::ordered_json IOEatableAdvanced::ToJSON(nlohmann::ordered_json node) {
  node = IOEatable::ToJSON(std::move(node));
  if (!node.is_object() || !node.contains("guid")) return node;
  if (returning_) {
    engine::Log& log = GetWorld().GetLog();
    node["pos_x"] = Core::Systems::SceneFile::WritePosition(StartPosition.x, "pos_x", log);
    node["pos_y"] = Core::Systems::SceneFile::WritePosition(StartPosition.y, "pos_y", log);
    node["pos_z"] = Core::Systems::SceneFile::WritePosition(StartPosition.z, "pos_z", log);
  }
  if (cutted) node["cutted"] = true;
  if (prepared) node["prepared"] = true;
  return node;
}

void IOEatableAdvanced::FromJSON(const nlohmann::json& node) {
  IOEatable::FromJSON(node);
  // The marks are saved only when true, so a missing key keeps the value the object already has.
  cutted = engine::GetBool(node, "cutted", cutted);
  prepared = engine::GetBool(node, "prepared", prepared);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOEatableAdvanced, "IOEatableAdvanced");
