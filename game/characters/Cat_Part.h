#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IEntity.h"

namespace _Brindlewood::Scripts {

class Cat_Character;

// An entity attached to the cat pet (its mouth): it knows its cat and joins the cat's hub.
class Cat_Part : public Core::Entities::IEntity {
 public:
  // Content fields (keys as named): none.

  // Run-time state:
  engine::Ref<Cat_Character> cat;  // the owner, set by ReInitialize

  void Init() override {}
  virtual void ReInitialize(Cat_Character* owner);
};

}  // namespace _Brindlewood::Scripts
