#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class World;

// A 2D light. Global lights tint everything drawn: when any enabled global light exists, drawn colours
// are multiplied by the sum of their colour x intensity. Other lights are kept as state only.
class Light2D : public Component {
 public:
  float intensity = 1;
  Color color = Color::White();
  bool global = false;
  float outerRadius = 1;

  void VisitFields(FieldVisitor& v) override;

  float Intensity() const { return intensity; }
  void SetIntensity(float i) { intensity = i; }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  bool IsGlobal() const { return global; }

  // The tint global lights give (white when there is none).
  static Color GlobalTint(World& world);
};

}  // namespace engine
