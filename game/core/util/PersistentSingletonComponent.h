#pragma once

#include "engine/core/Component.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/World.h"
#include "game/core/util/TypeName.h"

namespace Orvel::GameUtils {

// A single instance that creates itself on first use and survives scene changes; every later copy
// (for example in a scene loaded again) removes its own scene object.
template <class T>
class PersistentSingletonComponent : public engine::Component {
 public:
  static T* Instance() {
    if (T* existing = engine::ServiceSlot<T>::Get()) return existing;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    std::string name = Library::Extensions::FullTypeName(typeid(T));
    world->GetLog().Infof("Creating singleton instance of {}", name);
    engine::SceneObject* object = world->CreateObject(name);
    T* made = object->AddComponent<T>();
    engine::ServiceSlot<T>::Set(made);
    world->DontDestroyOnLoad(object);
    return made;
  }

  void OnCreate() override {
    T* existing = engine::ServiceSlot<T>::Get();
    if (existing && existing != this) {
      // Gone from the game at once; freed at the end of the frame, since the object is still being
      // set up around this call.
      Owner().SetActive(false);
      GetWorld().Destroy(&Owner());
      return;
    }
    engine::ServiceSlot<T>::Set(static_cast<T*>(this));
    GetWorld().DontDestroyOnLoad(Owner().Root());
  }

  void OnDestroy() override {
    if (engine::ServiceSlot<T>::Get() == this) engine::ServiceSlot<T>::Clear();
  }
};

}  // namespace Orvel::GameUtils
