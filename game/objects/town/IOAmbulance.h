#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/objects/town/AmbulanceBase.h"

namespace engine {
class Animator;
}
namespace Core::Entities::Character_2::Wearable {
class IOOxygenMask;
}

namespace Core::Entities {

class IOChair;

// The ambulance that arrives from the left: it leaves only with a driver in its seat and a
// stretcher loaded, drives slowly off to the left, collects its oxygen mask as it leaves and plays
// its other animators; its record keeps the driver ("chairCharGuid").
class IOAmbulance : public AmbulanceBase {
 public:
  // Content fields (keys as named):
  engine::Ref<IOChair> ioChair;  // the driver's seat; may be absent (then it never leaves)
  engine::Ref<Character_2::Wearable::IOOxygenMask> mask;  // the ambulance's oxygen mask; may be absent
  std::vector<engine::Ref<engine::Animator>> anotherAnimToPlay;  // "anim0" leaving, "anim1" arriving

  void VisitFields(engine::FieldVisitor& v) override;
  // Every animator of anotherAnimToPlay plays "anim" + the state.
  void PlayOtherAnimation(int state);
  // Back on its hook inside, unless it already hangs there with no patient on the stretcher.
  void CheckingMask();

 protected:
  bool DepartureReady() const override;
  bool ReachedEnds(float x, float endsX) const override { return x <= endsX + ParkTolerance; }
  float DriveOutStep() const override { return 0.3f; }
  void OnLeaving() override;
  void OnArrived() override { PlayOtherAnimation(1); }
  // Logs "This 1" for every object offered and "This 2" for the stretcher taken.
  void OnOffered() override;
  void OnTaken() override;
  void WritePassengers(nlohmann::ordered_json& stretcherRecord) override;
  void RestorePassengers(const std::string& driverGuid) override;
  void RegisterParts() override;
};

}  // namespace Core::Entities
