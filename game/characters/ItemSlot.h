#pragma once

#include "game/characters/WearableHandler.h"
#include "game/core/storage/AssetLoader.h"

namespace Core::Entities::Character_2 {

// A slot that takes one worn-item class T only: an object whose id names the slot but which is of
// another class is refused, and a saved GUID restores only a template of class T.
template <class T>
class ItemSlot : public WearableHandler {
 public:
  // Content fields (keys as named): those of the slot.

  bool Wears(Core::Entities::IObject* item) const override { return dynamic_cast<T*>(item) != nullptr; }
  T* Current() const { return dynamic_cast<T*>(current.Get()); }

 protected:
  Core::Entities::IOSimple* Resolve(const std::string& guid) const override {
    AssetLoader* loader = AssetLoader::Instance();
    return loader ? loader->LoadAssetByGUID<T>(guid) : nullptr;
  }
};

}  // namespace Core::Entities::Character_2
