#pragma once

#include "engine/core/SceneObject.h"

namespace Library::Extensions {

// The first live component of type T, on the object first and then on its ancestors (inactive ones
// too), for which the question answers yes; none when there is no such component. The core asks its
// questions of its own base classes this way, so it never needs to know the class that answers.
template <class T, class Question>
T* NearestInParents(const engine::SceneObject& from, Question&& question) {
  for (const engine::SceneObject* o = &from; o; o = o->Parent())
    for (const auto& c : o->Components())
      if (engine::SceneObject::IsLive(*c))
        if (auto* t = dynamic_cast<T*>(c.get()); t && question(*t)) return t;
  return nullptr;
}

}  // namespace Library::Extensions
