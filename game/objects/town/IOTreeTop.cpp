/*
 * Grows fruit in a timed routine and regrows when the tree is bare. Init starts the first crop;
 * SpawnFruits fills free spots and launches Scale for each fruit; OnChildRemoved updates the count
 * and may start the next crop. fruitPosition and onSpot_ are parallel by index and must stay the
 * same length, and crop_ marks a running crop.
 */
#include "game/objects/town/IOTreeTop.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/tween/Easing.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Utilities.h"

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IOTreeTop::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, fruits);
  ENGINE_FIELD(v, fruitPosition);
  ENGINE_FIELD(v, fruitCount);
  ENGINE_FIELD(v, scalingLerpSpeed);
  ENGINE_FIELD(v, FruitePluckingSound);
  ENGINE_FIELD(v, Default_FruitePluckingSound);
}

void IOTreeTop::Init() {
  id = Core::ID::TREE_TOP;
  onSpot_.assign(fruitPosition.size(), {});
  if (fruitCount > static_cast<int>(fruitPosition.size()))
    GetWorld().GetLog().Warningf("{}: {} fruit per crop but {} spots; it grows {}", Owner().Name(), fruitCount,
                                 fruitPosition.size(), fruitPosition.size());
  if (positionCount == 0) StartCrop();
  FruitePluckingSound = SoundKey(FruitePluckingSound, Default_FruitePluckingSound);
}

void IOTreeTop::StartCrop() {
  // A pick that empties the tree while a crop still grows ends here; the running loop sees the
  // lower count and fills up instead.
  if (crop_) return;
  if (fruitPosition.empty() || !fruits) {
    GetWorld().GetLog().Warningf("{}: no fruit spots or no fruit; nothing grows", Owner().Name());
    return;
  }
  crop_ = StartRoutine(SpawnFruits());
}

int IOTreeTop::FreeSpot() const {
  // Empty spot references are passed over, so SpawnFruits can use the result without a null check.
  for (size_t i = 0; i < fruitPosition.size(); ++i)
    if (fruitPosition[i] && !onSpot_[i]) return static_cast<int>(i);
  return -1;
}

engine::Routine IOTreeTop::SpawnFruits() {
  co_await engine::WaitSeconds(3);
  // Spots and their fruit are shuffled together, so a fruit keeps its spot.
  const int seed = GetWorld().Rand().Range(0, 1000);
  // Shuffling indices gives both lists the same new order: 2, 0, 1 puts old spot 2 and its fruit
  // first.
  std::vector<size_t> order(fruitPosition.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  Utilities::ShuffleArray(order, seed);
  std::vector<engine::Ref<engine::SceneObject>> spots;
  std::vector<engine::Ref<IObject>> held;
  for (size_t i : order) {
    spots.push_back(fruitPosition[i]);
    held.push_back(onSpot_[i]);
  }
  fruitPosition = std::move(spots);
  onSpot_ = std::move(held);
  const int crop = std::min(fruitCount, static_cast<int>(fruitPosition.size()));
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // The count is checked again after each pause, so fruit picked meanwhile is replaced: with a
  // crop of 5, losing one at 3 leaves 2 and three more grow.
  while (positionCount < crop && hub) {
    const int spot = FreeSpot();
    IObject* templ = fruits.Get();
    if (spot < 0 || !templ) break;
    engine::Transform& at = fruitPosition[static_cast<size_t>(spot)]->transform();
    const engine::Vec3 p = at.Position();
    engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), &hub->Owner(),
                                                       {p.x, p.y, transform().Position().z - 0.5f},
                                                       engine::Quat::Identity());
    IObject* fruit = copy ? copy->GetComponent<IObject>() : nullptr;
    if (!fruit) break;
    fruit->SetLocalScale({0, 0, 0});
    // Parented before Scale starts, as Scale gives up on a fruit that is not the tree's child.
    fruit->SetParent(this, &at);
    fruit->SetISystem(hub);
    StartRoutine(Scale(fruit, {0, 0, 0}, {1, 1, 1}));
    child.emplace_back(fruit);
    onSpot_[static_cast<size_t>(spot)] = fruit;
    ++positionCount;
    GetWorld().GetLog().Infof("{} grew fruit {} of {}", Owner().Name(), positionCount, crop);
    co_await engine::WaitSeconds(0.25);
  }
  crop_ = {};
}

engine::Routine IOTreeTop::Scale(engine::Ref<IObject> fruit, engine::Vec3 from, engine::Vec3 to) {
  float progress = 0;
  // Needs a scalingLerpSpeed above 0, or progress never passes 1 and the loop runs on while the
  // fruit hangs.
  while (progress <= 1) {
    progress += static_cast<float>(GetWorld().DeltaTime()) * scalingLerpSpeed;
    // Ease-out-back overshoots 1 before settling; the clamp holds the fruit at full size instead.
    const float t = std::clamp(engine::easing::EaseOutBack(0, 1, progress), 0.0f, 1.0f);
    IObject* growing = fruit.Get();
    if (!growing || growing->Parent() != this) co_return;
    growing->SetLocalScale(from + (to - from) * t);
    co_await engine::WaitNextFrame();
  }
}

void IOTreeTop::OnChildRemoved(IEntity* removed) {
  IObject::OnChildRemoved(removed);
  const auto before = child.size();
  std::erase_if(child, [removed](const engine::Ref<IObject>& f) { return !f || f.Get() == removed; });
  // If nothing left the list, the child was no fruit, so no sound and no new crop follow.
  if (child.size() == before) return;
  for (auto& spot : onSpot_)
    if (spot.Get() == removed) spot.Reset();
  positionCount = static_cast<int>(child.size());
  GetWorld().GetLog().Infof("{}: {} fruit left", Owner().Name(), positionCount);
  PlayOneShot(FruitePluckingSound, 1);
  if (positionCount == 0) StartCrop();
}

ENGINE_REGISTER_TYPE(IOTreeTop, "IOTreeTop");
