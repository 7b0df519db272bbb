#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

// The invisible, static object the input offers every press last: it turns drags on the background
// into a camera target. The hub reads camPosition every frame and moves the camera there.
class IOScrollingObject : public IObject {
 public:
  bool lockX = false;
  bool lockY = true;
  int pointerId = EMPTY;
  int multiLevelIndex = 0;
  std::vector<float> multiLevels;
  engine::Vec3 targetPosition;
  engine::Vec3 camPosition;
  float leftLimit = 0, rightLimit = 0, leftLimitSoft = 0, rightLimitSoft = 0;
  float topLimit = 0, bottomLimit = 0, topLimitSoft = 0, bottomLimitSoft = 0;

  void VisitFields(engine::FieldVisitor& v) override;

  // Static; camera position and target start at the hub camera; the limits come from the hub's box.
  void Init() override;
  // The scroll object never enters the hub's object and collider tables.
  void OnRegistered() override {}
  void OnUnRegistered() override {}
  bool OnObstructInteractee(IObject*) override { return false; }
  void IUpdate() override;
  bool OnTap(engine::Vec2, int) override { return true; }

  // The eased pan of the camera x from start to end (end clamped to the soft limits).
  void StartPanning(float start, float end);
  void StopPanning();

  // Restores the camera x of this scene: the x remembered in this run, else the file's non-zero
  // "cameraPosition"; the target follows.
  void InitializeCameraPosition(const nlohmann::json& sceneData);
  // Remembers the camera x of this scene for the rest of the run.
  void SaveCameraPosition(const nlohmann::json& configuration);

 private:
  std::string CameraKey(const nlohmann::json& configuration) const;
  engine::Routine Pan(float start, float end);
  engine::RoutineHandle pan_;
};

}  // namespace Core::Entities
