/*
 * Turns presses, drags and releases on the background into a target position that IUpdate makes
 * camPosition follow within the limits. Init has to run first, since limits, levels and parallax
 * layers come from there. A press claims pointerId, drags shift the target and collect speed
 * samples, and the release turns those samples into inertia and picks a level. While pointerId is
 * EMPTY, IUpdate also applies inertia and edge auto-scroll, and the pans write to the same target.
 * The camera x is remembered per scene in a table shared through InteractionStatics.
 */
#include "game/core/interaction/IOScrollingObject.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/tween/Easing.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/InteractionStatics.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/SceneCreatorPalette.h"

namespace Core::Entities {

using Core::Systems::InteractiveSystem;

namespace {

// Orders the bounds first because std::clamp is undefined when the lower bound exceeds the upper:
// ClampBetween(7, 5, 1) gives 5.
float ClampBetween(float value, float a, float b) { return std::clamp(value, std::min(a, b), std::max(a, b)); }

// A flick to the next level: more than this share of the viewport height...
constexpr float kFlickViewport = 0.2f;
// ...in less than this many seconds.
constexpr float kFlickSeconds = 0.3f;
// While free, the camera y closes this share of the gap to the target each frame.
constexpr float kFreeFollow = 0.2f;
// Progress added per frame, not per second, so an eased pan takes about a hundred frames whatever
// the frame rate.
constexpr float kPanStep = 0.01f;
constexpr float kSmoothPanTime = 0.3f;
constexpr float kSmoothPanSeconds = 1;

}  // namespace

// Only the content fields are visited; limits, levels and the target are rebuilt by Init.
void IOScrollingObject::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, autoScrollThreshold);
  ENGINE_FIELD(v, lockX);
  ENGINE_FIELD(v, lockY);
  ENGINE_FIELD(v, multiLevelScrolThreshold);
  ENGINE_FIELD(v, autoMultiLevelScrollingTime);
  ENGINE_FIELD(v, D);
  ENGINE_FIELD(v, friction);
  ENGINE_FIELD(v, punchValue);
}

float IOScrollingObject::FrameTime() const { return static_cast<float>(GetWorld().DeltaTime()); }

// --- Set-up -----------------------------------------------------------------------------------------

void IOScrollingObject::Init() {
  // AutoScrollUpdate skips static listeners, so dragging the background itself never starts edge
  // scrolling.
  isStatic = true;
  InteractiveSystem* hub = GetISystem();
  engine::Vec3 cam = hub ? hub->cameraPosition : engine::Vec3{};
  targetPosition = {cam.x, cam.y, 0};
  multiLevels = hub ? hub->multilevelCameraTracks : std::vector<float>{};
  // Needs multiLevels filled just above; with no levels the index stays as it was.
  multiLevelIndex = GetNearestLevelIndex();
  float levelY = multiLevels.empty() ? cam.y : multiLevels[static_cast<size_t>(multiLevelIndex)];
  camPosition = {cam.x, levelY, 0};
  targetPosition = camPosition;

  engine::BoxCollider2D* hubBox = hub ? hub->GetComponent<engine::BoxCollider2D>() : nullptr;
  engine::BoxCollider2D* box = MainCollider();
  if (hubBox && box) {
    box->SetOffset(hubBox->Offset());
    box->SetSize(hubBox->Size());
    engine::Bounds2D bounds = hubBox->Bounds();
    // The view's half width keeps the camera's edges inside the box: a box from -15 to 15 with a
    // view 20 wide gives limits -5 and 5. A view wider than the box is capped to it, so both
    // limits meet at the box centre instead of crossing.
    float halfView = std::min(hub->cameraSize.x, bounds.Size().x) * 0.5f;
    leftLimit = leftLimitSoft = bounds.min.x + halfView;
    rightLimit = rightLimitSoft = bounds.max.x - halfView;
  } else {
    leftLimit = leftLimitSoft = rightLimit = rightLimitSoft = cam.x;
  }
  // The first and last tracks bound the camera y, so the tracks between them must lie within that
  // range to be reachable.
  bottomLimit = bottomLimitSoft = multiLevels.empty() ? cam.y : multiLevels.front();
  topLimit = topLimitSoft = multiLevels.empty() ? cam.y : multiLevels.back();

  // Start positions are taken as the layers stand now; UpdateParallax computes every later
  // position from them.
  parallaxObjects.clear();
  for (engine::SceneObject* layer : GetWorld().FindObjectsWithTag("Parallax"))
    parallaxObjects.push_back({layer, layer->transform().Position()});
}

// --- Levels and limits --------------------------------------------------------------------------

void IOScrollingObject::SetMultilevelIndex(int index, bool snap) {
  if (multiLevels.empty()) return;
  multiLevelIndex = std::clamp(index, 0, static_cast<int>(multiLevels.size()) - 1);
  targetPosition.y = multiLevels[static_cast<size_t>(multiLevelIndex)];
  if (snap) camPosition.y = targetPosition.y;
}

// Measures from the hub's camera, not the target, so after a slow drag the level nearest to what
// is on screen wins. With levels 0 and 10 and y 5, the strict comparison keeps level 0.
int IOScrollingObject::GetNearestLevelIndex() const {
  if (multiLevels.empty()) return multiLevelIndex;
  InteractiveSystem* hub = iSystem.Get();
  float y = hub ? hub->cameraPosition.y : camPosition.y;
  size_t nearest = 0;
  for (size_t i = 1; i < multiLevels.size(); ++i)
    if (std::abs(multiLevels[i] - y) < std::abs(multiLevels[nearest] - y)) nearest = i;
  return static_cast<int>(nearest);
}

void IOScrollingObject::ChangeCameraPosition(engine::Vec3 position) {
  targetPosition.x = ClampBetween(position.x, leftLimit, rightLimit);
}

// --- Pointer ------------------------------------------------------------------------------------

IObject* IOScrollingObject::OnPointerDown(engine::Vec2 point, int pointer) {
  // A second finger is accepted but ignored: the press keeps its first pointer until that one is
  // released.
  if (pointerId != EMPTY) return this;
  pointerId = pointer;
  multiLevelScroll = false;
  dragStartTouch = lastTouch = {point.x, point.y, 0};
  draggedDistance = {};
  InteractiveSystem* hub = GetISystem();
  engine::Camera* camera = hub ? hub->Camera.Get() : nullptr;
  // Restarting from the real camera position drops whatever distance a level glide or a pan had
  // left, so the view does not move on under the finger.
  if (camera) targetPosition = camera->transform().LocalPosition();
  lastTouchTime = static_cast<float>(GetWorld().Time());
  dragVelocities.clear();
  if (camera) {
    engine::Vec3 v = camera->WorldToViewportPoint({point.x, point.y, 0});
    startViewport = {v.x, v.y};
  } else {
    // Without a camera MultilevelScroll reuses this value as the end point, so no flick is
    // detected.
    startViewport = {0.5f, 0.5f};
  }
  startFrameCount = static_cast<int>(GetWorld().FrameCount());
  return this;
}

// Keeps the newest kMaxVelocitySamples horizontal speeds in world units per second: 0.3 units in
// 0.02 s is stored as 15.
void IOScrollingObject::AddDragDistance(float dx, float elapsed) {
  // Several events can arrive within one frame (or out of order): such a sample has no speed, and
  // dividing by its time would poison the inertia and the camera with infinities.
  if (!(elapsed > 0)) return;
  dragVelocities.push_back(dx / elapsed);
  while (dragVelocities.size() > kMaxVelocitySamples) dragVelocities.pop_front();
}

// The step is the grabbed point minus the finger's point, so the camera moves against the finger.
// With lastTouch.x 5 and point.x 4.7 the target moves by 0.3 and lastTouch.x stays 5; once the
// camera has followed, a resting finger reads 5 again and adds nothing.
IObject* IOScrollingObject::OnPointerDrag(engine::Vec2 point, int pointer) {
  if (pointer != pointerId) return this;
  currentTouch = {point.x, point.y, 0};
  engine::Vec2 step{lastTouch.x - point.x, lastTouch.y - point.y};
  float now = static_cast<float>(GetWorld().Time());
  AddDragDistance(step.x, now - lastTouchTime);
  // Latches until the next press. Before that step.y is zeroed and lastTouch.y follows the finger,
  // so crossing the threshold does not make the camera jump by the distance already dragged.
  if (std::abs(point.y - dragStartTouch.y) > multiLevelScrolThreshold) multiLevelScroll = true;
  if (!multiLevelScroll || lockY) step.y = 0;
  draggedDistance = {step.x, step.y, 0};
  targetPosition.x += step.x;
  targetPosition.y += step.y;
  // The point grabbed at the press stays under the finger while the camera follows.
  lastTouch = {point.x + step.x, point.y + step.y, 0};
  lastTouchTime = now;
  return this;
}

IObject* IOScrollingObject::OnPointerUp(engine::Vec2 point, int pointer) {
  if (pointer != pointerId) return this;
  offset = {};
  lastTouch = {};
  pointerId = EMPTY;
  float now = static_cast<float>(GetWorld().Time());
  // A finger that rested for kInertiaWindow or longer before lifting leaves no inertia; otherwise
  // the samples are averaged, so 10, 12 and 14 give 12.
  if (now - lastTouchTime < kInertiaWindow && !dragVelocities.empty())
    dragVelocity = std::accumulate(dragVelocities.begin(), dragVelocities.end(), 0.f) /
                   static_cast<float>(dragVelocities.size());
  else
    dragVelocity = 0;
  if (!lockY) MultilevelScroll(point);
  OnReleased();
  return this;
}

// Every release settles on a level: the nearest one, or after a flick the neighbour of the current
// one.
void IOScrollingObject::MultilevelScroll(engine::Vec2 point) {
  InteractiveSystem* hub = GetISystem();
  engine::Camera* camera = hub ? hub->Camera.Get() : nullptr;
  engine::Vec2 viewport = startViewport;
  if (camera) {
    engine::Vec3 v = camera->WorldToViewportPoint({point.x, point.y, 0});
    viewport = {v.x, v.y};
  }
  float moved = viewport.y - startViewport.y;
  // Estimates the press duration as frames passed times the current frame's length: 12 frames of
  // 1/60 s count as 0.2 s.
  float held = static_cast<float>(GetWorld().FrameCount() - startFrameCount) * FrameTime();
  int index = GetNearestLevelIndex();
  // Dragging up pulls the view down, hence the minus: going from viewport y 0.3 to 0.6 within 0.2
  // s on level 2 selects level 1.
  if (std::abs(moved) > kFlickViewport && held < kFlickSeconds) index = multiLevelIndex + (moved > 0 ? -1 : 1);
  SetMultilevelIndex(index, false);
}

bool IOScrollingObject::OnTap(engine::Vec2, int) {
  // A tap on the background closes the character animation picker and the open palette of the mode.
  using Core::Systems::Palette::State;
  InteractiveSystem* hub = GetISystem();
  if (hub && hub->IsPlayMode()) {
    auto* palette = hub->gameplay.palette();
    // The picker is hidden even if the palette is not showing, while TogglePalette is called only
    // on a visible palette.
    if (auto* picker = palette ? palette->animationSelector.Get() : nullptr) picker->HideUI();
    if (palette && palette->IsShowing == State::Visible) palette->TogglePalette();
  } else if (hub && hub->IsCreateMode()) {
    if (auto* palette = hub->creator.palette(); palette && palette->IsShowing == State::Visible) palette->TogglePalette();
  }
  return true;
}

// --- Auto-scroll ----------------------------------------------------------------------------------

bool IOScrollingObject::AutoScroll(engine::Vec2 offsetFromCentre, int pointer) {
  bool horizontal = std::abs(offsetFromCentre.x) >= autoScrollThreshold;
  bool vertical = std::abs(offsetFromCentre.y) >= autoScrollThreshold;
  if (horizontal) targetPosition.x += offsetFromCentre.x >= 0 ? kAutoScrollStep : -kAutoScrollStep;
  if (vertical) {
    autoMultiLevelScrollingTimeCount += FrameTime();
    if (autoMultiLevelScrollingTimeCount >= autoMultiLevelScrollingTime) {
      SetMultilevelIndex(multiLevelIndex + (offsetFromCentre.y >= 0 ? 1 : -1), false);
      autoMultiLevelScrollingTimeCount = 0;
    }
  } else {
    autoMultiLevelScrollingTimeCount = 0;
  }
  // Remembered so that AutoScrollUpdate can go on scrolling while the finger rests and sends no
  // drag events.
  if (horizontal || vertical) autoScrollPointerId = pointer;
  return horizontal || vertical;
}

void IOScrollingObject::AutoScrollUpdate() {
  if (autoScrollPointerId == EMPTY) return;
  InteractiveSystem* hub = GetISystem();
  Core::Systems::IInputSystem* input = hub ? hub->iInputSystem() : nullptr;
  if (!input) return;
  int pointer = autoScrollPointerId;
  IObject* dragged = input->GetPointerEventListener(pointer);
  if (!dragged || dragged->IsStatic()) return;
  engine::Vec2 viewport = input->ToViewport(input->GetPointerEvent(pointer).eventData.position);
  // The camera moves under a still finger, so the object gets a drag to the world point now
  // beneath it; otherwise it would slide away with the scene. The character palette gets no such
  // drag and drops out of the repeat after one step.
  if (AutoScroll({viewport.x - 0.5f, viewport.y - 0.5f}, pointer) && dragged->id != Core::ID::CHARACTER_PALETTE) {
    if (IObject* mover = dragged->OnPointerDrag(input->ViewportToWorld(viewport), pointer)) mover->AutoScrolled();
  } else {
    autoScrollPointerId = EMPTY;
    autoMultiLevelScrollingTimeCount = 0;
  }
}

// --- Frame --------------------------------------------------------------------------------------

void IOScrollingObject::IUpdate() {
  float dt = FrameTime();
  // Skipped during a press, when the drag alone sets the target. Auto-scroll goes first so that
  // its step is clamped in the same frame.
  if (pointerId == EMPTY) {
    AutoScrollUpdate();
    targetPosition.x = ClampBetween(targetPosition.x + dragVelocity * dt, leftLimitSoft, rightLimitSoft);
    // The loss is per frame: at friction 0.05 a velocity of 10 becomes 9.5. Clamping the share
    // keeps the velocity from growing or changing sign.
    dragVelocity -= dragVelocity * std::clamp(friction, 0.f, 1.f);
    targetPosition.y = ClampBetween(targetPosition.y, bottomLimitSoft, topLimitSoft);
  }
  if (!lockX) camPosition.x = ClampBetween(targetPosition.x, leftLimit, rightLimit);
  if (!lockY) {
    // A held camera takes the target at once, which keeps the grabbed point under the finger; a
    // free one closes a gap of 1 to 0.8, then 0.64.
    float factor = pointerId == EMPTY ? kFreeFollow : 1.0f;
    camPosition.y += (targetPosition.y - camPosition.y) * factor;
    camPosition.y = ClampBetween(camPosition.y, bottomLimit, topLimit);
  }
  engine::Shader::SetGlobalFloat("_Displace", punchValue.x);
  UpdateParallax();
}

void IOScrollingObject::UpdateParallax() {
  std::erase_if(parallaxObjects, [](const ParallaxObject& layer) { return !layer.transform; });
  // A depth of 0 would divide by zero: the layers then stay where they are.
  if (parallaxObjects.empty() || D == 0) return;
  InteractiveSystem* hub = GetISystem();
  engine::Camera* camera = hub ? hub->Camera.Get() : nullptr;
  float camX = camera ? camera->transform().Position().x : camPosition.x;
  for (const ParallaxObject& layer : parallaxObjects) {
    const engine::Vec3& start = layer.position;
    // With D 100 and the camera at x 10, a layer that started at x 0 and depth 50 lands at 5, and
    // one at depth 0 stays at 0. Working from the start position keeps rounding errors from adding
    // up.
    layer.transform->transform().SetPosition({camX - (camX - start.x) * (D - start.z) / D, start.y, start.z});
  }
}

// --- Pans ---------------------------------------------------------------------------------------

void IOScrollingObject::StartPanning(float start, float end) {
  // Ends the running pan first, as two pans would write the target x in turn.
  StopPanning();
  pan_ = StartRoutine(Pan(start, end));
}

void IOScrollingObject::StopPanning() {
  if (pan_) StopRoutine(pan_);
  pan_ = {};
}

engine::Routine IOScrollingObject::Pan(float start, float end) {
  end = ClampBetween(end, leftLimitSoft, rightLimitSoft);
  targetPosition.x = camPosition.x = start;
  float progress = 0;
  // A press ends the pan, leaving the target to the drag.
  while (pointerId == EMPTY) {
    targetPosition.x = engine::easing::EaseOutQuad(start, end, progress);
    if (progress >= 1) break;
    progress = std::min(1.0f, progress + kPanStep);
    co_await engine::WaitNextFrame();
  }
  pan_ = {};
}

// The routine is handed to the caller and not kept in pan_, so StopPanning does not end it, nor
// does a press.
engine::Routine IOScrollingObject::PanCameraSmoothly(float start, float end, float velocity) {
  end = ClampBetween(end, leftLimitSoft, rightLimitSoft);
  targetPosition.x = camPosition.x = start;
  float elapsed = 0;
  while (elapsed < kSmoothPanSeconds) {
    float dt = FrameTime();
    elapsed += dt;
    // A critically damped spring towards end, integrated exactly for the frame's duration.
    float omega = 2.f / kSmoothPanTime;
    float x = omega * dt;
    // Approximates e to the power -x: at dt 0.02, x is about 0.133 and decay about 0.875.
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = targetPosition.x - end;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    targetPosition.x = end + (change + temp) * decay;
    co_await engine::WaitNextFrame();
  }
}

// --- Camera memory --------------------------------------------------------------------------------

std::string IOScrollingObject::CameraKey(const nlohmann::json& configuration) const {
  // A string id is appended without quotes, so "7" and 7 share one key. Saving and restoring meet
  // only if both configurations carry the same sceneId.
  std::string key = GetWorld().ActiveSceneName();
  if (configuration.is_object() && configuration.contains("sceneId")) {
    const auto& id = configuration["sceneId"];
    key += id.is_string() ? id.get<std::string>() : id.dump();
  }
  return key;
}

void IOScrollingObject::InitializeCameraPosition(const nlohmann::json& sceneData) {
  InteractiveSystem* hub = GetISystem();
  auto& remembered = Core::Systems::InteractionStatics::Of(GetWorld()).camPositions;
  std::string key = CameraKey(hub ? hub->_configData() : nlohmann::json());
  // The remembered x wins over the file's; if neither exists, the x set by Init stays.
  if (auto it = remembered.find(key); it != remembered.end()) {
    camPosition.x = it->second;
  } else if (sceneData.is_object() && sceneData.contains("cameraPosition") &&
             sceneData["cameraPosition"].is_number() && sceneData["cameraPosition"].get<double>() != 0) {
    camPosition.x = sceneData["cameraPosition"].get<float>();
  }
  // IUpdate copies the target x to the camera, so without this the restored x would be lost on the
  // next frame.
  targetPosition = camPosition;
}

void IOScrollingObject::SaveCameraPosition(const nlohmann::json& configuration) {
  Core::Systems::InteractionStatics::Of(GetWorld()).camPositions[CameraKey(configuration)] = camPosition.x;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOScrollingObject, "IOScrollingObject");
