#pragma once

#include <type_traits>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Turns a loaded asset into the kind a caller asked for: assets and scene objects as they are, and
// for a component type (or an interface of one) the matching component of a template object.
using AssetPick = engine::Object* (*)(engine::Object* loaded);

template <class T>
engine::Object* PickAs(engine::Object* loaded) {
  if (!loaded) return nullptr;
  if (auto* direct = dynamic_cast<T*>(loaded)) return engine::AsObject(direct);
  if constexpr (!std::is_base_of_v<engine::SceneObject, T> && !std::is_base_of_v<engine::Asset, T>) {
    if (auto* object = dynamic_cast<engine::SceneObject*>(loaded))
      return engine::AsObject(object->GetComponent<T>());
  }
  return nullptr;
}
