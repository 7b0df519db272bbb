/*
 * Counts the tissues a dispenser has handed out and answers a press with nothing once the count
 * has reached the limit.
 */
#include "game/objects/town/Instantiation_Limit.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"

void Instantiation_Limit::VisitFields(engine::FieldVisitor& v) {
  IOInstantiate::VisitFields(v);
  ENGINE_FIELD(v, limit);
  ENGINE_FIELD(v, tissuesprite);
}

void Instantiation_Limit::Init() {
  IOInstantiate::Init();
  if (engine::SpriteRenderer* tissue = tissuesprite.Get()) tissue->SetEnabled(true);
}

Core::Entities::IObject* Instantiation_Limit::OnPointerDown(engine::Vec2 point, int pointerId) {
  // With limit 3, the third press raises copies to 3, hides the sprite and still hands out its
  // tissue; the fourth stops here. The default limit of 0 refuses the first press already, since 0
  // >= 0.
  if (copies >= limit) {
    GetWorld().GetLog().Infof("{} has no tissues left", Owner().Name());
    return nullptr;
  }
  ++copies;
  GetWorld().GetLog().Infof("{} gives tissue {} of {}", Owner().Name(), copies, limit);
  if (engine::SpriteRenderer* tissue = tissuesprite.Get(); tissue && copies == limit) tissue->SetEnabled(false);
  return IOInstantiate::OnPointerDown(point, pointerId);
}

ENGINE_REGISTER_TYPE(Instantiation_Limit, "Instantiation_Limit");
