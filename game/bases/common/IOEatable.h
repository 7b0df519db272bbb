#pragma once

#include "game/core/entities/IOSimple.h"

namespace Core::Entities {

// Food: an ordinary prop (entity id 29) that a character's mouth eats; the base of every food.
class IOEatable : public IOSimple {
 public:
  // Content fields: none (the prop's).

  // The prop's set-up, then id 29 and the mouths, plates and cookers among its partners.
  void Init() override;
  // Hides the food; nothing calls it.
  virtual void OnConsume();
};

}  // namespace Core::Entities
