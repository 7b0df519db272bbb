#include "game/core/entities/IEGround.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/LerpFunction.h"

namespace Core::Entities {

void IEGround::VisitFields(engine::FieldVisitor& v) {
  IEGroundSurface::VisitFields(v);
  ENGINE_FIELD(v, width);
  ENGINE_FIELD(v, height);
  ENGINE_FIELD(v, depth);
}

void IEGround::Init() {
  id = Core::ID::GROUND;
  engine::BoxCollider2D* box = MainCollider();
  // A template without a depth takes the collider's height, measured before the resize below.
  if (depth <= 0 && box) depth = Height();
  startZ = transform().Position().z - depth;
  if (box) {
    box->SetSize({width, height});
    box->SetOffset({0, 0});
  }
}

bool IEGround::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  // Each lower edge is measured once (a collider's box is not cheap): nothing moves before the depth
  // is set.
  const float bottom = interactee->Bottom();
  const float groundBottom = Bottom();
  if (bottom < groundBottom) return false;
  engine::Vec3 p = interactee->Position();
  interactee->SetPosition({p.x, p.y, ZOrder(bottom, groundBottom)});
  return true;
}

bool IEGround::OnHandleInteracteeFromTop(IObject* interactee, engine::Vec2 point) {
  if (!interactee) return false;
  engine::Vec3 target = interactee->PositionAfterSettingBottom(point.y);
  float h = height != 0 ? height : 1;
  target.z = startZ + depth * ((target.y - Bottom()) / h);
  // Rising from below the ground it slides in; falling from above it lands with a bounce.
  engine::EasingFunction easing =
      interactee->Bottom() < Bottom() ? engine::easing::Linear : engine::easing::EaseOutBounce;
  interactee->MoveTo(target,
                     Library::LerpFunction::GetLerpFunction(easing, static_cast<float>(GetWorld().DeltaTime()),
                                                            std::nullopt),
                     false);
  return true;
}

float IEGround::GetZOrder(float bottom) { return ZOrder(bottom, Bottom()); }

float IEGround::ZOrder(float bottom, float groundBottom) const {
  float h = height != 0 ? height : 1;
  return startZ + depth * ((bottom - groundBottom) / h);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IEGround, "IEGround");
