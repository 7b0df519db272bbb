#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}
namespace Fablewick::DidivurAvuvo {
class IOAnimatedDoor;
}
namespace Core::Systems::Palette {
class PaletteObject;
}

namespace Core::Entities {

class IEBed;
class IOHospitalBed;

// The cycle both ambulances (id 5031) share: at scene start it drives in from ends and opens its
// door; a stretcher dropped on it is folded into its back; once the kind's departure condition
// holds and the door is shut it drives off to ends, fetches a palette character as a patient onto
// an empty stretcher and comes back with the door open. While it drives, what its slots hold takes
// no touch: 1 s after it sets off every collider under its slots is off, 1 s after it parks they
// are on again (one pending switch at a time, applied to what the slots hold when it fires).
class AmbulanceBase : public IObject {
 public:
  static constexpr float SwitchDelay = 1;     // seconds from a change of driving to the slots' switch
  static constexpr float DriveTick = 0.01f;   // seconds between two steps of a drive
  static constexpr float ParkTolerance = 0.1f;

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> starts;    // the parking spot; none: where the ambulance stands
  engine::Ref<engine::SceneObject> ends;      // the far spot off the scene; none: where it stands
  engine::Vec3 bedRestPoint;                  // the stretcher's local resting place inside; (0, 0, 0)
  engine::Ref<Fablewick::DidivurAvuvo::IOAnimatedDoor> frontDoor;  // state 0 shut; may be absent
  std::vector<engine::Ref<engine::SceneObject>> Slots;  // what takes no touch while it drives
  std::vector<std::string> characterGuid;     // template GUIDs of the patients that may arrive

  // Run-time state:
  engine::Vec3 parkAt, awayAt;     // where starts and ends stood at Init (they may ride along as its children)
  engine::Ref<IOHospitalBed> bed;  // the loaded stretcher, or none
  engine::Ref<IEBed> ieBed;        // that stretcher's bed
  bool isGoing = false;            // driving

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5031 accepting stretchers (5032) only; the two spots noted; the arrival starts.
  void Init() override;
  // Departs when the kind's condition holds and the door is shut; a change of driving schedules the
  // slots' switch; then the object step.
  void IUpdate() override;
  // One stretcher at a time: folded, into the slots, moved to its resting place.
  bool OnHandleInteractee(IObject* interactee) override;
  // The stretcher taken out unfolds and leaves the slots.
  void OnChildRemoved(IEntity* child) override;
  // The object record at its parking spot (it always drives in from there), "state" (the door's
  // state) and "children" (the stretcher's record with "charGuid" of its patient and the kind's own
  // keys).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // The stretcher rebuilt and loaded, its patient and the kind's passengers put back once the
  // scene has loaded; the parts bound to the hub; the door set to the saved state (shut when the
  // state is no whole number of its states).
  void FromJSON(const nlohmann::json& node) override;

  engine::Routine AmbulanceComing();
  engine::Routine AmbulanceGo();
  engine::Routine BedMoving(engine::Ref<IOHospitalBed> stretcher);
  engine::Routine BedRePositioning(engine::Ref<IOHospitalBed> stretcher, std::string patientGuid, std::string driverGuid);
  // The patient for an empty stretcher: a drawn GUID not yet in the scene (up to 2 x N draws), from
  // the palette's batch or its database; without a draw the batch's first character; or none.
  Core::Systems::Palette::PaletteObject* CheckingCharacter();
  // Every collider under the slots on or off now.
  void SwitchSlotColliders(bool enabled);

 protected:
  // The kind's differences.
  virtual bool DepartureReady() const = 0;
  virtual bool ReachedEnds(float x, float endsX) const = 0;
  virtual float DriveOutStep() const = 0;
  virtual void OnLeaving() {}
  virtual void OnArrived() {}
  virtual void OnArrivalStep() {}
  virtual void OnOffered() {}
  virtual void OnTaken() {}
  virtual void WritePassengers(nlohmann::ordered_json& /*stretcherRecord*/) {}
  virtual void RestorePassengers(const std::string& /*driverGuid*/) {}
  virtual void RegisterParts();

  // The first palette character under the hub made from the template GUID; none when none is.
  Core::Systems::Palette::PaletteObject* PaletteCharacter(const std::string& guid) const;

 private:
  void OpenDoor();
  void Load(IOHospitalBed& stretcher);
  void ScheduleSlotSwitch();
  engine::Routine DriveTo(engine::Vec3 target, float stepPerFrame, std::function<bool()> arrived);
  void FetchPatient();

  engine::RoutineHandle pendingSwitch_;
  bool lastGoing_ = false;
};

}  // namespace Core::Entities
