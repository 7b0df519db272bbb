#pragma once

#include "game/core/entities/IEGroundSurface.h"

namespace Core::Entities {

// A ground: gives what stands on it a depth from the height of its lower edge, so that lower
// objects stand in front. An object at the ground's bottom gets startZ, one at its top the
// ground's own z.
class IEGround : public IEGroundSurface {
 public:
  // Content fields (keys as named):
  float width = 50;   // the ground's collider size, world units
  float height = 50;  // the collider's height; a drop's depth runs over it from the bottom up
  float depth = 50;   // how far the depth runs behind the ground's z; zero or less: the collider's height

  // Run-time state:
  float startZ = 0;  // the depth at the ground's lower edge (its z less depth), set at Init

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Takes an object whose lower edge is not below the ground's: only its depth changes.
  bool OnHandleInteractee(IObject* interactee) override;
  // A falling object lands with its lower edge on the point's height, at the depth of that height.
  bool OnHandleInteracteeFromTop(IObject* interactee, engine::Vec2 point) override;
  // startZ + depth * ((bottom - ground bottom) / height).
  float GetZOrder(float bottom);

 protected:
  // GetZOrder with the ground's lower edge already measured.
  float ZOrder(float bottom, float groundBottom) const;
};

}  // namespace Core::Entities
