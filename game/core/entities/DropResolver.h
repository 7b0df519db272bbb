#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"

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

  // The results of one partner query, in a buffer lent from a pool for as long as the caller reads
  // them: the game code a candidate runs may start another drop, which takes a buffer of its own.
  // Objects drop now and then, so a buffer of their own would mostly stand idle.
  class Casts {
   public:
    Casts();
    ~Casts();  // gives the buffer back, emptied
    Casts(const Casts&) = delete;
    Casts& operator=(const Casts&) = delete;

    std::vector<engine::Ref<engine::Collider2D>>& Colliders() { return *buffer_; }
    const std::vector<engine::Ref<engine::Collider2D>>& Colliders() const { return *buffer_; }
    int count = 0;  // results held, nearest first

   private:
    std::unique_ptr<std::vector<engine::Ref<engine::Collider2D>>> buffer_;
  };

  // Runs the partner query into the buffer and orders close depths by distance; gives the count.
  int CastColliders(Casts& into);
  // The entity a query result stands for, when it may take part (not the object or its own parts).
  IEntity* CandidateAt(const Casts& casts, int index);
  // The entities under the object that may take it, nearest first (close depths by distance).
  std::vector<IEntity*> GetCastedInteractors();
  // The walk of a release. False when a recipe used the object up: it may be gone, so the caller
  // must not touch it further.
  bool Resolve();

 private:
  IObject& object_;
};

}  // namespace Core::Entities
