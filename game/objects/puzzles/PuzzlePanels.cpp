/*
 * Animates a panel's scale, locks baskets, and reads numbers and buttons from labels for puzzles
 * that share these steps. The two routines keep no progress of their own: each step reads the
 * scale back from the panel. The label helpers report a missing part with null or false.
 */
#include "game/objects/puzzles/PuzzlePanels.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities::PuzzlePanels {

namespace {

void SetScale(engine::SceneObject& panel, float s) { panel.transform().SetLocalScale({s, s, s}); }

// The share of the gap one step closes: at 1/60 s a frame, 12/60 = 0.2. A frame of 0.1 s would
// give 1.2; clamped to 1, it lands on the target instead of passing it.
float Step(engine::SceneObject& panel) {
  return std::clamp(static_cast<float>(panel.GetWorld().DeltaTime()) * ScaleRate, 0.f, 1.f);
}

}  // namespace

engine::Routine GrowIn(engine::Ref<engine::SceneObject> panel) {
  if (!panel) co_return;
  SetScale(*panel, 0);
  panel->SetActive(true);
  // Steps below 1 only near the target, hence the stop at 0.9 and the jump to 1. With steps of 0.2
  // the scale runs 0, 0.2, 0.36, 0.488 and passes 0.9 on the eleventh. The panel is tested after
  // each wait because it may be gone by then.
  while (panel && panel->transform().LocalScale().x < 0.9f) {
    float s = panel->transform().LocalScale().x;
    SetScale(*panel, s + (1 - s) * Step(*panel));
    co_await engine::WaitSeconds(ScaleTick);
  }
  if (panel) SetScale(*panel, 1);
}

engine::Routine ShrinkAway(engine::Ref<engine::SceneObject> panel) {
  if (!panel) co_return;
  SetScale(*panel, 1);
  while (panel && panel->transform().LocalScale().x > 0.1f) {
    float s = panel->transform().LocalScale().x;
    SetScale(*panel, s - s * Step(*panel));
    co_await engine::WaitSeconds(ScaleTick);
  }
  if (!panel) co_return;
  SetScale(*panel, 0);
  panel->GetWorld().Destroy(panel.Get(), GoneAfter);
}

void SetBasketsLocked(const std::vector<engine::Ref<engine::SceneObject>>& baskets, bool locked) {
  for (const auto& entry : baskets) {
    engine::SceneObject* basket = entry.Get();
    if (!basket) continue;
    if (auto* box = basket->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(!locked);
    for (IObject* object : basket->GetComponentsInChildren<IObject>(true)) object->ToggleAllColliders(!locked);
  }
}

void SetBasketsLockedNextFrame(IEntity& entity, const std::vector<engine::Ref<engine::SceneObject>>& baskets,
                               bool locked) {
  // The list is copied into the call, so the caller's may change or go meanwhile; the objects in
  // the baskets are looked up only when it runs.
  entity.LateExec([baskets, locked] { SetBasketsLocked(baskets, locked); }, engine::WaitSeconds(0));
}

// The whole text must be digits with an optional minus: "12a" gives false although number already
// holds 12, so use number only on true.
bool ReadNumber(const engine::Text& label, int& number) {
  const std::string shown = label.ShownText();
  auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), number);
  return error == std::errc() && end == shown.data() + shown.size() && !shown.empty();
}

engine::Text* NumberAt(const std::vector<engine::Ref<engine::Text>>& labels, int index, int& number) {
  if (index < 0 || index >= static_cast<int>(labels.size())) return nullptr;
  engine::Text* label = labels[static_cast<size_t>(index)].Get();
  return label && ReadNumber(*label, number) ? label : nullptr;
}

engine::Graphic* ButtonLook(const engine::Text& label) {
  auto* button = label.Owner().GetComponentInParent<engine::Button>(true);
  if (!button) return nullptr;
  if (engine::Graphic* look = button->targetGraphic.Get()) return look;
  return button->Owner().GetComponent<engine::Graphic>();
}

void SetButtonTappable(const engine::Text& label, bool tappable) {
  if (auto* button = label.Owner().GetComponentInParent<engine::Button>(true)) button->interactable = tappable;
}

}  // namespace Core::Entities::PuzzlePanels
