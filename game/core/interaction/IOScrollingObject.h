#pragma once

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// The invisible, static object the input offers every press last: it turns drags on the background
// into a camera target with inertia, limits, level tracks, edge auto-scroll while an object is
// dragged and parallax of the objects tagged "Parallax". The hub reads camPosition every frame and
// moves the camera there.
class IOScrollingObject : public IObject {
 public:
  // A parallax layer (the object whose transform moves) and its world position when the scroll
  // object was set up.
  struct ParallaxObject {
    engine::Ref<engine::SceneObject> transform;
    engine::Vec3 position;
  };

  // Drags between samples this far apart in time still count towards the release speed.
  static constexpr float kInertiaWindow = 0.1f;
  static constexpr size_t kMaxVelocitySamples = 5;
  static constexpr float kAutoScrollStep = 0.15f;

  // Content fields (keys as named):
  float autoScrollThreshold = 0.4f;  // viewport distance from the centre (0..0.5) where auto-scroll starts
  bool lockX = false;  // the camera never moves sideways
  bool lockY = true;  // the camera never moves up or down (no level scrolling)
  float multiLevelScrolThreshold = 1;  // world units a drag must go up or down before it moves the camera so
  float autoMultiLevelScrollingTime = 1;  // seconds held in an upper or lower edge zone per level step
  // Parallax depth: a "Parallax" layer at depth z follows the camera's x by z / D; 0: no parallax.
  float D = 100;
  float friction = 0.05f;  // share (0..1) of the release speed lost each frame
  engine::Vec2 punchValue;  // x is handed to the shaders as "_Displace" every frame

  // Run-time state:
  bool multiLevelScroll = false;
  int pointerId = EMPTY;
  int autoScrollPointerId = EMPTY;
  int multiLevelIndex = 0;
  std::vector<float> multiLevels;
  float autoMultiLevelScrollingTimeCount = 0;
  engine::Vec3 dragStartTouch;
  engine::Vec3 lastTouch;
  engine::Vec3 currentTouch;
  engine::Vec3 draggedDistance;
  engine::Vec3 targetPosition;
  float lastTouchTime = 0;
  float dragVelocity = 0;
  engine::Vec3 camPosition;
  float leftLimit = 0, rightLimit = 0, leftLimitSoft = 0, rightLimitSoft = 0;
  float topLimit = 0, bottomLimit = 0, topLimitSoft = 0, bottomLimitSoft = 0;
  int startFrameCount = 0;
  engine::Vec2 startViewport;
  std::vector<ParallaxObject> parallaxObjects;
  std::deque<float> dragVelocities;

  void VisitFields(engine::FieldVisitor& v) override;

  // Static; camera position and target start at the hub camera on its nearest level; the limits
  // come from the hub's box and level tracks; the "Parallax" objects are gathered.
  void Init() override;
  // The scroll object never enters the hub's object and collider tables.
  void OnRegistered() override {}
  void OnUnRegistered() override {}
  bool OnObstructInteractee(IObject*) override { return false; }
  // Inertia, auto-scroll, the camera following the target, and parallax.
  void IUpdate() override;
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Every tap on the background is taken.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Edge auto-scroll for the viewport offset from the centre; true when an edge zone was reached.
  virtual bool AutoScroll(engine::Vec2 offset, int pointerId);

  int MultiTrackIndex() const { return multiLevelIndex; }
  void SetMultiTrackIndex(int index) { SetMultilevelIndex(index, false); }
  // The index clamped to the tracks; its level becomes the target y, with snap also the camera y.
  void SetMultilevelIndex(int index, bool snap);
  // The level nearest the hub's camera y (the first of equals); the current one without levels.
  int GetNearestLevelIndex() const;
  float LeftLimit() const { return leftLimit; }
  float RightLimit() const { return rightLimit; }
  // The target x = the position's x within the hard limits.
  void ChangeCameraPosition(engine::Vec3 position);
  void HorizontalScrollIncrement(float dx) { targetPosition.x += dx; }

  // The eased pan of the camera x from start to end (end clamped to the soft limits).
  void StartPanning(float start, float end);
  void StopPanning();
  // A damped pan of one second from start to end (clamped to the soft limits).
  engine::Routine PanCameraSmoothly(float start, float end, float velocity);

  // Restores the camera x of this scene: the x remembered in this run, else the file's non-zero
  // "cameraPosition"; the target follows.
  void InitializeCameraPosition(const nlohmann::json& sceneData);
  // Remembers the camera x of this scene for the rest of the run.
  void SaveCameraPosition(const nlohmann::json& configuration);

 protected:
  float FrameTime() const;

 private:
  std::string CameraKey(const nlohmann::json& configuration) const;
  void AddDragDistance(float dx, float elapsed);
  void MultilevelScroll(engine::Vec2 point);
  void AutoScrollUpdate();
  void UpdateParallax();
  engine::Routine Pan(float start, float end);
  engine::RoutineHandle pan_;
};

}  // namespace Core::Entities
