#pragma once

#include "game/core/entities/IEGroundSurface.h"

namespace Core::Entities {

// A ground: gives what stands on it a depth from the height of its lower edge, so that lower
// objects stand in front. An object at the ground's bottom gets startZ, one at its top the
// ground's own z.
class IEGround : public IEGroundSurface {
 public:
  float width = 50;
  float height = 50;
  float depth = 50;
  float startZ = 0;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Takes an object whose lower edge is not below the ground's: only its depth changes.
  bool OnHandleInteractee(IObject* interactee) override;
  // A falling object lands with its lower edge on the point's height, at the depth of that height.
  bool OnHandleInteracteeFromTop(IObject* interactee, engine::Vec2 point) override;
  // startZ + depth * ((bottom - ground bottom) / height).
  float GetZOrder(float bottom);
};

}  // namespace Core::Entities
