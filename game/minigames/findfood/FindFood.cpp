/*
 * Plays levels as a chain of routines: GetLevel shows a layout and its banner, StartGame puts the
 * prize under a bowl and lifts the lid, Shuffle swaps the bowls and then unlocks picks, and
 * OnClick judges the pick and either starts GetLevel again or ends the game. clicked is the lock
 * between them: it is false only from the end of a shuffle to the next pick. levelCount is an
 * index into Levels while a layout is chosen, and a count from 1 once the banner is hidden.
 */
#include "game/minigames/findfood/FindFood.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/minigames/findfood/FindFoodPlate.h"

namespace {

constexpr int PrizeBowls = 3;  // the prize hides under bowl 1, 2 or 3

// Waits while the animator shows the state (at once when there is none).
engine::RoutineAwaiter WhileIn(engine::Ref<engine::Animator> animator, const char* state) {
  // The Ref is tested at each check, so an animator destroyed meanwhile ends the wait. The state
  // name is kept as a pointer and has to outlive it.
  return engine::WaitWhile([animator, state] { return animator && animator->GetCurrentStateInfo(0).IsName(state); });
}

}  // namespace

void FindFood::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  ENGINE_FIELD(v, hand);
  ENGINE_FIELD(v, speed);
  ENGINE_FIELD(v, y);
  ENGINE_FIELD(v, prizeSprite);
  ENGINE_FIELD(v, ultimatePrize);
  ENGINE_FIELD(v, Levels);
  ENGINE_FIELD(v, Canvas);
  ENGINE_FIELD(v, levelCount);
}

bool FindFood::Playable(const engine::SceneObject& layout) const {
  for (int number = 1; number <= PrizeBowls; ++number) {
    engine::SceneObject* bowl = layout.FindChild(std::to_string(number));
    if (!bowl || !bowl->GetComponent<FindFoodPlate>()) return false;
  }
  return true;
}

void FindFood::GameInit() {
  engine::Log& log = GetWorld().GetLog();
  std::erase_if(Levels, [this, &log](const engine::Ref<engine::SceneObject>& layout) {
    if (!layout) return true;
    if (Playable(*layout)) return false;
    log.Errorf("Find food '{}': layout '{}' lacks one of the bowls 1 to 3; it is left out", MiniGameName,
               layout->Name());
    // Hidden here because GetLevel hides only what is still in Levels; a dropped layout could
    // otherwise stay in view.
    layout->SetActive(false);
    return true;
  });
  if (Levels.size() < MaxLevels)
    log.Warningf("Find food '{}' has {} playable layouts of {}; play ends after the last", MiniGameName, Levels.size(),
                 MaxLevels);
  if (!(speed > 0)) {
    log.Warningf("Find food '{}': swap speed {} is not above 0; {} is used", MiniGameName, speed, DefaultSpeed);
    speed = DefaultSpeed;
  }
  if (hand) {
    handOffset = hand->transform().Position();
    hand->Owner().SetActive(false);
  }
  if (Levels.empty()) {
    log.Errorf("Find food '{}' has no layouts; the game ends", MiniGameName);
    SetGameOver(true);
    return;
  }
  // Keeps the index inside Levels: with 4 layouts a stored 7 becomes 3, the last one. The empty
  // case has to return first, as the upper bound would be -1.
  levelCount = std::clamp(levelCount, 0, static_cast<int>(Levels.size()) - 1);
  if (gift) GetWorld().Destroy(&gift->Owner());
  StartRoutine(GetLevel());
  clicked = true;
}

FindFoodPlate* FindFood::Bowl(int number) const {
  if (!selectedLevel) return nullptr;
  engine::SceneObject* bowl = selectedLevel->FindChild(std::to_string(number));
  return bowl ? bowl->GetComponent<FindFoodPlate>() : nullptr;
}

void FindFood::TakePlates() {
  plates.clear();
  // Stops at the first missing number, so bowls 1, 2, 3 and 5 give three plates, and the shuffle
  // leaves bowl 5 alone.
  for (int number = 1; FindFoodPlate* bowl = Bowl(number); ++number) {
    bowl->Init(this);
    plates.emplace_back(bowl);
  }
}

engine::Routine FindFood::GetLevel() {
  for (const auto& layout : Levels)
    if (layout) layout->SetActive(false);
  selectedLevel = Levels[static_cast<size_t>(levelCount)];
  if (selectedLevel) selectedLevel->SetActive(true);
  TakePlates();
  if (Canvas) {
    Canvas->SetActive(true);
    if (auto* label = Canvas->GetComponentInChildren<engine::Text>(true))
      label->text = LevelPrefix + std::to_string(levelCount + 1);
  }
  co_await engine::WaitSeconds(1);
  if (Canvas) Canvas->SetActive(false);
  ++levelCount;
  // From the default 0.1 the swaps run at 0.1, 0.12, 0.14 and 0.16 over four levels.
  if (levelCount > 1) speed += SpeedStep;
  StartRoutine(StartGame());
}

engine::Routine FindFood::StartGame() {
  engine::World& world = GetWorld();
  winnerPlate = Bowl(world.Rand().Range(1, PrizeBowls + 1));
  co_await engine::WaitSeconds(0.1);
  if (!winnerPlate) co_return;
  engine::Ref<engine::Animator> lid = winnerPlate->animator;
  engine::SceneObject* under = lid ? &lid->Owner() : &winnerPlate->Owner();
  engine::SceneObject* prize = world.CreateObject("Gift", under);
  prize->transform().SetLocalPosition({0, -0.6f, 0});
  prize->transform().SetLocalScale({1, 1, 1});
  gift = prize->AddComponent<engine::SpriteRenderer>();
  gift->sortingOrder = 2;
  // levelCount has already been raised for this level, so above 3 means from the fourth level on.
  gift->SetSprite(levelCount > 3 && ultimatePrize ? ultimatePrize.Get() : prizeSprite.Get());
  if (lid) lid->Play(FindFoodPlate::OpenState);
  co_await WhileIn(lid, FindFoodPlate::OpenState);
  co_await engine::WaitSeconds(1);
  if (lid) lid->Play(FindFoodPlate::CloseState);
  co_await WhileIn(lid, FindFoodPlate::CloseState);
  co_await engine::WaitSeconds(1);
  StartRoutine(Shuffle());
}

engine::Routine FindFood::Shuffle() {
  engine::Random& random = GetWorld().Rand();
  const int bowls = static_cast<int>(plates.size());
  // A limit drawn afresh before each swap: 3 to 9 swaps, fewer more likely.
  for (swaps = 0; swaps < random.Range(MinSwaps, MaxSwaps + 1) && bowls > 1; ++swaps) {
    // After three swaps a fourth follows when the limit drawn is above 3, 6 times in 7; after
    // eight, a ninth needs a 9, 1 time in 7. The last bowl pairs with the first: of three bowls, 3
    // goes with 1.
    const int b = random.Range(1, bowls + 1);
    co_await Exchange(b, b == bowls ? 1 : b + 1);
  }
  clicked = false;
}

// Moves both bowls past a midpoint, one above and one below, then to each other's place. With
// bowls at x 0 and 2 in a row at height 0 and y at 1.25, the first aims at (1, 1.25) and the
// second at (1, -1.25). The two paths mirror each other, so testing the first bowl's progress is
// enough for both.
engine::Routine FindFood::Exchange(int a, int b) {
  engine::Ref<FindFoodPlate> first = Bowl(a), second = Bowl(b);
  if (!first || !second) co_return;
  engine::Transform& ta = first->transform();
  engine::Transform& tb = second->transform();
  const engine::Vec3 pa = ta.Position(), pb = tb.Position();
  const float midX = (pa.x + pb.x) / 2;
  engine::Vec3 aimA{midX, pb.y + y, pb.z}, aimB{midX, pa.y - y, pa.z};
  bool final = false;
  for (;;) {
    if (!first || !second) co_return;
    // A share of the remaining way per frame, not per second: at 0.1, a midpoint 1.6 units away
    // comes within 0.5 after 12 frames.
    const float share = std::clamp(speed, 0.f, 1.f);
    const engine::Vec3 was = ta.Position();
    ta.SetPosition(was + (aimA - was) * share);
    tb.SetPosition(tb.Position() + (aimB - tb.Position()) * share);
    if (!final && (ta.Position() - aimA).Length() < 0.5f) {
      final = true;
      aimA = pb;
      aimB = pa;
    }
    // There, or so close that a step no longer moves it.
    if (final && ((ta.Position() - aimA).SqrLength() < 1e-10f || ta.Position() == was)) break;
    co_await engine::WaitNextFrame();
  }
  // The ease may stop slightly short; writing the exact places keeps errors from adding up over
  // many swaps.
  ta.SetPosition(pb);
  tb.SetPosition(pa);
}

engine::Routine FindFood::OnClick(engine::Ref<FindFoodPlate> picked) {
  if (clicked || IsGameOver() || !picked) co_return;
  clicked = true;
  engine::Ref<engine::Animator> lid = picked->animator;
  if (lid) lid->Play(FindFoodPlate::OpenState);
  co_await engine::WaitSeconds(0.2);
  if (picked != winnerPlate) {
    SetGameOver(true);
  } else {
    GainScore(1);
    if (hand) {
      engine::Vec3 at = hand->transform().Position();
      // Only x follows the bowl: a hand that started at x 0.5 goes to 2.5 for a bowl at 2.
      at.x = picked->transform().Position().x + handOffset.x;
      hand->transform().SetPosition(at);
    }
    co_await engine::WaitSeconds(1);
    if (hand) {
      hand->Owner().SetActive(true);
      hand->Play("Hand_Catch_Food_Part1");
    }
    co_await engine::WaitSeconds(0.45);
    if (gift && hand && hand->Owner().ChildCount() > 0) {
      gift->sortingOrder = -1;
      gift->Owner().SetParent(hand->Owner().Child(0));
    }
    if (hand) hand->Play("Hand_Catch_Food_Part2");
    co_await engine::WaitSeconds(0.45);
    // The last level's pick ends the play: nothing more is dealt under the result.
    if (levelCount >= std::min<int>(MaxLevels, static_cast<int>(Levels.size()))) {
      SetGameOver(true);
    } else {
      if (gift) GetWorld().Destroy(&gift->Owner());
      if (hand) hand->Owner().SetActive(false);
      StartRoutine(GetLevel());
    }
  }
  co_await engine::WaitSeconds(1);
  if (lid) lid->Play(FindFoodPlate::CloseState);
  co_await engine::WaitSeconds(0.2);
}

ENGINE_REGISTER_TYPE(FindFood, "FindFood");
