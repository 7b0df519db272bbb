#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class World;

// A 2D light. Global lights tint everything drawn: when any enabled global light exists, drawn colours
// are multiplied by the sum of their colour x intensity. Other lights are kept as state only.
class Light2D : public Component {
 public:
  // Content fields (keys as named):
  float intensity = 1;  // multiplies the colour in the tint
  Color color = Color::White();  // the light's colour
  bool global = false;  // tints everything drawn; only global lights have an effect
  float outerRadius = 1;  // reach in world units; kept, not drawn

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
