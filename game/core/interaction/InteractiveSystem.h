#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/IdTable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/interaction/CreatorSystemHandler.h"
#include "game/core/interaction/FrameTable.h"
#include "game/core/interaction/GameSystemHandler.h"
#include "game/core/interaction/HubCamera.h"
#include "game/core/interaction/RoomStore.h"

namespace engine {
class Camera;
class Collider2D;
class ParticleSystem;
class Transform;
}
namespace Core::Entities {
class IEntity;
class IObject;
class IEMainGround;
class IOScrollingObject;
}

namespace Core::Systems {

class IComboSystem;
class IInputSystem;
class IMergeRules;
class SoundManager;
class TrashSystem;

// The hub of one interactive scene: the component on the scene's root under which every entity
// lives. It keeps the tables of registered entities and objects keyed by instance id, steps every
// object each frame, routes pointer events to its input, answers the back action and writes and
// reads the scene file (the scene id followed by ".json"). Its camera is driven and shaken by a
// HubCamera it owns, and the scene file is read and written by a RoomStore it owns; the camera and
// saving operations here forward to them.
class InteractiveSystem : public engine::Component,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler,
                          public engine::DragHandler {
 public:
  InteractiveSystem();
  ~InteractiveSystem() override;

  static constexpr float DRAG_Z_ORDER = -45;
  // How long leaving the scene waits for the objects let go on the way out to land.
  static constexpr double kDropSettleSeconds = 2;

  // Content fields (keys as named; each found or made on creation when the scene leaves it unset):
  engine::Ref<Core::Entities::IEMainGround> mainGround;  // takes every drop nobody else takes
  engine::Ref<Core::Entities::IOScrollingObject> scrollingListner;  // the scrolling camera object
  std::vector<float> multilevelCameraTracks;  // camera y of each vertical level; sorted on creation
  engine::Ref<SoundManager> Audio;  // the scene's sound player (under the camera's "AudioSystem")
  engine::Ref<IComboSystem> ComboSystem;  // the recipe table (child "ComboSystem")
  engine::Ref<IMergeRules> mergerSystem;  // the merge rules (child "mergerSystem")
  CreatorSystemHandler creator;  // the decorate-mode handler; its references are set in the scene
  GameSystemHandler gameplay;  // the play-mode handler; its references are set in the scene
  engine::Ref<engine::ParticleSystem> bubbleSpawner;  // optional: bubbles of objects moving under water
  bool IsUnderwaterScene = false;  // dragged objects and characters spawn bubbles
  float CharScale = 1;  // the scale palette characters take in this scene

  // Run-time state:
  std::optional<std::string> sceneId;  // "sceneId" of the configuration, trimmed; names the scene file
  // Lookup tables by instance id (the object table is walked in id order, the others only looked up).
  std::unordered_map<int, engine::Ref<Core::Entities::IEntity>> initializedEntities;
  std::map<int, engine::Ref<Core::Entities::IObject>> iObjects;
  engine::IdTable<engine::Ref<Core::Entities::IEntity>> iEntities;  // looked up for every drop candidate
  std::unordered_map<int, engine::Ref<Core::Entities::IObject>> touchColliders;
  engine::Ref<engine::Camera> Camera;  // the first camera below the hub, inactive ones included
  engine::Vec2 cameraSize;  // visible world size (width, height), measured once on creation
  engine::Vec3 cameraPosition;  // the camera's target local position
  engine::Ref<TrashSystem> Trash;
  bool IsInitialized = false;
  engine::Ref<Core::Entities::IObject> selectedIObject;  // accepted the latest press; cleared on release
  bool ignoreCamControlAndPopinterEvents = false;  // true while a shake runs: pointers and camera pause

  void VisitFields(engine::FieldVisitor& v) override;

  // Builds the tables and the scene's service objects before anything else of the hub runs.
  void OnCreate() override;
  // The scene loader runs these to their end after the scene has loaded and before it unloads.
  virtual engine::Routine OnSceneLoaded(nlohmann::json configuration);
  virtual engine::Routine OnSceneUnload();
  // The per-frame step.
  void OnFrame() override;
  // While enabled the hub takes the engine's world pointer events and the application's pause.
  void OnEnable() override;
  void OnDisable() override;

  // --- Registration ------------------------------------------------------------------------------
  void RegisterIEntity(Core::Entities::IEntity* entity);
  // Runs the entity's Init once per key and the mode's init at every call; false (logged) when an
  // initialisation failed.
  bool InitIEntity(Core::Entities::IEntity* entity, int key = -999);
  void UnRegisterIEntity(Core::Entities::IEntity* entity);
  void RegisterIObject(Core::Entities::IObject* object);
  void UnRegisterIObject(Core::Entities::IObject* object);
  virtual void RegisterTouchCollider(engine::Collider2D* collider, Core::Entities::IObject* object);
  void UnRegisterTouchCollider(engine::Collider2D* collider);
  Core::Entities::IEntity* GetIEntityByInstanceId(int id) const;

  // --- Pointer events ---------------------------------------------------------------------------
  // They arrive through the engine input's WorldPointerDown, WorldPointerDrag and WorldPointerUp,
  // subscribed in OnEnable: the presses no UI element took. The UI router would call these handler
  // overrides only for a UI graphic below the hub, and scenes put none there.
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  // Pausing the application releases every pointer that still holds an object.
  void OnApplicationPause(bool paused);

  // --- Saving --------------------------------------------------------------------------------------
  // {"items": [...], "cameraPosition": camera local x}.
  nlohmann::ordered_json ExportJSON();
  // Appends the records of the active objects directly under the parent: characters are skipped,
  // a children-serializer group is replaced by its own children, objects giving no record are skipped.
  static void SerializeChildren(engine::Transform& parent, nlohmann::ordered_json& array);
  // Writes the data as the scene file; a scene without a scene id writes nothing.
  void SaveAll(const nlohmann::ordered_json& data);
  // Rebuilds one saved object from its template GUID, or gives none (logged).
  Core::Entities::IObject* GenerateIObject(const nlohmann::json& record);

  // --- Other operations ----------------------------------------------------------------------------
  virtual bool OnBackButton();
  void ToggleSystemHandler();
  // The mode switch button sends "ToggleSystemHandler".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  // Shakes the camera for about duration - 0.25 s; ignored while a shake runs.
  void EarthQuake(float duration, float magnitude);
  void StartPanning();
  engine::Vec3 UpdateCamera(engine::Vec3 position);
  void SpawnBubble(engine::Vec3 position);
  bool IsInsideCamera(engine::Vec3 position) const;
  // The parent, then all its descendants depth-first, each before its children.
  static std::vector<engine::Transform*> GetChildTransforms(engine::Transform& parent);

  // --- Properties ----------------------------------------------------------------------------------
  IInputSystem* iInputSystem() const { return inputSystem_.get(); }
  engine::Vec2 CameraPosition() const { return {cameraPosition.x, cameraPosition.y}; }
  Core::Entities::IOScrollingObject* ScrollingListner() const;
  Core::Systems::ISystemHandler* ISystemHandler() const { return systemHandler_; }
  bool IsPlayMode() const { return systemHandler_ && systemHandler_ == &gameplay; }
  bool IsCreateMode() const { return systemHandler_ && systemHandler_ == &creator; }
  const nlohmann::json& _configData() const { return *configData_; }
  Core::Entities::IObject* SelectedIObject() const;
  bool IsShaking() const { return cameraDrive_.IsShaking(); }

  // Run-wide values shared by every hub of the current world.
  static std::vector<std::string>& RecentCharacters();
  static engine::Event<>& Click();
  static engine::Event<>& Dump();

  // The scene file's name for a scene id.
  static std::string SceneFileName(const std::string& id) { return id + ".json"; }

 protected:
  engine::Routine LoadAll(nlohmann::json configuration);
  engine::Routine FetchAll();
  engine::Routine StartIObjects();
  engine::Routine InitializeCameraPosition();
  engine::Routine SetIsystemAsNull();
  // Every finger still on an object lets go, so that the object runs its drop and is saved where it
  // lands rather than under the finger at the drag depth.
  engine::Routine DropHeldObjects();
  // For hubs that load their scene their own way: their input system, their configuration (and the
  // scene id read from it) and their mode.
  void SetInputSystem(std::unique_ptr<IInputSystem> input);
  void SetConfiguration(const nlohmann::json& configuration);
  void SetSystemHandler(Core::Systems::ISystemHandler* handler) { systemHandler_ = handler; }

 private:
  void SortOnInitialize();
  void Init();
  void SetUpServices();
  engine::Routine ToggleRoutine();
  std::vector<Core::Entities::IObject*> SortedObjects() const;

  std::unique_ptr<IInputSystem> inputSystem_;
  std::unique_ptr<nlohmann::json> configData_;
  Core::Systems::ISystemHandler* systemHandler_ = nullptr;
  HubCamera cameraDrive_{*this};
  RoomStore room_{*this};
  engine::RoutineHandle toggle_;
  FrameTable frameObjects_;
  bool frameObjectsStale_ = true;
  bool inFramePass_ = false;  // the pass walks frameObjects_: it must not grow under it
};

}  // namespace Core::Systems
