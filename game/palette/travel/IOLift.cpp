/*
 * Runs a journey in two halves: boarding in one scene, rebuilding in the next. With the doors
 * open, a drop is parented to the lift and filed as a rider or in a bed or wheelchair slot; a
 * floor button then checks the scene against the catalogue, records the slots' GUIDs in the portal
 * tab and leaves the riders to the base class. On arrival a saved sitting or lying pose finds a
 * place only if objFromJSon has filled the slots before PortalOut runs. Later departures pass
 * through OnChildRemoved, which keeps slots and tab in step, or through the poll in IUpdate for
 * riders who were seated.
 */
#include "game/palette/travel/IOLift.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/care/IOWheelChair.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/town/IOHospitalBed.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/storage/AssetLoader.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/PaletteObject.h"
#include "game/progression/GameSceneDataAsset.h"

namespace Core::Systems::TelePort {

using Core::Entities::IEBed;
using Core::Entities::IEntity;
using Core::Entities::IObject;
using Core::Entities::IOChair;
using Core::Entities::IOHospitalBed;
using Core::Entities::IOWheelChair;
using Core::Entities::Character_2::CharacterBehaviour;
using Palette::ISystemTab;
using Palette::PaletteObject;

ENGINE_REGISTER_TYPE(IOLift, "IOLift");

namespace {

// The entry the catalogue keeps for a lift whose world is not set.
constexpr size_t kDefaultWorldEntry = 9;

bool IsPaletteCharacter(const IObject* object) { return dynamic_cast<const PaletteObject*>(object) != nullptr; }

}  // namespace

void IOLift::VisitFields(engine::FieldVisitor& v) {
  Portal::VisitFields(v);
  ENGINE_FIELD(v, standPoint);
  ENGINE_FIELD(v, bedPos);
  ENGINE_FIELD(v, chairLeft);
  ENGINE_FIELD(v, chairRight);
  ENGINE_FIELD(v, leftLimit);
  ENGINE_FIELD(v, rightLimit);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, openSound);
  ENGINE_FIELD(v, closeSound);
}

// The fallback animator has to be found before PlayDoors, which does nothing without one. The
// closed state is played directly, without Close, so no door sound is heard at start-up.
void IOLift::Init() {
  Portal::Init();
  isStatic = true;
  if (!animator) animator = GetComponent<engine::Animator>();
  childs.clear();
  openSound = SoundKey(openSound, DEFAULT_SOUND);
  closeSound = SoundKey(closeSound, DEFAULT_SOUND);
  PlayDoors("anim0");
}

// --- Doors -----------------------------------------------------------------------------------------

void IOLift::PlayDoors(const char* state) {
  if (engine::Animator* doors = animator.Get()) doors->Play(state);
}

void IOLift::PlayLiftSound(const std::string& clip) {
  SoundManager* sounds = SoundPlayer();
  // A sound that is still playing suppresses the new one, so doors toggled quickly move without a
  // second clip.
  if (clip.empty() || !sounds || sounds->IsPlaying()) return;
  PlayOneShot(clip, 1);
}

void IOLift::Open() {
  // The state changes even when there is no animator or sound; boarding and the buttons go by this
  // number, not by the animation.
  states = 1;
  PlayDoors("anim1");
  PlayLiftSound(openSound);
}

void IOLift::Close() {
  states = 0;
  PlayDoors("anim0");
  PlayLiftSound(closeSound);
}

void IOLift::IUpdate() {
  Portal::IUpdate();
  // Polls the riders that PortalOut seated, since they are no longer in childs and OnChildRemoved
  // would not treat them as riders. One still being held, or still anywhere below the lift, stays
  // on the list; otherwise it joins the scene once and is dropped. References whose rider is gone
  // are dropped too.
  std::erase_if(seated, [&](const engine::Ref<PaletteObject>& ref) {
    PaletteObject* rider = ref.Get();
    if (!rider) return true;
    if (rider->IsSelected() || rider->Owner().IsDescendantOf(Owner())) return false;
    JoinScene(rider);
    return true;
  });
}

bool IOLift::OnTap(engine::Vec2, int) {
  if (IsOpen()) return false;
  Open();
  return true;
}

void IOLift::OnSameTap() {
  if (IsOpen()) Close();
  else Open();
}

void IOLift::OnButtonTap(const std::string& scene) {
  if (teleporting) return;
  if (!IsOpen()) {
    Open();
    return;
  }
  StartRoutine(Wait(scene));
}

// The scene name is taken by value because the routine goes on after its caller has returned; a
// reference could be dangling once the second has passed.
engine::Routine IOLift::Wait(std::string scene) {
  PlayDoors("anim0");
  co_await engine::WaitSeconds(1);
  SetSceneData(scene);
}

// --- Departure -------------------------------------------------------------------------------------

const SceneNamesWithIsland* IOLift::LiftWorld() {
  GameManager_2* shell = GameManager_2::Existing();
  GameSceneDataAsset* catalogue = shell ? shell->GameSceneData() : nullptr;
  engine::Log& log = GetWorld().GetLog();
  if (!catalogue) {
    log.Warning(Owner().Name() + ": no scene catalogue; the lift stays");
    return nullptr;
  }
  IslandNames world = islanName;
  if (world == IslandNames::None) {
    // Entry 9 is the tenth, so a catalogue of nine entries fails here and one of ten passes.
    if (catalogue->scenesData.size() <= kDefaultWorldEntry) {
      log.Warningf("{}: no world set and the scene catalogue has no entry {}; the lift stays", Owner().Name(),
                   kDefaultWorldEntry);
      return nullptr;
    }
    world = catalogue->scenesData[kDefaultWorldEntry].islandName;
  }
  // Returns the first entry of that world, which for an unset world may stand before entry 9 if
  // the world is listed twice. The pointer leads into the catalogue's own list and is good only
  // while that list is unchanged.
  for (const SceneNamesWithIsland& entry : catalogue->scenesData)
    if (entry.islandName == world) return &entry;
  log.Warning(Owner().Name() + ": the scene catalogue lists no world " + FW_JSONHelper::IslandName(world) + "; the lift stays");
  return nullptr;
}

void IOLift::SetSceneData(const std::string& scene) {
  const SceneNamesWithIsland* world = LiftWorld();
  if (!world) return;
  // Both checks come before any member is changed, so a refused ride leaves the target and the
  // travelling flag as they were.
  const bool listed = std::any_of(world->sceneName.begin(), world->sceneName.end(),
                                  [&](const SceneNameEntry& entry) { return entry.sceneName == scene; });
  if (!listed) {
    GetWorld().GetLog().Warning(Owner().Name() + ": its world lists no scene \"" + scene + "\"; the lift stays");
    return;
  }
  // From here on buttons and drops are refused. The world found is stored as well, so
  // OpenRandomScene has no need to fall back on the default entry for a lift that had none set.
  teleporting = true;
  islanName = world->islandName;
  sceneName = sceneID = scene;
  OpenRandomScene();
}

void IOLift::OpenRandomScene() {
  // The vehicles are recorded before the base class requests the load, so the tab already holds
  // them when the scene changes.
  objToJSon();
  if (islanName == IslandNames::None) {
    const SceneNamesWithIsland* world = LiftWorld();
    if (!world) return;
    islanName = world->islandName;
  }
  Portal::OpenRandomScene();
}

// --- Boarding --------------------------------------------------------------------------------------

bool IOLift::HasRoomFor(const IObject* object) const {
  // An object with the bed id is judged as a bed alone and never reaches the wheelchair test. The
  // test below goes by type and needs just one of the two slots to be empty.
  if (object->id == Core::ID::HOSPITALBED) return dynamic_cast<const IOHospitalBed*>(object) && !ioBed;
  return dynamic_cast<const IOWheelChair*>(object) && (!chairL || !chairR);
}

bool IOLift::OnHandleInteractee(IObject* interactee) {
  if (!interactee || teleporting || !IsOpen()) return false;
  // Only riders are counted, so with five in childs a sixth character is refused while a bed or
  // wheelchair can still board.
  if (IsPaletteCharacter(interactee) && childs.size() >= MAX_RIDERS) return false;
  if (interactee->Bottom() < Bottom()) return false;
  switch (interactee->id) {
    case Core::ID::CHARACTER:
    case Core::ID::FOUR_LEGGED:
      // Parenting comes first because CharacterInPortal reads and clamps the local x, which has to
      // be measured in the lift's space and not in that of the previous parent.
      interactee->SetParent(this);
      CharacterInPortal(interactee);
      return true;
    case Core::ID::HOSPITALBED:
    case Core::ID::WHEELCHAIR:
      // Checked before boarding, so that a refused one is not left inside the lift.
      if (!HasRoomFor(interactee)) return false;
      interactee->SetParent(this);
      return HandleObjects(interactee);
    default:
      return false;
  }
}

void IOLift::CharacterInPortal(IObject* rider) {
  // Someone boarding here ends the arrival phase: the doors no longer close by themselves when the
  // lift empties.
  isFromJSon = false;
  childs.emplace_back(rider);
  float x = rider->LocalPosition().x;
  // Keeps the rider's x where it was dropped, but one unit inside the limits. With limits at -3
  // and 3, a rider dropped at 4 stands at 2. The right limit is applied last, so it wins when the
  // two are less than two units apart.
  if (engine::SceneObject* left = leftLimit.Get()) x = std::max(x, left->transform().LocalPosition().x + 1);
  if (engine::SceneObject* right = rightLimit.Get()) x = std::min(x, right->transform().LocalPosition().x - 1);
  rider->MoveTo(x, standPoint.y, standPoint.z, nullptr, true);
}

bool IOLift::HandleObjects(IObject* object) {
  engine::Vec3 target;
  // The first matching free slot is taken, the left chair before the right. A second bed fails
  // this test and, not being a wheelchair, falls through to the refusal.
  if (auto* bed = dynamic_cast<IOHospitalBed*>(object); bed && object->id == Core::ID::HOSPITALBED && !ioBed) {
    ioBed = bed;
    target = bedPos;
  } else if (auto* chair = dynamic_cast<IOWheelChair*>(object); chair && !chairL) {
    chairL = chair;
    target = chairLeft;
  } else if (chair && !chairR) {
    chairR = chair;
    target = chairRight;
  } else {
    return false;
  }
  object->MoveTo(target, nullptr, true);
  // Rewrites the tab at once, so it matches the slots after boarding as well as after a rebuild on
  // arrival.
  objToJSon();
  return true;
}

void IOLift::objToJSon() {
  // Built afresh each time and swapped in whole: an empty slot simply has no key, and a vehicle
  // that left disappears from the tab. With nothing aboard the node is an empty object.
  nlohmann::json objects = nlohmann::json::object();
  if (IOHospitalBed* bed = ioBed.Get()) objects["BedGuid"] = bed->TemplateGuid();
  if (IOWheelChair* left = chairL.Get()) objects["ChairLGuid"] = left->TemplateGuid();
  if (IOWheelChair* right = chairR.Get()) objects["ChairRGuid"] = right->TemplateGuid();
  ISystemTab::GetSystemTab(ISystemTab::PORTAL_TAB)->portalObj = std::move(objects);
}

// --- Leaving ---------------------------------------------------------------------------------------

bool IOLift::IsRider(const IEntity* entity) const {
  return std::any_of(childs.begin(), childs.end(), [&](const auto& rider) { return rider.Get() == entity; });
}

void IOLift::JoinSceneFrom(IEntity* place) {
  // The occupant hangs on the bed or seat inside the vehicle, not on the vehicle itself. Occupants
  // are collected first and joined afterwards, so those links are read before anyone is handed to
  // a tab.
  std::vector<PaletteObject*> inside;
  if (auto* bed = dynamic_cast<IOHospitalBed*>(place))
    if (IEBed* inner = bed->bed.Get())
      if (PaletteObject* sleeper = inner->GetCharacter()) inside.push_back(sleeper);
  if (auto* chair = dynamic_cast<IOWheelChair*>(place))
    if (IOChair* seat = chair->chair.Get())
      if (auto* sitter = dynamic_cast<PaletteObject*>(seat->child.Get())) inside.push_back(sitter);
  for (PaletteObject* character : inside) JoinScene(character);
}

void IOLift::OnChildRemoved(IEntity* child) {
  Portal::OnChildRemoved(child);
  // A null child would compare equal to an empty slot and to a dead rider reference, so it has to
  // stop here.
  if (!child) return;
  if (!IsRider(child)) {
    // Children that are neither riders nor in a slot, such as a rebuilt copy that found no room,
    // are ignored.
    const bool aboard = child == ioBed.Get() || child == chairL.Get() || child == chairR.Get();
    if (!aboard) return;
    JoinSceneFrom(child);
    if (child == ioBed.Get()) ioBed.Reset();
    if (child == chairL.Get()) chairL.Reset();
    if (child == chairR.Get()) chairR.Reset();
    objToJSon();
    return;
  }
  // While PortalOut is seating someone, leaving the lift's direct children only means moving to a
  // seat. Such a rider is taken off childs but does not join the scene yet; IUpdate sees to that
  // later.
  if (!isHandling) JoinScene(dynamic_cast<PaletteObject*>(child));
  std::erase_if(childs, [&](const auto& rider) { return !rider || rider.Get() == child; });
  // The slot tests matter during seating too: a lone arrival laid in the bed empties childs, yet
  // the occupied bed slot keeps the doors from closing.
  if (childs.empty() && isFromJSon && !ioBed && !chairL && !chairR) Close();
}

// --- Arrival ---------------------------------------------------------------------------------------

void IOLift::HandleObj(const std::string& guid, const nlohmann::json& node) {
  AssetLoader* loader = AssetLoader::Instance();
  IObject* templ = loader ? loader->LoadAssetByGUID<IObject>(guid) : nullptr;
  if (!templ) {
    GetWorld().GetLog().Warning(guid + " Not found \n JSON : " + node.dump());
    return;
  }
  engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner());
  auto* object = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!object) return;
  // System and parent are set before HandleObjects, whose target places are local to the lift.
  object->SetISystem(GetISystem());
  object->SetParent(this);
  object->SetLocalPosition({0, 0, 0});
  if (!HasRoomFor(object) || !HandleObjects(object)) {
    GetWorld().GetLog().Warning(guid + " has no place in " + Owner().Name() + "; skipped");
    // The copy holds no slot at this point, so destroying it leaves no reference to it in the
    // lift.
    object->SetISystem(nullptr);
    GetWorld().Destroy(copy);
    return;
  }
  object->FromJSON(nullptr);
}

void IOLift::objFromJSon(const nlohmann::json& node) {
  if (!node.is_object()) return;
  // The key only says what to rebuild; HandleObjects picks the slot. A node holding nothing but
  // ChairRGuid therefore brings that wheelchair out on the left.
  for (const char* key : {"BedGuid", "ChairLGuid", "ChairRGuid"}) {
    auto it = node.find(key);
    if (it == node.end()) continue;
    if (!it->is_string()) {
      GetWorld().GetLog().Warningf("{}: \"Objects\" key {} holds no GUID text; skipped", Owner().Name(), key);
      continue;
    }
    if (!it->get_ref<const std::string&>().empty()) HandleObj(it->get<std::string>(), node);
  }
}

void IOLift::PortalOut(PaletteObject* character, const nlohmann::json& sceneState) {
  if (!character) return;
  isFromJSon = true;
  childs.emplace_back(character);
  // The base class parks the rider inactive behind the lift and starts the arrival routine for the
  // first one. The lines after it undo the parking, so they have to follow the call.
  Portal::PortalOut(character, sceneState);
  GetWorld().GetLog().Info(character->Owner().Name());
  character->SetLocalPosition({0, standPoint.y, standPoint.z});
  character->Owner().SetActive(true);
  if (!sceneState.is_object()) return;
  auto state = sceneState.find("CharacterState");
  // Stays empty when the state or its name is missing or of another kind, and the rider then just
  // stands.
  std::string pose;
  if (state != sceneState.end() && state->is_object())
    if (auto name = state->find("name"); name != state->end() && name->is_string()) pose = name->get<std::string>();
  isHandling = true;
  if (pose == "Sit") {
    // Missing and occupied chairs are passed over, and the first free one is tried once. If the
    // character does not take it, it stays standing and is not listed as seated.
    for (IOWheelChair* chair : {chairL.Get(), chairR.Get()}) {
      IOChair* seat = chair ? chair->chair.Get() : nullptr;
      if (!seat || seat->ISChild()) continue;
      if (character->OnHandleInteractor(seat)) seated.emplace_back(character);
      break;
    }
  } else if (pose == "Sleep") {
    if (IOHospitalBed* bed = ioBed.Get())
      if (IEBed* inner = bed->bed.Get())
        if (character->OnHandleInteractor(inner)) seated.emplace_back(character);
  }
  isHandling = false;
}

// Replaces the base routine without calling it: the riders stay parented to the lift and join the
// scene one by one as they leave. One run serves all of them, so the character handed in is not
// needed.
engine::Routine IOLift::OnSceneLoad(engine::Ref<PaletteObject>) {
  MoveCameraHere();
  while (SceneLoading()) co_await engine::WaitNextFrame();
  co_await engine::WaitSeconds(0.5);
  // Two-legged characters and the cat pet name their poses differently.
  auto trigger = [](Core::Entities::IEntity* rider, const char* twoLegged, const char* cat) {
    // An empty bed or seat passes null, which the cast turns into null again, so nothing is
    // triggered.
    auto* rigged = dynamic_cast<Core::Entities::Character_2::RiggedCharacter*>(rider);
    engine::Animator* rig = rigged ? rigged->animator.Get() : nullptr;
    if (!rig) return;
    if (dynamic_cast<CharacterBehaviour*>(rider))
      rig->SetTrigger(twoLegged);
    else if (rigged->IsCatPet())
      rig->SetTrigger(cat);
  };
  if (IOHospitalBed* bed = ioBed.Get())
    if (IEBed* inner = bed->bed.Get())
      trigger(inner->GetCharacter(), inner->rightOriented ? "sleep-right" : "sleep-left", "Sleep");
  for (IOWheelChair* chair : {chairL.Get(), chairR.Get()}) {
    IOChair* seat = chair ? chair->chair.Get() : nullptr;
    if (seat) trigger(seat->child.Get(), "sit", "Sit");
  }
  co_await engine::WaitSeconds(0.5);
  // Opening comes last, a second after loading has ended, so no drop is accepted before the riders
  // have been given their poses.
  Open();
}

}  // namespace Core::Systems::TelePort
