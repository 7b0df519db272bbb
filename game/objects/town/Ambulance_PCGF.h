#pragma once

#include "game/objects/town/AmbulanceBase.h"

namespace Core::Entities {

// The ambulance that arrives from the right: it leaves as soon as a stretcher is loaded and the
// door is shut, drives off to the right and logs "Coming" at every step of its arrival.
class Ambulance_PCGF : public AmbulanceBase {
 protected:
  bool DepartureReady() const override { return static_cast<bool>(bed); }
  bool ReachedEnds(float x, float endsX) const override { return x >= endsX - 1; }
  float DriveOutStep() const override { return 1; }
  void OnArrivalStep() override;
};

}  // namespace Core::Entities
