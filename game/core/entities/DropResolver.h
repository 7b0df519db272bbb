#pragma once

#include <vector>


namespace engine {
class Collider2D;
}

namespace Core::Entities {

class IEntity;
class IObject;

// The drop protocol of one object: the query for the entities under it that may take part, in
// the order they are asked, and the walk of a release that decides who takes the object (the
// hover partner, then each candidate: take, recipe, obstruction, merge), else the scene's main
// ground. It asks the object's own hooks (OnHandleInteractor, OnHoverExit) on the way.
class DropResolver {
 public:
  explicit DropResolver(IObject& object) : object_(object) {}

  // Runs the partner query into the object's colliders and orders close depths by distance;
  // gives the count.
  int CastColliders();
  // The entity a query result stands for, when it may take part (not the object or its own parts).
  IEntity* CandidateAt(int index);
  // The entities under the object that may take it, nearest first (close depths by distance).
  std::vector<IEntity*> GetCastedInteractors();
  // The walk of a release. False when a recipe used the object up: it may be gone, so the caller
  // must not touch it further.
  bool Resolve();

 private:
  IObject& object_;
};

}  // namespace Core::Entities
