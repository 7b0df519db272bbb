#pragma once

#include "game/bases/common/IOAnimatedChair.h"

namespace Core::Entities {

// A flying broom: an animated seat that, while it carries a rider, floats in front of everything
// (depth -44) and passes over walls (5 leaves its filter); when the rider gets off it takes walls
// again and its drop runs from where it is.
class IOFlyingBroom : public IOAnimatedChair {
 public:
  static constexpr float RiderDepth = -44;

  bool OnHandleInteractee(IObject* interactee) override;
  // The drop protocol; then with a character under the moving part the broom comes to depth -44.
  void OnReleased() override;
  // The seat's leaving handling, walls accepted again, and the broom's drop from where it is.
  void OnChildRemoved(IEntity* removed) override;

 private:
  bool CarriesCharacter() const;
};

}  // namespace Core::Entities
