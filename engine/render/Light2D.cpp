/*
 * Registers the light type, lists its serialised fields and sums the enabled global lights into
 * one tint.
 */
#include "engine/render/Light2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_TYPE(Light2D, "Light2D");

void Light2D::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, intensity);
  ENGINE_FIELD(v, color);
  ENGINE_FIELD(v, global);
  ENGINE_FIELD(v, outerRadius);
}

Color Light2D::GlobalTint(World& world) {
  Color sum{0, 0, 0, 1};
  bool any = false;
  for (Light2D* light : world.FindObjectsOfType<Light2D>()) {
    if (!light->Enabled() || !light->global) continue;
    any = true;
    sum = {sum.r + light->color.r * light->intensity, sum.g + light->color.g * light->intensity,
           sum.b + light->color.b * light->intensity, 1};
  }
  // Tells no lights from dark ones: a single global light of intensity 0 gives black. The sum is
  // not clamped, so two white lights at 0.75 give 1.5.
  return any ? sum : Color::White();
}

}  // namespace engine
