/*
 * Runs a knife-throwing game as routines side by side: Rotation turns the board while taps call
 * Throw, and contacts are reported through OnBoardCollision or OnDartCollision. The first stick
 * after a level's last throw starts Reset, which removes the darts, starts the board's slide out
 * and in (UpdateBoard, then GoDown) and raises the dart count. dartBoard is the shared link: Throw
 * aims at it, Rotation turns it and SelectLastActive sets it again when the variant changes.
 * Reaching maxDarts blocks throwing until Reset puts darts back to 0.
 */
#include "game/minigames/darts/DartsMiniGame.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "game/minigames/darts/Dart.h"

namespace {

// Moves an object toward a point by min(1, elapsed) of the way each frame, for the given seconds.
engine::Routine Slide(engine::World& world, engine::Ref<engine::SceneObject> board, engine::Vec3 to, double seconds) {
  double elapsed = 0;
  while (elapsed < seconds) {
    co_await engine::WaitNextFrame();
    elapsed += world.DeltaTime();
    if (!board) co_return;
    const engine::Vec3 at = board->transform().Position();
    // The share grows with time: at 0.5 s a frame covers half of what is left, and from 1 s on it
    // covers everything. The object therefore stands on the point after about a second, and the
    // rest of the time is a pause before the caller goes on.
    board->transform().SetPosition(at + (to - at) * static_cast<float>(std::min(1.0, elapsed)));
  }
}

engine::Vec3 PositionOf(const std::vector<engine::Ref<engine::SceneObject>>& list, size_t i, engine::Vec3 fallback) {
  return i < list.size() && list[i] ? list[i]->transform().Position() : fallback;
}

}  // namespace

void DartsMiniGame::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  ENGINE_FIELD(v, dart);
  ENGINE_FIELD(v, dartSpwanPos);
  ENGINE_FIELD(v, boardSpeed);
  ENGINE_FIELD(v, dartSpeed);
  ENGINE_FIELD(v, Level);
  ENGINE_FIELD(v, dartsNumber);
  ENGINE_FIELD(v, levelText);
  ENGINE_FIELD(v, maxDarts);
  ENGINE_FIELD(v, levels);
  ENGINE_FIELD(v, LevelsWithDifficulty);
  ENGINE_FIELD(v, Board);
  ENGINE_FIELD(v, positions);
}

void DartsMiniGame::OnEnable() {
  MiniGame::OnEnable();
  engine::Ref<DartsMiniGame> self(this);
  upToken_ = GetWorld().System<engine::Input>().WorldPointerUp.Add([self](const engine::PointerEvent& e) {
    if (self) self->OnPointerUp(e);
  });
}

void DartsMiniGame::OnDisable() {
  GetWorld().System<engine::Input>().WorldPointerUp.Remove(upToken_);
  upToken_ = 0;
  MiniGame::OnDisable();
}

void DartsMiniGame::GameInit() {
  engine::Log& log = GetWorld().GetLog();
  if (!dart) {
    log.Errorf("Darts '{}' has no dart template; the game ends", MiniGameName);
    SetGameOver(true);
    return;
  }
  SelectLastActive();
  if (!dartBoard) {
    log.Errorf("Darts '{}' has no active board; the game ends", MiniGameName);
    SetGameOver(true);
    return;
  }
  FitTapAreaToView(true);  // a tap anywhere throws; darts fly through the tap area
  StartRoutine(Rotation());
  UpdateDarts(maxDarts);
}

// Later entries win: with the first and third variants active, the third is chosen. With none
// active both refs end up null, and taps throw nothing.
void DartsMiniGame::SelectLastActive() {
  SelectedLevel = nullptr;
  for (const auto& variant : LevelsWithDifficulty)
    if (variant && variant->ActiveInHierarchy()) SelectedLevel = variant;
  dartBoard = SelectedLevel;
}

void DartsMiniGame::OnPointerUp(const engine::PointerEvent&) {
  if (PlayStarted() && dartBoard) Throw();
}

void DartsMiniGame::Throw() {
  // After game over the result is paid: no dart may score or start a level behind the panel.
  if (IsGameOver() || darts >= maxDarts || !dart || !dartBoard) return;
  const engine::Vec3 from = dartSpwanPos ? dartSpwanPos->transform().Position() : transform().Position();
  engine::SceneObject* made = GetWorld().Instantiate(dart->Owner(), &Owner(), from, engine::Quat::Identity());
  if (made) made->SetActive(true);  // the template may be a hidden object of the scene
  Dart* thrown = made ? made->GetComponent<Dart>() : nullptr;
  if (!thrown) return;
  thrown->Init(this, dartBoard->transform().Position(), dartSpeed);
  ++darts;
  UpdateDarts(maxDarts - darts);
  // Stored at the throw, not at the contact, so Reset also removes darts that are still in flight.
  OnBoardDarts.emplace_back(thrown);
}

void DartsMiniGame::OnDartCollision() { SetGameOver(true); }

void DartsMiniGame::OnBoardCollision() {
  if (IsGameOver()) return;  // a dart still in flight at game over lands without scoring
  GainScore(1);
  // Darts still in flight at the level's last throw stick during the clear; one clear per level.
  if (darts >= maxDarts && !clearing_) {
    clearing_ = true;
    StartRoutine(Reset());
  }
  // Scores 4, 8, 12 and so on speed the board up; an integer Range leaves out its upper bound, so
  // 15 to 19 degrees per second are added.
  if (CurrentScore() > 0 && CurrentScore() % PointsPerSpeedUp == 0)
    StartRoutine(IncreaseBoardSpeed(boardSpeed + static_cast<float>(GetWorld().Rand().Range(15, 20))));
}

void DartsMiniGame::UpdateDarts(int count) {
  if (dartsNumber) dartsNumber->text = fmt::format("{}", count);
}

engine::Routine DartsMiniGame::Rotation() {
  engine::World& world = GetWorld();
  for (;;) {
    sign = world.Rand().Range(0, 2) == 1 ? 1 : -1;
    if (IsGameOver()) co_return;
    const double duration = world.Rand().Range(5.f, 15.f);
    for (double elapsed = 0; elapsed < duration;) {
      co_await engine::WaitNextFrame();
      const double dt = world.DeltaTime();
      elapsed += dt;
      // Read afresh each frame, since GoDown may change the board in the middle of a span. elapsed
      // has already grown, so a span without a board still ends.
      if (!dartBoard) continue;
      engine::Transform& board = dartBoard->transform();
      board.SetLocalRotation(engine::Quat::AngleAxis(static_cast<float>(dt) * boardSpeed * static_cast<float>(sign),
                                                     engine::Vec3::Forward()) *
                             board.LocalRotation());
    }
  }
}

engine::Routine DartsMiniGame::IncreaseBoardSpeed(float target) {
  engine::World& world = GetWorld();
  while (boardSpeed < target) {
    boardSpeed += (target - boardSpeed) * std::min(1.f, 10 * static_cast<float>(world.DeltaTime()));
    // The ease never quite arrives; close enough is there.
    if (target - boardSpeed < 1e-3f) boardSpeed = target;
    co_await engine::WaitNextFrame();
  }
}

engine::Routine DartsMiniGame::Reset() {
  ++levels;
  if (levelText) levelText->text = fmt::format("Level {}", levels);
  if (Level) Level->SetActive(true);
  for (size_t i = 0; i < OnBoardDarts.size(); ++i) {
    // No wait before the first dart: five darts take 4 * 0.3 s here and 0.3 s below, 1.5 s in all.
    // Throw adds none to the list meanwhile, because darts is still at maxDarts.
    if (i > 0) co_await engine::WaitSeconds(DartRemoveInterval);
    if (OnBoardDarts[i]) GetWorld().Destroy(&OnBoardDarts[i]->Owner());
  }
  co_await engine::WaitSeconds(DartRemoveInterval);
  if (Board) StartRoutine(UpdateBoard(Board, PositionOf(positions, 0, Board->transform().Position())));
  if (dartBoard) dartBoard->transform().SetLocalRotation(engine::Quat::Identity());
  OnBoardDarts.clear();
  co_await engine::WaitSeconds(LevelBannerSeconds);
  // Throwing opens again only here, after the banner's 3 s, with 0 thrown against a limit that
  // goes 5, 10, 15 from the default.
  darts = 0;
  maxDarts += DartsPerLevelStep;
  UpdateDarts(maxDarts);
  if (Level) Level->SetActive(false);
  clearing_ = false;
}

engine::Routine DartsMiniGame::UpdateBoard(engine::Ref<engine::SceneObject> board, engine::Vec3 position) {
  // GoDown waits for the slide out to finish, so the variants change at the leaving point.
  co_await engine::WaitFor(StartRoutine(Slide(GetWorld(), board, position, BoardMoveSeconds)));
  if (board) StartRoutine(GoDown(board, PositionOf(positions, 1, board->transform().Position())));
}

engine::Routine DartsMiniGame::GoDown(engine::Ref<engine::SceneObject> board, engine::Vec3 position) {
  // The old variant is hidden before the next is shown, or SelectLastActive could pick the old one
  // when it stands later in the list. The draw is among the first four entries and may bring the
  // same variant back.
  if (SelectedLevel) SelectedLevel->SetActive(false);
  const int choices = static_cast<int>(std::min<size_t>(4, LevelsWithDifficulty.size()));
  if (choices > 0) {
    const auto& next = LevelsWithDifficulty[static_cast<size_t>(GetWorld().Rand().Range(0, choices))];
    if (next) next->SetActive(true);
  }
  SelectLastActive();
  co_await engine::WaitFor(StartRoutine(Slide(GetWorld(), board, position, BoardMoveSeconds)));
}

ENGINE_REGISTER_TYPE(DartsMiniGame, "DartsMiniGame");
