/*
 * Ties one scene together: creation finds or makes the services, and entities and objects then
 * register into tables keyed by instance id. Loading picks the mode from the configuration, hands
 * the hub to the entities, releases the objects and reads the saved room; unloading lets held
 * objects land before it exports and saves. The mode pointer systemHandler_ may be null and is
 * shared by entity initialisation, the camera drive, loading and saving. Passes that call into
 * entities or objects mostly walk a list of refs, so the tables may change under them.
 */
#include "game/core/interaction/InteractiveSystem.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/json/JsonUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/IComboSystem.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/IMergeRules.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractionStatics.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/interaction/TrashSystem.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/util/TransformExtension.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/plugin/LovingTheGame.h"
#include "game/services/plugin/PluginManager.h"

namespace Core::Systems {

using Core::Entities::IEntity;
using Core::Entities::IObject;
using Library::Extensions::TransformExtension;

// The configuration starts as an empty object, so _configData() can be dereferenced before any
// scene has loaded.
InteractiveSystem::InteractiveSystem() : configData_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}

// Defined here because the unique pointers need the complete types of the input and the JSON
// value, which the header only forward declares.
InteractiveSystem::~InteractiveSystem() = default;

// The tables, the scene id and the current mode are left out, since they are built while the scene
// runs.
void InteractiveSystem::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, mainGround);
  ENGINE_FIELD(v, scrollingListner);
  ENGINE_FIELD(v, multilevelCameraTracks);
  ENGINE_FIELD(v, Audio);
  ENGINE_FIELD(v, ComboSystem);
  ENGINE_FIELD(v, mergerSystem);
  ENGINE_FIELD(v, creator);
  ENGINE_FIELD(v, gameplay);
  ENGINE_FIELD(v, bubbleSpawner);
  ENGINE_FIELD(v, IsUnderwaterScene);
  ENGINE_FIELD(v, CharScale);
}

// --- Creation -------------------------------------------------------------------------------------

void InteractiveSystem::OnCreate() {
  // Stays hidden until OnSceneLoaded, which shows it again only for a configuration with an
  // "export" key.
  if (engine::SceneObject* scene = Owner().FindChild("Scene")) scene->SetActive(false);
  IsInitialized = false;
  cameraDrive_.Measure();
  SetUpServices();
  if (!mainGround) {
    // The first active ground wins. A ground set in the scene is kept without this check, even
    // when inactive.
    for (auto* ground : Owner().GetComponentsInChildren<Core::Entities::IEMainGround>())
      if (ground->IsActiveAndEnabled()) {
        mainGround = ground;
        break;
      }
  }
  // Needs mainGround, so it follows the search above; with no ground found it leaves every depth
  // as it is.
  SortOnInitialize();
  Init();
}

// A service set in the scene is kept and only an empty one is searched for. Init runs on either
// kind, and a service that is not found is left out, so users of these refs must expect null.
void InteractiveSystem::SetUpServices() {
  if (!Audio) {
    // Without a camera the search for the sound player starts at the hub itself.
    engine::Transform& host = Camera ? Camera->transform() : transform();
    SoundManager* sound = nullptr;
    if (TransformExtension::FetchComponentInChild(host, "AudioSystem", sound) && sound)
      sound->transform().SetLocalPosition({0, 0, -50});
    Audio = sound;
  }
  if (Audio) Audio->Init();

  if (!ComboSystem) {
    IComboSystem* combos = nullptr;
    TransformExtension::FetchComponentInChild(transform(), "ComboSystem", combos);
    ComboSystem = combos;
  }
  if (ComboSystem) ComboSystem->Init();

  if (!mergerSystem) {
    IMergeRules* merger = nullptr;
    TransformExtension::FetchComponentInChild(transform(), "mergerSystem", merger, "MergerSystem");
    mergerSystem = merger;
  }
  if (mergerSystem) mergerSystem->Init();
}

void InteractiveSystem::SortOnInitialize() {
  Core::Entities::IEMainGround* ground = mainGround.Get();
  if (!ground) return;
  // The ground is asked for depths below, long before FetchAll hands the hub to the entities at
  // scene load, so it is set up here.
  ground->SetISystem();
  // Parents come before their children in this list, so a tagged child below a tagged parent gets
  // its own depth last and is not shifted by a later move of the parent.
  for (engine::Transform* t : GetChildTransforms(transform())) {
    if (!t->Owner().CompareTag("SortOnInitialize")) continue;
    engine::Vec3 p = t->Position();
    // The depth follows the lower edge: the box collider's if there is one, else the sprite's,
    // else the position itself. An object at y 2 whose collider reaches down to 1.2 is sorted by
    // 1.2.
    float bottom = p.y;
    if (auto* box = t->Owner().GetComponent<engine::BoxCollider2D>()) bottom = box->Bounds().min.y;
    else if (auto* sprite = t->Owner().GetComponent<engine::SpriteRenderer>()) bottom = sprite->GetBounds().Min().y;
    t->SetPosition({p.x, p.y, ground->GetZOrder(bottom)});
  }
}

void InteractiveSystem::Init() {
  // A scrolling object set in the scene is used as it is. One made here gets its collider before
  // the scroll component, so the collider is already there when Init runs.
  if (!scrollingListner) {
    engine::SceneObject* object = GetWorld().CreateObject("ScrollingObject", &Owner());
    object->transform().SetLocalPosition({0, 0, 100});
    object->AddComponent<engine::BoxCollider2D>();
    auto* scroll = object->AddComponent<Core::Entities::IOScrollingObject>();
    scrollingListner = scroll;
    scroll->SetISystem();
    scroll->Init();
  }
  engine::SceneObject* trash = GetWorld().CreateObject("Trash", &Owner());
  Trash = trash->AddComponent<TrashSystem>();
  Trash->Init();
  // Covers the objects registered by the time it runs; OnSceneLoaded makes another pass once the
  // entities have been given the hub.
  StartRoutine(StartIObjects());
  // Until this exists the pointer methods return at once, so no press reaches a hub that is half
  // built.
  inputSystem_ = std::make_unique<IInputSystem>(*this);
  IsInitialized = true;
  // The rate prompt waits for a calm moment in the scene being played.
  if (auto* plugin = QuilletPlugin::Core::PluginManager::Instance())
    if (auto* prompt = plugin->LovingTheGame()) prompt->interactiveSystem = this;
}

void InteractiveSystem::OnEnable() {
  // Each subscription is filed under this hub as its owner, which lets OnDisable remove them
  // without keeping handles. A new subscription here needs its counterpart there.
  engine::Input& input = GetWorld().System<engine::Input>();
  input.WorldPointerDown.Add(this, [this](const engine::PointerEvent& e) { OnPointerDown(e); });
  input.WorldPointerDrag.Add(this, [this](const engine::PointerEvent& e) { OnDrag(e); });
  input.WorldPointerUp.Add(this, [this](const engine::PointerEvent& e) { OnPointerUp(e); });
  GetWorld().ApplicationPauseChanged.Add(this, [this](bool paused) { OnApplicationPause(paused); });
}

void InteractiveSystem::OnDisable() {
  // The lookup may give null, unlike the one in OnEnable, so the hub can be disabled when there is
  // no input system.
  if (engine::Input* input = GetWorld().FindSystem<engine::Input>()) {
    input->WorldPointerDown.RemoveOwner(this);
    input->WorldPointerDrag.RemoveOwner(this);
    input->WorldPointerUp.RemoveOwner(this);
  }
  GetWorld().ApplicationPauseChanged.RemoveOwner(this);
  // A shake cut short (the hub went inactive) must not leave the camera zoomed or input blocked.
  if (cameraDrive_.IsShaking()) cameraDrive_.EndShake();
}

// --- Registration ---------------------------------------------------------------------------------

void InteractiveSystem::RegisterIEntity(IEntity* entity) {
  if (!entity) return;
  int key = entity->GetInstanceID();
  // The key comes from the main collider, so an entity without one could not be told apart from
  // others like it.
  if (key == IEntity::EMPTY) {
    GetWorld().GetLog().Infof("{} has no main collider and is not registered", entity->Owner().Name());
    return;
  }
  // The first live entity keeps its key and a second one with the same key is ignored. An entry
  // whose entity was destroyed reads as empty and is taken over.
  if (const auto* known = iEntities.Find(key); known && *known) return;
  InitIEntity(entity, key);
  // Stored after the initialisation, so the entity cannot be looked up by id during its own Init
  // but can be in OnRegistered. The entry is made whatever InitIEntity returned.
  iEntities[key] = entity;
  entity->OnRegistered();
}

bool InteractiveSystem::InitIEntity(IEntity* entity, int key) {
  if (!entity) return false;
  if (key == IEntity::EMPTY) key = entity->GetInstanceID();
  try {
    // An empty ref under the key counts as not initialised, so a new entity that takes the key of
    // a destroyed one still gets its Init.
    if (auto it = initializedEntities.find(key); it == initializedEntities.end() || !it->second) {
      entity->Init();
      // Recorded only after Init has returned: an Init that throws is tried again at the next
      // call. If the mode's step below throws instead, Init still counts as done and is not
      // repeated.
      initializedEntities[key] = entity;
    }
    // Without a mode only Init runs. A later mode switch calls the next handler directly for the
    // entities and does not come through here.
    if (systemHandler_) systemHandler_->InitIEntity(entity);
  } catch (const std::exception& e) {
    // One failing entity is logged and the caller goes on with the others. Only exceptions derived
    // from std::exception are caught.
    GetWorld().GetLog().Error("!!!!!!!!!!!!!!!!!!!! Handled Exception !!!!!!!!!!!!!!!!!!!!!!!!!!" + entity->Owner().Name());
    GetWorld().GetLog().Error(e.what());
    return false;
  }
  return true;
}

void InteractiveSystem::UnRegisterIEntity(IEntity* entity) {
  if (!entity) return;
  const int key = entity->GetInstanceID();
  const auto* known = iEntities.Find(key);
  // An entity that lost its key to another one must not remove the other's entry. The record in
  // initializedEntities stays, so an entity that registers again is not given a second Init.
  if (!known || known->Get() != entity) return;
  iEntities.Erase(key);
  entity->OnUnRegistered();
}

void InteractiveSystem::RegisterIObject(IObject* object) {
  if (!object) return;
  int key = object->GetTouchableInstanceID();
  if (auto it = iObjects.find(key); it == iObjects.end() || !it->second) {
    // With keys 3, 7 and 12 in the table, key 15 is appended to the frame table, while key 9 falls
    // in between and asks for a rebuild. Taking over a destroyed object's key asks for one too,
    // because the old slot is still in the frame table.
    bool replaced = it != iObjects.end();
    // For a new key the iterator is end(), a hint that makes inserting the largest key cheap.
    it = iObjects.insert_or_assign(it, key, object);
    // Objects are mostly made one after another, with ever larger keys: the frame table takes the
    // newest at its end, in the table's order, instead of being copied again for each.
    if (!frameObjectsStale_ && !replaced && !inFramePass_ && std::next(it) == iObjects.end())
      frameObjects_.Add(object);
    else
      frameObjectsStale_ = true;
  }
}

void InteractiveSystem::UnRegisterIObject(IObject* object) {
  if (!object) return;
  auto it = iObjects.find(object->GetTouchableInstanceID());
  if (it != iObjects.end() && it->second.Get() == object) {
    iObjects.erase(it);
    // The slot stays in the frame table until the rebuild at the start of the next pass.
    frameObjectsStale_ = true;
  }
}

void InteractiveSystem::RegisterTouchCollider(engine::Collider2D* collider, IObject* object) {
  if (!collider || !object) return;
  // A collider keeps its first live owner; another object can claim it only after that owner is
  // destroyed or the collider is unregistered.
  if (auto it = touchColliders.find(collider->InstanceId()); it == touchColliders.end() || !it->second)
    touchColliders[collider->InstanceId()] = object;
}

void InteractiveSystem::UnRegisterTouchCollider(engine::Collider2D* collider) {
  // Unlike the entity and object tables, the entry goes whoever owns it, so no owner is passed.
  if (collider) touchColliders.erase(collider->InstanceId());
}

IEntity* InteractiveSystem::GetIEntityByInstanceId(int id) const {
  // The result is null both for an id that was never registered and for an entity destroyed
  // without unregistering.
  const auto* known = iEntities.Find(id);
  return known ? known->Get() : nullptr;
}

// --- Frame ----------------------------------------------------------------------------------------

void InteractiveSystem::OnFrame() {
  // The pass runs over a copy of the table, so that objects registering or leaving during it do not
  // disturb it; the copy is made again only after the table changed. Entries of objects destroyed
  // without unregistering read as empty and are dropped from the table. The copy is a flat array
  // whose slots empty themselves when their object goes (see FrameTable), so the pass touches no
  // life token, objects keeping the base step are called without the virtual call, and idle ones
  // sleep until a pointer or an entity takes them.
  if (frameObjectsStale_) {
    frameObjects_.Clear();
    for (auto it = iObjects.begin(); it != iObjects.end();) {
      IObject* object = it->second.Get();
      if (!object) {
        // Erasing gives the next entry, so the loop steps forward itself only past objects it
        // keeps.
        it = iObjects.erase(it);
        continue;
      }
      frameObjects_.Add(object);
      ++it;
    }
    frameObjectsStale_ = false;
  }
  // Emptied slots are only noted during the walk; the rebuild waits for the next frame, when
  // nothing is walking the table.
  bool lost = false;
  // An object registered from inside a step is not appended while this is set. It marks the table
  // stale and gets its first step in the next frame.
  inFramePass_ = true;
  // An emptied slot asks for a rebuild, an object with its own step gets the virtual IUpdate, and
  // one on the base step is put to sleep as soon as BaseStep returns false.
  frameObjects_.ForEachAwake([this, &lost](size_t i) {
    const FrameTable::Slot& slot = frameObjects_[i];
    if (!slot.object)
      lost = true;
    else if (!slot.baseStep)
      slot.object->IUpdate();
    else if (!slot.object->BaseStep())
      frameObjects_.Sleep(i);
  });
  inFramePass_ = false;
  if (lost) frameObjectsStale_ = true;
  // While the camera shakes, neither the scroll logic nor the mode moves it.
  if (!ignoreCamControlAndPopinterEvents) cameraDrive_.Drive(systemHandler_);
}

engine::Vec3 InteractiveSystem::UpdateCamera(engine::Vec3 position) { return cameraDrive_.UpdateCamera(position); }

// --- Pointer events -------------------------------------------------------------------------------

void InteractiveSystem::OnPointerDown(const engine::PointerEvent& event) {
  if (ignoreCamControlAndPopinterEvents || !inputSystem_) return;
  // A press that yields no object leaves the earlier selection as it was.
  if (IObject* owner = inputSystem_->OnPointerDown(event)) selectedIObject = owner;
}

void InteractiveSystem::OnDrag(const engine::PointerEvent& event) {
  if (ignoreCamControlAndPopinterEvents || !inputSystem_) return;
  inputSystem_->OnDrag(event);
}

void InteractiveSystem::OnPointerUp(const engine::PointerEvent& event) {
  if (ignoreCamControlAndPopinterEvents || !inputSystem_) return;
  inputSystem_->OnPointerUp(event);
  // Cleared after the input has handled the release, so code run by the drop can still read
  // SelectedIObject().
  selectedIObject.Reset();
}

void InteractiveSystem::OnApplicationPause(bool paused) {
  // Applies even while a shake blocks the other pointer events. Resuming needs nothing, as the
  // pointers are already free.
  if (paused && inputSystem_) inputSystem_->ReleaseAllPointers();
}

// --- Scene life -----------------------------------------------------------------------------------

namespace {

// A missing or null id gives no value, which later means that no room is loaded. A number is
// accepted and becomes its text, so 7 gives "7". Text made only of blanks gives an empty id, which
// still counts as present.
std::optional<std::string> ReadSceneId(const nlohmann::json& configuration) {
  if (!configuration.is_object() || !configuration.contains("sceneId")) return std::nullopt;
  const nlohmann::json& id = configuration["sceneId"];
  if (id.is_null()) return std::nullopt;
  std::string text = id.is_string() ? id.get<std::string>() : id.dump();
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  size_t last = text.find_last_not_of(" \t\r\n");
  // For " 42 " the first kept character is at 1 and the last at 2, so two characters are taken:
  // "42".
  return text.substr(first, last - first + 1);
}

// A missing key reads as false, so a configuration naming neither mode leaves the hub without a
// handler.
bool IsTrue(const nlohmann::json& configuration, const char* key) {
  return engine::GetBool(configuration, key, false);
}

}  // namespace

// The configuration is taken by value because a coroutine keeps only the reference of a reference
// parameter, which could dangle after the first wait.
engine::Routine InteractiveSystem::OnSceneLoaded(nlohmann::json configuration) {
  GetWorld().GetLog().Info("Scene Loaded ");
  *configData_ = configuration.is_object() ? configuration : nlohmann::json::object();
  sceneId = ReadSceneId(*configData_);
  // The presence of the key is enough; its value is not looked at.
  if (configData_->contains("export"))
    if (engine::SceneObject* scene = Owner().FindChild("Scene")) scene->SetActive(true);
  // Both handlers get the hub whatever the mode, because unloading and a mode switch use the one
  // that is not current as well.
  gameplay.iSystem = this;
  creator.iSystem = this;
  // Create mode wins when both flags are true.
  if (IsTrue(*configData_, "createMode")) systemHandler_ = &creator;
  else if (IsTrue(*configData_, "playMode")) systemHandler_ = &gameplay;
  else systemHandler_ = nullptr;
  // Started and not awaited, so loading goes on while the camera is being placed.
  StartRoutine(InitializeCameraPosition());
  // The entities know the hub before their objects are released, and the mode is entered only
  // after the saved room has been read.
  co_await FetchAll();
  co_await StartIObjects();
  // Without a scene id neither the room nor the handlers' OnSceneLoaded runs, but the mode is
  // still entered below.
  if (sceneId) co_await LoadAll(*configData_);
  if (systemHandler_) co_await systemHandler_->OnEnter(nullptr);
  // Stamped last, so the play time sent on unload leaves out the loading.
  InteractionStatics::Of(GetWorld()).gameStartTime = GetWorld().LocalClock().Now();
}

// The hub takes ownership and the previous input is destroyed, so a pointer obtained earlier from
// iInputSystem() must not be used after this call.
void InteractiveSystem::SetInputSystem(std::unique_ptr<IInputSystem> input) { inputSystem_ = std::move(input); }

// Anything but a JSON object is stored as an empty one, so key lookups stay valid. The scene id is
// read again to match, while the mode is left alone.
void InteractiveSystem::SetConfiguration(const nlohmann::json& configuration) {
  *configData_ = configuration.is_object() ? configuration : nlohmann::json::object();
  sceneId = ReadSceneId(*configData_);
}

engine::Routine InteractiveSystem::InitializeCameraPosition() { return room_.InitializeCameraPosition(); }

engine::Routine InteractiveSystem::FetchAll() {
  // Refs are gathered before the first call, so an entity destroyed by another's SetISystem is
  // skipped instead of being reached through a dead pointer.
  std::vector<engine::Ref<IEntity>> entities;
  for (IEntity* e : Owner().GetComponentsInChildren<IEntity>()) entities.emplace_back(e);
  for (auto& e : entities)
    if (IEntity* entity = e.Get()) entity->SetISystem(this);
  co_return;
}

// The table is walked in id order and the sort is stable, so objects that compare equal stay in id
// order. The pointers are raw: a caller that may destroy objects has to wrap them, as
// StartIObjects does.
std::vector<IObject*> InteractiveSystem::SortedObjects() const {
  std::vector<IObject*> objects;
  for (const auto& [key, ref] : iObjects)
    if (IObject* o = ref.Get()) objects.push_back(o);
  std::stable_sort(objects.begin(), objects.end(), [](IObject* a, IObject* b) { return a->CompareTo(*b) < 0; });
  return objects;
}

engine::Routine InteractiveSystem::StartIObjects() {
  std::vector<engine::Ref<IObject>> objects;
  for (IObject* o : SortedObjects()) objects.emplace_back(o);
  // An object that disappears during the pass is skipped, and one registered during it is not
  // visited.
  for (auto& o : objects)
    if (IObject* object = o.Get()) object->OnReleased();
  co_return;
}

engine::Routine InteractiveSystem::LoadAll(nlohmann::json configuration) {
  // Shared ownership keeps the data alive for the loading routine as well as for this one across
  // the wait.
  auto data = std::make_shared<nlohmann::json>();
  co_await room_.Load(data);
  // Without a mode the room is still loaded, but no handler is told about it.
  if (systemHandler_) {
    // The play-mode handler reads no scene data: it is spared a copy of the whole file.
    co_await gameplay.OnSceneLoaded(configuration, nlohmann::json());
    // This is the last use of the data, so it is moved and not copied. The play-mode handler has
    // been loaded first in both modes.
    if (systemHandler_ == &creator) co_await creator.OnSceneLoaded(configuration, std::move(*data));
  }
}

IObject* InteractiveSystem::GenerateIObject(const nlohmann::json& record) { return room_.GenerateIObject(record); }

engine::Routine InteractiveSystem::OnSceneUnload() {
  GetWorld().GetLog().Info("Scene OnSceneUnload");
  co_await DropHeldObjects();
  // Runs before the mode check, so the camera position is remembered even for a scene that saves
  // nothing.
  if (Core::Entities::IOScrollingObject* scroll = ScrollingListner()) scroll->SaveCameraPosition(*configData_);
  if (systemHandler_) {
    // The export passes through both handlers, play mode first, and each may change it; it must be
    // written only after the second has finished. The pointer stays valid because both are awaited
    // here.
    nlohmann::ordered_json data = ExportJSON();
    co_await gameplay.OnSceneUnload(&data);
    co_await creator.OnSceneUnload(&data);
    SaveAll(data);
  }
  auto started = InteractionStatics::Of(GetWorld()).gameStartTime;
  // Minutes with their fraction: 90 seconds give 1.5.
  double minutes = std::chrono::duration<double, std::ratio<60>>(GetWorld().LocalClock().Now() - started).count();
  std::string world = FW_JSONHelper::IslandName(FW_JSONHelper::GetWorldName(nlohmann::ordered_json(*configData_)));
  // An island name "Reef" and a scene id "12" are sent as "Reef_12".
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Scene_Closed")
      .Add("scene_id", world + "_" + engine::GetString(*configData_, "sceneId", ""))
      .Add("Time_Played_in_mins", minutes)
      .Send();
}

engine::Routine InteractiveSystem::DropHeldObjects() {
  if (!inputSystem_) co_return;
  std::vector<engine::Ref<IObject>> held;
  // The held objects are collected before the release, since afterwards the pointers no longer
  // lead to them.
  for (int pointer = 0; pointer < IInputSystem::kPointerSlots; ++pointer)
    if (IObject* object = inputSystem_->GetPointerEventListener(pointer)) held.emplace_back(object);
  inputSystem_->ReleaseAllPointers();
  // The drop may still be moving an object (a fall, a slide back into the room): it is saved where it
  // lands, not on its way there. Unscaled time, since a scene may be left with the time scale at 0.
  engine::World& world = GetWorld();
  // Bounds the wait: let go at unscaled time 30, the objects have until 32, and unloading then
  // goes on even if one is still moving.
  const double deadline = world.UnscaledTime() + kDropSettleSeconds;
  // A destroyed object counts as landed. If nothing is moving at the first check, not a single
  // frame is waited.
  auto moving = [&held, &world] {
    return std::any_of(held.begin(), held.end(), [&world](const engine::Ref<IObject>& o) {
      return o && world.Routines().IsRunning(o->MoveRoutine());
    });
  };
  while (moving() && world.UnscaledTime() < deadline) co_await engine::WaitNextFrame();
}

// Takes back what FetchAll gave, for the entities found below the hub at the time of the call. The
// registration tables are not touched.
engine::Routine InteractiveSystem::SetIsystemAsNull() {
  std::vector<engine::Ref<IEntity>> entities;
  for (IEntity* e : Owner().GetComponentsInChildren<IEntity>()) entities.emplace_back(e);
  for (auto& e : entities)
    if (IEntity* entity = e.Get()) entity->SetISystem(nullptr);
  co_return;
}

// --- Saving ---------------------------------------------------------------------------------------

nlohmann::ordered_json InteractiveSystem::ExportJSON() { return room_.Export(); }

void InteractiveSystem::SerializeChildren(engine::Transform& parent, nlohmann::ordered_json& array) {
  RoomStore::SerializeChildren(parent, array);
}

void InteractiveSystem::SaveAll(const nlohmann::ordered_json& data) { room_.Save(data); }

// --- Back, modes, camera --------------------------------------------------------------------------

bool InteractiveSystem::OnBackButton() {
  // Copied first, since an object answering the back action may unregister and change the table.
  // They are asked in id order, and the first to return true ends the search.
  std::vector<engine::Ref<IObject>> objects;
  for (const auto& [key, ref] : iObjects)
    if (ref) objects.push_back(ref);
  for (auto& o : objects)
    if (IObject* object = o.Get(); object && object->OnBackButton()) return true;
  // Asked only after every object has declined, and by its own active state, not by the current
  // mode.
  if (creator.IsActive()) return creator.OnBack();
  return false;
}

void InteractiveSystem::ToggleSystemHandler() {
  // Only one switch runs at a time. A new request stops the running one and starts from
  // systemHandler_, which changes only once a switch has run through.
  if (toggle_) StopRoutine(toggle_);
  toggle_ = StartRoutine(ToggleRoutine());
}

bool InteractiveSystem::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  // Other messages go on to the base class, whose answer is returned.
  if (name != "ToggleSystemHandler") return engine::Component::OnMessage(name, arg);
  ToggleSystemHandler();
  return true;
}

// Until SwitchTo has finished, systemHandler_ still names the old mode, so IsPlayMode(),
// IsCreateMode() and newly registered entities go by it during the exit and the entry. With no
// mode set, nothing is switched.
engine::Routine InteractiveSystem::ToggleRoutine() {
  if (systemHandler_ == &gameplay) {
    // Set before the wait, so the button changes while the switch is still under way.
    if (engine::Animator* button = creator.animator.Get()) button->SetBool(CreatorSystemHandler::IsCreator, true);
    co_await gameplay.SwitchTo(&creator);
    systemHandler_ = &creator;
  } else if (systemHandler_ == &creator) {
    if (engine::Animator* button = creator.animator.Get()) button->SetBool(CreatorSystemHandler::IsCreator, false);
    co_await creator.SwitchTo(&gameplay);
    systemHandler_ = &gameplay;
  }
  toggle_ = {};
}

void InteractiveSystem::EarthQuake(float duration, float magnitude) { cameraDrive_.EarthQuake(duration, magnitude); }

void InteractiveSystem::StartPanning() { cameraDrive_.StartPanning(); }

void InteractiveSystem::SpawnBubble(engine::Vec3 position) {
  // A scene without a spawner ignores the call. IsUnderwaterScene is not checked here, so that
  // decision is the caller's.
  if (engine::ParticleSystem* bubbles = bubbleSpawner.Get()) {
    engine::ParticleEmitParams params;
    params.position = position;
    bubbles->Emit(params, 1);
  }
}

bool InteractiveSystem::IsInsideCamera(engine::Vec3 position) const { return cameraDrive_.IsInsideCamera(position); }

// A root A with children B and D, where B has a child C, gives A, B, C, D. SortOnInitialize relies
// on parents coming first.
std::vector<engine::Transform*> InteractiveSystem::GetChildTransforms(engine::Transform& parent) {
  std::vector<engine::Transform*> out{&parent};
  for (const auto& child : parent.Owner().Children()) {
    std::vector<engine::Transform*> below = GetChildTransforms(child->transform());
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

Core::Entities::IOScrollingObject* InteractiveSystem::ScrollingListner() const { return scrollingListner.Get(); }

// Null when nothing is selected and also once the selected object has been destroyed.
IObject* InteractiveSystem::SelectedIObject() const { return selectedIObject.Get(); }

// Without a current world the callers share one static list, so the reference is valid, but what
// is put there does not reach any world. Otherwise the list belongs to the world and must not be
// kept beyond it.
std::vector<std::string>& InteractiveSystem::RecentCharacters() {
  static std::vector<std::string> none;
  engine::World* world = engine::World::Current();
  if (!world) return none;
  return InteractionStatics::Of(*world).RecentCharacters;
}

// A handler added while there is no world lands on the static event and does not hear the Click of
// a world created later.
engine::Event<>& InteractiveSystem::Click() {
  static engine::Event<> none;
  engine::World* world = engine::World::Current();
  return world ? InteractionStatics::Of(*world).Click : none;
}

// The same fallback as for Click, with its own static event, so the two never mix.
engine::Event<>& InteractiveSystem::Dump() {
  static engine::Event<> none;
  engine::World* world = engine::World::Current();
  return world ? InteractionStatics::Of(*world).Dump : none;
}

}  // namespace Core::Systems

// The registered name is a string of its own, so renaming the C++ class does not have to change
// it.
ENGINE_REGISTER_TYPE(Core::Systems::InteractiveSystem, "InteractiveSystem");
