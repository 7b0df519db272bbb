#pragma once

#include <string>

#include "game/objects/common/IOCamera.h"

namespace Core {

// A camera that shoots on a tap, without opening a viewfinder and without counting photos.
// Partial: only what the camera prop needs; its care-world scenes are not built.
class IOSimpleCamera : public IOCamera {
 public:
  // Content fields (keys as named):
  std::string cameraClickSound;              // the click's sound key; "": the default
  std::string defaultClick = "camera click";  // used when cameraClickSound has no clip

  void VisitFields(engine::FieldVisitor& v) override;
  // The camera's set-up and the click's key.
  void Init() override;
  // Click and shoot; a tap while a shot is still being taken only clicks. Handled.
  bool OnTap(engine::Vec2 point, int pointerId) override;
};

}  // namespace Core
