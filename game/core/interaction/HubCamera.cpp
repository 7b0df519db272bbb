/*
 * Measures the hub's camera, moves it to a target each frame and shakes it for a limited time.
 * Measure writes the camera, its size and its target into the hub, where the other methods read
 * them, so it has to come first. Drive replaces the target and moves the camera's local position
 * to it. A shake works on the camera's world position and size instead, and EndShake puts back
 * what Shake stored.
 */
#include "game/core/interaction/HubCamera.h"

#include <algorithm>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/ISystemHandler.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Systems {

void HubCamera::Measure() {
  hub_.Camera = hub_.Owner().GetComponentInChildren<engine::Camera>(true);
  engine::Camera* camera = hub_.Camera.Get();
  const engine::DeviceProfile& device = hub_.GetWorld().Device();
  float size = camera ? camera->OrthographicSize() : 5.f;
  float aspect = device.screenHeight > 0 ? static_cast<float>(device.screenWidth) / device.screenHeight : 1.f;
  // The orthographic size is half the visible height: 5 on a 1920 x 1080 screen gives about 17.8
  // by 10 units.
  hub_.cameraSize = {size * aspect * 2, size * 2};
  hub_.cameraPosition = camera ? camera->transform().LocalPosition() : engine::Vec3{};
  std::vector<float>& tracks = hub_.multilevelCameraTracks;
  if (tracks.empty()) tracks.push_back(hub_.cameraPosition.y);
  std::sort(tracks.begin(), tracks.end());
}

void HubCamera::Drive(ISystemHandler* mode) {
  Core::Entities::IOScrollingObject* scroll = hub_.ScrollingListner();
  // The scrolling object steps first, so the target below is taken from this frame's camPosition.
  if (scroll) scroll->IUpdate();
  engine::Vec3& target = hub_.cameraPosition;
  target = mode ? mode->UpdateCamera(target) : UpdateCamera(target);
  if (engine::Camera* camera = hub_.Camera.Get()) {
    engine::Vec3 d = camera->transform().LocalPosition() - target;
    // Compares squared lengths: a move shorter than 0.00001 units leaves the transform untouched.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) camera->transform().SetLocalPosition(target);
  }
}

engine::Vec3 HubCamera::UpdateCamera(engine::Vec3 position) const {
  Core::Entities::IOScrollingObject* scroll = hub_.ScrollingListner();
  if (!scroll) return {position.x, position.y, -50};
  return {scroll->camPosition.x, scroll->camPosition.y, -50};
}

bool HubCamera::IsInsideCamera(engine::Vec3 position) const {
  float half = hub_.cameraSize.x / 2;
  float x = hub_.cameraPosition.x;
  // With a width of 10 around x = 3, -1.9 and 7.9 are inside, while the edges -2 and 8 are not.
  return position.x > x - half && position.x < x + half;
}

void HubCamera::StartPanning() {
  Core::Entities::IOScrollingObject* scroll = hub_.ScrollingListner();
  engine::Camera* camera = hub_.Camera.Get();
  if (!scroll || !camera) return;
  float x = camera->transform().Position().x;
  scroll->StartPanning(x + 20, x);
}

void HubCamera::EarthQuake(float duration, float magnitude) {
  if (shake_ || !hub_.Camera) return;
  // A shake that ends within its first step has already cleared shake_ in EndShake. Storing its
  // handle afterwards would make IsShaking report a shake that is over and block the next one.
  engine::RoutineHandle started = hub_.StartRoutine(Shake(duration, magnitude));
  // A shake of 0.25 s or less ends within its first step.
  if (hub_.GetWorld().Routines().IsRunning(started)) shake_ = started;
}

engine::Routine HubCamera::Shake(float duration, float magnitude) {
  magnitude = std::clamp(magnitude, 0.f, 1.f);
  engine::Camera* camera = hub_.Camera.Get();
  // Position and size are stored before the zoom below changes the camera; EndShake depends on
  // both.
  shakePosition_ = camera->transform().Position();
  shakeSize_ = camera->OrthographicSize();
  hub_.ignoreCamControlAndPopinterEvents = true;
  camera->SetOrthographicSize(shakeSize_ * 0.85f);
  // Counting up to the end keeps the shake finite whatever the frame times: a long frame that
  // carries the elapsed time past the end stops the loop instead of stepping over its exit.
  float elapsed = 0;
  engine::Random& random = hub_.GetWorld().Rand();
  // With a duration of 1 and frames of 0.1 s the loop runs while elapsed is below 0.75, which
  // makes eight steps.
  while (elapsed < duration - 0.25f) {
    engine::Vec3 jitter;
    // Draws again until the point lies in the unit ball, so no shift is longer than magnitude: (1,
    // 1, 0) has a squared length of 2 and is rejected.
    do {
      jitter = {random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
    } while (jitter.x * jitter.x + jitter.y * jitter.y + jitter.z * jitter.z > 1);
    if (engine::Camera* c = hub_.Camera.Get()) c->transform().SetPosition(shakePosition_ + jitter * magnitude);
    elapsed += static_cast<float>(hub_.GetWorld().DeltaTime());
    co_await engine::WaitNextFrame();
  }
  EndShake();
}

void HubCamera::EndShake() {
  if (engine::Camera* camera = hub_.Camera.Get()) {
    camera->transform().SetPosition(shakePosition_);
    camera->SetOrthographicSize(shakeSize_);
  }
  // Input and the handle are reset even when the camera is gone, or the hub would go on ignoring
  // pointers.
  hub_.ignoreCamControlAndPopinterEvents = false;
  shake_ = {};
}

}  // namespace Core::Systems
