/*
 * Turns a stick around a wheel of coloured sectors and judges taps by the colour under it.
 * GameInit builds the ring, draws the stick's colour from it and starts Rotation, which moves
 * stickAngle every frame, while taps come from the world's pointer event into OnTap. Judging uses
 * only numbers: stickAngle and deltaAngle give a sector index and usedColors gives its colour, so
 * the objects in rings are just for show.
 */
#include "game/minigames/crazywheel/CrazyWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"

namespace {

bool SameColor(engine::Color a, engine::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // Colours match when their squared distance over the four channels is under 1e-10, a distance of
  // 0.00001, so small rounding does not split equal colours.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

void CrazyWheel::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  ENGINE_FIELD(v, stick);
  ENGINE_FIELD(v, ringParent);
  ENGINE_FIELD(v, ringPrefab);
  ENGINE_FIELD(v, sectorSprites);
  ENGINE_FIELD(v, speed);
  ENGINE_FIELD(v, colorLibrary);
  ENGINE_FIELD(v, matchHint);
  ENGINE_FIELD(v, missHint);
}

void CrazyWheel::OnEnable() {
  MiniGame::OnEnable();
  engine::Ref<CrazyWheel> self(this);
  upToken_ = GetWorld().System<engine::Input>().WorldPointerUp.Add([self](const engine::PointerEvent&) {
    if (self) self->OnTap();
  });
}

void CrazyWheel::OnDisable() {
  GetWorld().System<engine::Input>().WorldPointerUp.Remove(upToken_);
  upToken_ = 0;
  MiniGame::OnDisable();
}

void CrazyWheel::GameInit() {
  engine::World& world = GetWorld();
  engine::Log& log = world.GetLog();
  FitTapAreaToView(false);
  if (colorLibrary.empty()) log.Errorf("Crazy wheel '{}' has no colours; every sector is white", MiniGameName);
  if (!stick) log.Errorf("Crazy wheel '{}' has no stick", MiniGameName);
  if (!ringPrefab) log.Errorf("Crazy wheel '{}' has no sector template; no sector shows", MiniGameName);
  usedColors.clear();
  numberOfParts = world.Rand().Range(MinStartParts, MaxStartParts + 1);
  CreateRing(numberOfParts);
  sign = world.Rand().Range(0, 2) == 0 ? -1.f : 1.f;
  // Rotation writes the whole angle, not a step, so it has to start from the turn the stick
  // already has or the stick would jump on the first frame.
  if (stick) stickAngle = stick->transform().LocalRotation().EulerAngles().z;
  PickStickColor();
  StartRoutine(Rotation());
}

engine::Color CrazyWheel::DrawColor() {
  if (colorLibrary.empty()) return engine::Color::White();
  return colorLibrary[static_cast<size_t>(GetWorld().Rand().Range(0, static_cast<int>(colorLibrary.size())))];
}

// Draws by sector, not by distinct colour: a colour on three of five sectors comes up three times
// in five, and the stick's colour is on at least one sector.
void CrazyWheel::PickStickColor() {
  if (usedColors.empty()) return;
  currentStickColor = usedColors[static_cast<size_t>(GetWorld().Rand().Range(0, static_cast<int>(usedColors.size())))];
  if (stick) stick->SetColor(currentStickColor);
}

void CrazyWheel::CreateRing(int parts) {
  engine::World& world = GetWorld();
  usedColors.clear();
  deltaAngle = 360.f / static_cast<float>(parts);
  engine::SceneObject* parent = ringParent ? ringParent.Get() : &Owner();
  const size_t pictureIndex = static_cast<size_t>(parts - MinStartParts);
  engine::Sprite* picture = pictureIndex < sectorSprites.size() ? sectorSprites[pictureIndex].Get() : nullptr;
  for (int i = 0; i < parts; ++i) {
    const engine::Color color = DrawColor();
    // Recorded before the early exits below, so entry i stays the colour of sector i even when its
    // object cannot be made; rings may then be shorter than usedColors.
    usedColors.push_back(color);
    if (!ringPrefab) continue;
    engine::SceneObject* made = world.Instantiate(ringPrefab->Owner(), parent);
    if (!made) continue;
    made->SetActive(true);
    made->transform().SetLocalPosition({0, 0, 0});
    made->transform().SetLocalRotation(
        engine::Quat::AngleAxis(static_cast<float>(i) * deltaAngle, engine::Vec3::Forward()));
    auto* sector = made->GetComponent<engine::SpriteRenderer>();
    if (!sector) continue;
    sector->SetColor(color);
    if (picture) sector->SetSprite(picture);
    rings.emplace_back(sector);
  }
}

void CrazyWheel::CreateRingAfterPoint(int parts) {
  for (const auto& sector : rings)
    if (sector) GetWorld().Destroy(&sector->Owner());
  rings.clear();
  CreateRing(parts);
}

int CrazyWheel::SectorAt(float angle, float delta) {
  if (!(delta > 0)) return 0;
  // A stick turned backwards has a negative angle; its sector counts from 0 degrees all the same.
  float turned = std::fmod(angle, 360.f);
  if (turned < 0) turned += 360.f;
  const int parts = static_cast<int>(std::lround(360.f / delta));
  // With sectors of 72 degrees an angle of -30 becomes 330, and 330 / 72 = 4.58 gives sector 4.
  // The clamp covers rounding: a tiny negative angle plus 360 can round to 360 itself, which would
  // give 5, one past the last sector.
  return std::clamp(static_cast<int>(std::floor(turned / delta)), 0, std::max(0, parts - 1));
}

bool CrazyWheel::OverOwnColor() const {
  const size_t sector = static_cast<size_t>(SectorAt(stickAngle, deltaAngle));
  return sector < usedColors.size() && SameColor(usedColors[sector], currentStickColor);
}

void CrazyWheel::ShowHints() {
  const bool over = OverOwnColor();
  if (matchHint) matchHint->SetActive(over);
  if (missHint) missHint->SetActive(!over);
}

void CrazyWheel::OnTap() {
  // Before play there is no wheel to judge.
  if (!PlayStarted() || usedColors.empty()) return;
  sign = -sign;
  if (!OverOwnColor()) {
    ShowHints();
    SetGameOver(true);
    return;
  }
  GainScore(1);
  if (CurrentScore() % PointsPerSpeedUp == 0)
    StartRoutine(IncreaseBoardSpeed(speed + static_cast<float>(GetWorld().Rand().Range(MinSpeedUp, MaxSpeedUp + 1))));
  if (numberOfParts < MaxParts) ++numberOfParts;
  // The ring comes first because the stick's colour is drawn from the new usedColors. At 15
  // sectors the count stays, but the colours are still redrawn.
  CreateRingAfterPoint(numberOfParts);
  PickStickColor();
  ShowHints();
}

engine::Routine CrazyWheel::Rotation() {
  engine::World& world = GetWorld();
  while (!IsGameOver()) {
    stickAngle += static_cast<float>(world.DeltaTime()) * speed * sign;
    if (stick) stick->transform().SetLocalRotation(engine::Quat::AngleAxis(stickAngle, engine::Vec3::Forward()));
    ShowHints();
    co_await engine::WaitNextFrame();
  }
}

engine::Routine CrazyWheel::IncreaseBoardSpeed(float target) {
  engine::World& world = GetWorld();
  while (speed < target) {
    // Each frame covers 10 * dt of the gap, 16 percent at 0.016 s; the cap at 1 keeps a frame
    // longer than 0.1 s from overshooting the target.
    speed += (target - speed) * std::min(1.f, 10 * static_cast<float>(world.DeltaTime()));
    // The ease never quite arrives; close enough is there.
    if (target - speed < 1e-3f) speed = target;
    co_await engine::WaitNextFrame();
  }
}

ENGINE_REGISTER_TYPE(CrazyWheel, "CrazyWheel");
