/*
 * Runs the wheel, the supply of obstacles on it and the tap that makes the cat jump. One flag,
 * changed through SetGameStart, gates the turning, the taps and two routines: one adds obstacles
 * to the back of a shared list, the other removes the oldest from its front. Obstacles are
 * children of the wheel, so turning it is what moves them. The cat's contacts come back as
 * AddPoint, which speeds the wheel up, or EndGame, which stops everything and empties the list.
 */
#include "game/minigames/catrun/CatRun.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/interaction/SoundManager.h"
#include "game/minigames/catrun/CatRun_Cat.h"

namespace {

// The integer range leaves out its upper end, so size() gives a valid index. Null means there is
// nothing to draw from, and the callers then keep the template's picture.
engine::Sprite* Draw(engine::World& world, const std::vector<engine::Ref<engine::Sprite>>& sprites) {
  return sprites.empty() ? nullptr : sprites[static_cast<size_t>(world.Rand().Range(0, static_cast<int>(sprites.size())))].Get();
}

}  // namespace

void CatRun::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  ENGINE_FIELD(v, Cat);
  ENGINE_FIELD(v, ObjSpawnPt);
  ENGINE_FIELD(v, Ring);
  ENGINE_FIELD(v, DestroyPt);
  ENGINE_FIELD(v, SpawnObject);
  ENGINE_FIELD(v, obstacleSprites);
  ENGINE_FIELD(v, prizeSprites);
  ENGINE_FIELD(v, jumpSFX);
  ENGINE_FIELD(v, defaulJumpSFX);
}

void CatRun::OnCreate() {
  MiniGame::OnCreate();
  engine::Log& log = GetWorld().GetLog();
  FitTapAreaToView(true);
  if (SFX) jumpSFX = SFX->GetAudioKey(jumpSFX, defaulJumpSFX);
  // Empty entries go before the checks below, so a list holding nothing but empty references is
  // reported as empty and Draw picks from real entries.
  std::erase_if(obstacleSprites, [](const engine::Ref<engine::Sprite>& s) { return !s; });
  std::erase_if(prizeSprites, [](const engine::Ref<engine::Sprite>& s) { return !s; });
  if (obstacleSprites.empty()) log.Warningf("Cat run '{}' has no obstacle pictures; the template's shows", MiniGameName);
  if (prizeSprites.empty()) log.Warningf("Cat run '{}' has no prize pictures; the template's shows", MiniGameName);
  if (!Ring) log.Errorf("Cat run '{}' has no wheel; nothing turns", MiniGameName);
  if (!SpawnObject) log.Errorf("Cat run '{}' has no obstacle template; no obstacle comes", MiniGameName);
}

void CatRun::OnEnable() {
  MiniGame::OnEnable();
  engine::Ref<CatRun> self(this);
  upToken_ = GetWorld().System<engine::Input>().WorldPointerUp.Add([self](const engine::PointerEvent&) {
    if (self) self->OnTap();
  });
}

void CatRun::OnDisable() {
  GetWorld().System<engine::Input>().WorldPointerUp.Remove(upToken_);
  upToken_ = 0;
  MiniGame::OnDisable();
}

void CatRun::GameInit() {
  // The + 1 makes the top value reachable: 70 to 99 degrees per second.
  WheelSpeed = GetWorld().Rand().Range(MinStartSpeed, MaxStartSpeed + 1);
  points = 0;
  SetGameStart(true);
  if (Cat && Cat->Animator()) Cat->Animator()->SetTrigger("Run");
}

void CatRun::SetGameStart(bool on) {
  // Without this a repeated start would run a second pair of routines and double the obstacles.
  if (on == gameStart_) return;
  gameStart_ = on;
  if (on) {
    StartRoutine(SpawnObjects());
    StartRoutine(DestroyObject());
  } else {
    // Stops every routine running on this component, so one added for another purpose would end
    // here too.
    StopAllRoutines();
  }
}

void CatRun::OnFrame() {
  if (!gameStart_ || !Ring) return;
  engine::Transform& wheel = Ring->transform();
  // Scaled by frame time to be independent of frame rate: at 80 degrees per second a 0.02 s frame
  // turns the wheel 1.6 degrees.
  wheel.SetLocalRotation(engine::Quat::AngleAxis(static_cast<float>(GetWorld().DeltaTime()) * static_cast<float>(WheelSpeed),
                                                 engine::Vec3::Forward()) *
                         wheel.LocalRotation());
}

// Needs SpawnObject to be set, which SpawnObjects checks before calling.
void CatRun::Spawn() {
  engine::World& world = GetWorld();
  const engine::Vec3 at = ObjSpawnPt ? ObjSpawnPt->transform().Position() : transform().Position();
  engine::SceneObject* made = world.Instantiate(*SpawnObject, Ring ? Ring.Get() : &Owner(), at, engine::Quat::Identity());
  if (!made) return;
  // The copy is switched on explicitly, so the template itself may be kept inactive.
  made->SetActive(true);
  if (engine::Sprite* look = Draw(world, obstacleSprites))
    if (auto* renderer = made->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(look);
  if (engine::SceneObject* prize = made->ChildCount() > 0 ? made->Child(0) : nullptr)
    if (engine::Sprite* look = Draw(world, prizeSprites))
      if (auto* renderer = prize->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(look);
  // Appending keeps the list oldest first, the order DestroyObject relies on.
  Obstacles.emplace_back(made);
}

engine::Routine CatRun::SpawnObjects() {
  // Obstacles come about 5, 6.7 and 8.4 seconds after play starts, and so on.
  co_await engine::WaitSeconds(FirstObstacleSeconds);
  while (gameStart_) {
    if (SpawnObject) Spawn();
    co_await engine::WaitSeconds(ObstacleInterval);
  }
}

engine::Routine CatRun::DestroyObject() {
  co_await engine::WaitSeconds(RemoverStartSeconds);
  // Looks every frame until play ends, also after frames with no obstacle on the wheel.
  while (gameStart_) {
    // Obstacles destroyed elsewhere leave dead references; they must go before front() is
    // dereferenced below.
    std::erase_if(Obstacles, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
    auto* end = DestroyPt ? DestroyPt->GetComponent<engine::Collider2D>() : nullptr;
    auto* oldest = Obstacles.empty() ? nullptr : Obstacles.front()->GetComponent<engine::Collider2D>();
    // Only the oldest is tested, since it is the first to have set out toward the end point; at
    // most one goes per frame.
    if (end && oldest && oldest->Bounds().Intersects(end->Bounds())) {
      // Destroyed before the erase, which drops the list's reference to it.
      GetWorld().Destroy(Obstacles.front().Get());
      Obstacles.erase(Obstacles.begin());
    }
    co_await engine::WaitNextFrame();
  }
}

void CatRun::OnTap() {
  // Before play and after it the cat stays on the wheel.
  if (!gameStart_ || !Cat || !Cat->Animator() || Cat->Jumping()) return;
  if (SFX) SFX->PlayOneShot(jumpSFX, 1);
  Cat->Animator()->SetTrigger("Jump");
}

void CatRun::AddPoint() {
  GainScore(1);
  // Speeds up on the 5th, 10th, 15th point and so on, by 1 to 5 degrees per second: 80 becomes 81
  // to 85. It counts `points`, which GameInit resets, rather than the score.
  if (++points % PointsPerSpeedUp == 0) WheelSpeed += GetWorld().Rand().Range(MinSpeedUp, MaxSpeedUp + 1);
}

void CatRun::EndGame() {
  // Play stops first, so the spawner cannot add an obstacle after the list is cleared.
  SetGameStart(false);
  for (const auto& obstacle : Obstacles)
    if (obstacle) GetWorld().Destroy(obstacle.Get());
  Obstacles.clear();
  SetGameOver(true);
}

ENGINE_REGISTER_TYPE(CatRun, "CatRun");
