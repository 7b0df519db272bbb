#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

// A row of level buttons spread across the camera's width, standing on its baseline.
class DynamicLevels : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 baseLine;                                    // in its own coordinates: y is the line the buttons stand on
  std::vector<engine::Ref<Core::Entities::IObject>> levels;  // the buttons, left to right
  // Run-time state:
  float halfDist = 0, dist = 0;  // half a slot and the next button's offset
  float te = 0, w = 0;           // the buttons' summed width and the last one's (logged only)

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // The layout, once the scene's camera is known.
  void OnStart() override;
  // Button i at local x (i - 1) x camera width / buttons, its bottom on the baseline.
  void ButtonPlacing();
  void WidthCalculation();

 private:
  float CameraWidth() const;
  void LogCameraSize();
};
