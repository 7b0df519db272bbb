/*
 * Drives an ambulance between its parking spot and a far spot, carrying one folded stretcher and
 * fetching a patient for it. Init starts the arrival; IUpdate starts a round trip once the derived
 * kind is ready and the door is shut. The flag isGoing ties it together: the drives set it,
 * IUpdate reads it to hold back departures, and the delayed slot switch turns it into colliders
 * off or on. Loading a stretcher and taking it out mirror each other in Load and OnChildRemoved.
 * Saving writes the parked state, and loading rebuilds the stretcher at once but seats its people
 * only after the scene has loaded.
 */
#include "game/objects/town/AmbulanceBase.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/tween/Easing.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/bases/town/IOHospitalBed.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SceneFile.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/PaletteObject.h"

namespace Core::Entities {

using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::PaletteObject;

namespace {
// Without a scene builder nothing counts as loading, so the routines that wait on this go straight
// on.
bool SceneLoading() {
  SceneBuilder* builder = SceneBuilder::Instance();
  return builder && builder->IsSceneLoading();
}
}  // namespace

void AmbulanceBase::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, starts);
  ENGINE_FIELD(v, ends);
  ENGINE_FIELD(v, bedRestPoint);
  ENGINE_FIELD(v, frontDoor);
  ENGINE_FIELD(v, Slots);
  ENGINE_FIELD(v, characterGuid);
}

void AmbulanceBase::Init() {
  IObject::Init();
  id = Core::ID::AMBULANCE;
  // Cleared first, so that whatever the base set-up allowed is dropped and stretchers alone
  // remain.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({Core::ID::HOSPITALBED});
  parkAt = starts ? starts->transform().Position() : transform().Position();
  awayAt = ends ? ends->transform().Position() : transform().Position();
  StartRoutine(AmbulanceComing());
}

// --- Driving -----------------------------------------------------------------------------------------

// Each tick goes the share stepPerFrame x the frame time of the way left, as one step of a linear
// move started afresh at every tick; the depth is the target's at once.
engine::Routine AmbulanceBase::DriveTo(engine::Vec3 target, float stepPerFrame, std::function<bool()> arrived) {
  // The steps shrink with the way left, so the target is approached but not met, and the caller's
  // test needs a tolerance. With step 2 and 0.02 s a frame each tick goes 4%: from 10 units away
  // 0.4, then 0.384, and after about 113 ticks less than 0.1 is left. The test also runs before
  // the first step.
  while (!arrived()) {
    const float share = stepPerFrame * static_cast<float>(GetWorld().DeltaTime());
    const engine::Vec3 at = Position();
    SetPosition({at.x + (target.x - at.x) * share, at.y + (target.y - at.y) * share, target.z});
    co_await engine::WaitSeconds(DriveTick);
  }
}

engine::Routine AmbulanceBase::AmbulanceComing() {
  // Raised before the wait for the scene, so no departure can start while the ambulance is still
  // to arrive.
  isGoing = true;
  SetPosition(awayAt);
  while (SceneLoading()) co_await engine::WaitNextFrame();
  const engine::Vec3 park = parkAt;
  co_await DriveTo(park, 2, [this, park] {
    OnArrivalStep();
    // Only x decides; y may still be short of the spot by its own share of the way.
    return std::abs(transform().Position().x - park.x) < ParkTolerance;
  });
  // The door has to be open by the time isGoing falls, because IUpdate would take a shut door as
  // leave to depart.
  OpenDoor();
  isGoing = false;
  OnArrived();
}

engine::Routine AmbulanceBase::AmbulanceGo() {
  // Raised before the first wait, so the next IUpdate doesn't start a second trip.
  isGoing = true;
  OnLeaving();
  co_await engine::WaitSeconds(1);
  const engine::Vec3 away = awayAt;
  co_await DriveTo(away, DriveOutStep(), [this, away] { return ReachedEnds(transform().Position().x, away.x); });
  // Done at the far spot, between the two drives, so the patient is already lying there on the way
  // back.
  FetchPatient();
  GetWorld().GetLog().Info("returning.................");
  const engine::Vec3 park = parkAt;
  // Step 1 is half the arrival's, so at the same frame time each tick covers half the share of the
  // way left.
  co_await DriveTo(park, 1, [this, park] { return std::abs(transform().Position().x - park.x) < ParkTolerance; });
  OpenDoor();
  GetWorld().GetLog().Info("returned.................");
  isGoing = false;
  OnArrived();
}

// Arrival and return open the door whatever state it was left in: raised by one, a door saved
// open would wrap to shut and the loaded ambulance would leave by itself.
void AmbulanceBase::OpenDoor() {
  Fablewick::DidivurAvuvo::IOAnimatedDoor* door = frontDoor.Get();
  if (!door) return;
  door->currentState = 1;
  door->UpdateState();
}

void AmbulanceBase::FetchPatient() {
  IEBed* inner = ieBed.Get();
  // No stretcher aboard, or one already in use: the ambulance comes back as it left.
  if (!inner || inner->IsCharacterPresent()) return;
  PaletteObject* patient = CheckingCharacter();
  if (!patient) return;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  patient->SetISystem(hub);
  patient->SetParent(nullptr);
  patient->transform().SetLocalPosition({0, 0, 1});
  patient->Owner().SetActive(true);
  if (CharacterPalette* palette = CharacterPalette::Current()) {
    palette->TransferObjectToCurrentScene(patient);
    // Taken out of the palette's content as it joins the scene, so that the character isn't held
    // in both.
    if (auto* content = palette->content.Get()) content->RemoveObjectFromPalette(patient);
  }
  inner->OnHandleInteractee(patient);
  if (auto* kid = dynamic_cast<Character_2::CharacterBehaviour*>(patient)) kid->StateForBed(inner);
  // The patient came after the switch for this drive may have fired, so its colliders need another
  // one. Should the ambulance park within that second, IUpdate's own call replaces this one.
  ScheduleSlotSwitch();
}

PaletteObject* AmbulanceBase::PaletteCharacter(const std::string& guid) const {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub || guid.empty()) return nullptr;
  for (PaletteObject* character : hub->Owner().GetComponentsInChildren<PaletteObject>())
    if (character->TemplateGuid() == guid) return character;
  return nullptr;
}

PaletteObject* AmbulanceBase::CheckingCharacter() {
  // Draws may repeat, so a free GUID can be missed: with three GUIDs, two of them in the scene,
  // all six draws fail in about 9% of cases (2/3 to the sixth power). An empty list draws nothing.
  const int n = static_cast<int>(characterGuid.size());
  const std::string* drawn = nullptr;
  for (int i = 0; i < 2 * n && !drawn; ++i) {
    const std::string& guid = characterGuid[GetWorld().Rand().Range(0, n)];
    if (!PaletteCharacter(guid)) drawn = &guid;
  }
  CharacterPalette* palette = CharacterPalette::Current();
  auto* content = palette ? palette->content.Get() : nullptr;
  if (!content) return nullptr;
  if (!drawn) return content->charFromCurntBatch(nullptr);
  // The current batch comes first; the database is asked only when the batch doesn't have the
  // drawn character.
  if (PaletteObject* inBatch = content->charFromCurntBatch(drawn)) return inBatch;
  return palette->database ? palette->database->GetCharacterByGuid(*drawn) : nullptr;
}

// --- Frame and slots ---------------------------------------------------------------------------------

void AmbulanceBase::IUpdate() {
  Fablewick::DidivurAvuvo::IOAnimatedDoor* door = frontDoor.Get();
  // The door is the starting signal: without one this test never lets the ambulance leave.
  if (DepartureReady() && !isGoing && door && door->currentState == 0) StartRoutine(AmbulanceGo());
  // Acts on a change only. Scheduling on every frame would restart the delay each time, and the
  // switch would never fire.
  if (isGoing != lastGoing_) {
    lastGoing_ = isGoing;
    ScheduleSlotSwitch();
  }
  IObject::IUpdate();
}

void AmbulanceBase::ScheduleSlotSwitch() {
  StopRoutine(pendingSwitch_);
  // isGoing is read when the delay ends, not now. Setting off at 0 s turns the colliders off at 1
  // s; parking at 8 s turns them on at 9 s.
  pendingSwitch_ = LateExec([this] { SwitchSlotColliders(!isGoing); }, engine::WaitSeconds(SwitchDelay));
}

void AmbulanceBase::SwitchSlotColliders(bool enabled) {
  // Slots whose object has gone are passed over, so the list needs no tidying when content is
  // destroyed.
  for (const auto& slot : Slots) {
    engine::SceneObject* object = slot.Get();
    if (!object) continue;
    if (auto* collider = object->GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
    for (IObject* part : object->GetComponentsInChildren<IObject>(true)) part->ToggleAllColliders(enabled);
  }
}

// --- The stretcher -----------------------------------------------------------------------------------

bool AmbulanceBase::OnHandleInteractee(IObject* interactee) {
  // Called for whatever is offered, refused or not; OnTaken follows only when a stretcher is
  // accepted.
  OnOffered();
  auto* stretcher = dynamic_cast<IOHospitalBed*>(interactee);
  if (!stretcher || stretcher->id != Core::ID::HOSPITALBED || bed) return false;
  OnTaken();
  Load(*stretcher);
  return true;
}

void AmbulanceBase::Load(IOHospitalBed& stretcher) {
  // The parent comes first: BedMoving works in the ambulance's local space and gives up once the
  // parent is another.
  stretcher.SetParent(this);
  bed = &stretcher;
  ieBed = stretcher.bed.Get();
  stretcher.ShowFolded(true);
  // Counted among the slots while aboard, so the stretcher and what lies on it go untouchable
  // during a drive; OnChildRemoved takes it out again.
  Slots.emplace_back(&stretcher.Owner());
  StartRoutine(BedMoving(engine::Ref<IOHospitalBed>(&stretcher)));
}

engine::Routine AmbulanceBase::BedMoving(engine::Ref<IOHospitalBed> stretcher) {
  if (!stretcher) co_return;
  stretcher->MoveTo({bedRestPoint.x, bedRestPoint.y, stretcher->LocalPosition().z},
                    Library::LerpFunction::GetLerpFunction(engine::easing::Linear,
                                                           5.0f * static_cast<float>(GetWorld().DeltaTime()), std::nullopt),
                    true);
  // Waits for the move to come within 0.0001 in x, then sets the exact resting place, depth
  // included, which the move left as it was. A stretcher pulled out on the way ends the routine
  // without being snapped back.
  while (stretcher && stretcher->Parent() == this) {
    if (std::abs(stretcher->LocalPosition().x - bedRestPoint.x) < 1e-4f) {
      stretcher->SetLocalPosition(bedRestPoint);
      co_return;
    }
    co_await engine::WaitNextFrame();
  }
}

void AmbulanceBase::OnChildRemoved(IEntity* child) {
  // Children other than the loaded stretcher leave without any effect here.
  if (!child || child != bed.Get()) return;
  IOHospitalBed* stretcher = bed.Get();
  stretcher->ShowFolded(false);
  std::erase_if(Slots, [stretcher](const engine::Ref<engine::SceneObject>& s) { return s.Get() == &stretcher->Owner(); });
  bed.Reset();
  ieBed.Reset();
}

// --- Record ------------------------------------------------------------------------------------------

nlohmann::ordered_json AmbulanceBase::ToJSON(nlohmann::ordered_json node) {
  node = IObject::ToJSON(std::move(node));
  if (!node.is_object()) return node;
  engine::Log& log = GetWorld().GetLog();
  // Set after the base record, so a save in the middle of a drive still holds the parking spot.
  node["pos_x"] = Core::Systems::SceneFile::WritePosition(parkAt.x, "pos_x", log);
  node["pos_y"] = Core::Systems::SceneFile::WritePosition(parkAt.y, "pos_y", log);
  node["pos_z"] = Core::Systems::SceneFile::WritePosition(parkAt.z, "pos_z", log);
  Fablewick::DidivurAvuvo::IOAnimatedDoor* door = frontDoor.Get();
  // Written as text, "0" without a door; FromJSON accepts the state only as a string.
  node["state"] = std::to_string(door ? door->currentState : 0);
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  if (IOHospitalBed* stretcher = bed.Get()) {
    nlohmann::ordered_json record = stretcher->ToJSON(nullptr);
    if (record.is_object() && record.contains("guid")) {
      // Only the patient's template GUID goes into the record, so loading has to find that
      // character in the scene.
      if (IEBed* inner = ieBed.Get())
        if (PaletteObject* patient = inner->GetCharacter()) record["charGuid"] = patient->TemplateGuid();
      WritePassengers(record);
      children.push_back(std::move(record));
    }
  }
  node["children"] = std::move(children);
  return node;
}

void AmbulanceBase::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  engine::Log& log = GetWorld().GetLog();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  auto children = node.is_object() ? node.find("children") : node.end();
  if (children != node.end() && children->is_array() && !children->empty() && hub) {
    if (children->size() > 1)
      log.Warningf("{}: {} stretchers saved; only the first is loaded", Owner().Name(), children->size());
    const nlohmann::json& record = children->front();
    IObject* rebuilt = record.is_object() ? hub->GenerateIObject(record) : nullptr;
    auto* stretcher = dynamic_cast<IOHospitalBed*>(rebuilt);
    if (!stretcher) {
      log.Warningf("{}: the saved stretcher cannot be rebuilt; the ambulance comes empty", Owner().Name());
      // Something was built, but no stretcher: it is destroyed so that it doesn't stay behind in
      // the scene.
      if (rebuilt) rebuilt->DestroySceneObject();
    } else {
      // Loaded before its record is read, so the stretcher is already a child of the ambulance by
      // then.
      if (!bed) Load(*stretcher);
      stretcher->FromJSON(record);
      // A missing key or one that holds no string gives an empty text, which BedRePositioning
      // takes as no patient.
      auto text = [&record](const char* key) {
        auto it = record.find(key);
        return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
      };
      StartRoutine(BedRePositioning(engine::Ref<IOHospitalBed>(stretcher), text("charGuid"), text("chairCharGuid")));
    }
  }
  RegisterParts();
  if (Fablewick::DidivurAvuvo::IOAnimatedDoor* door = frontDoor.Get()) {
    int state = 0;
    auto saved = node.is_object() ? node.find("state") : node.end();
    bool read = false;
    if (saved != node.end() && saved->is_string()) {
      const std::string& s = saved->get_ref<const std::string&>();
      std::size_t used = 0;
      try {
        state = std::stoi(s, &used);
        // The whole text has to be the number: "1" is read, while "1x" also yields 1 but uses one
        // character of two and is refused.
        read = used == s.size();
      } catch (const std::exception&) {
        read = false;
      }
    }
    // With totalStates 2 the states 0 and 1 pass, and "2" or "-1" shuts the door. A totalStates of
    // 0 sets no upper limit. A record with no state at all shuts the door without a warning.
    if (!read || state < 0 || (door->totalStates > 0 && state >= door->totalStates)) {
      if (saved != node.end()) log.Warningf("{}: saved door state {} is no state of the door; it is shut", Owner().Name(), saved->dump());
      state = 0;
    }
    door->currentState = state;
    door->UpdateState();
  }
}

void AmbulanceBase::RegisterParts() {
  if (auto* door = frontDoor.Get()) door->SetISystem(GetISystem());
}

engine::Routine AmbulanceBase::BedRePositioning(engine::Ref<IOHospitalBed> stretcher, std::string patientGuid,
                                                std::string driverGuid) {
  while (SceneLoading()) co_await engine::WaitNextFrame();
  co_await engine::WaitNextFrame();
  // The stretcher may have been taken out or destroyed during the waits; then neither patient nor
  // passengers are put back.
  if (!stretcher || stretcher->Parent() != this) co_return;
  if (!patientGuid.empty()) {
    PaletteObject* patient = PaletteCharacter(patientGuid);
    IEBed* inner = stretcher->bed.Get();
    if (patient && inner) {
      // The patient is handed the bed here, the other way round from FetchPatient, where the bed
      // is handed the patient.
      patient->OnHandleInteractor(inner);
    } else {
      GetWorld().GetLog().Warningf("{}: no palette character {} in the scene to lie on the stretcher", Owner().Name(), patientGuid);
    }
  }
  // Called even when no patient was saved or found; driverGuid may be empty, and the kind has to
  // cope with that.
  RestorePassengers(driverGuid);
}

}  // namespace Core::Entities
