#pragma once

#include <memory>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class BoxCollider2D;
class Camera;
class SceneObject;
class Transform;
}
namespace Core::Systems {
class InteractiveSystem;
}

namespace Core::Systems::Palette {

// One category of the create way's strip.
struct Object_Category {
  // Content fields (keys as named):
  std::vector<engine::Ref<Core::Entities::IObject>> templates;  // the category's object templates; default none

  void VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, templates); }
};

// The camera-docked strip of ready-made objects. In the play way it holds one live instance of each
// template and pulling an item out gives the player that very instance, which joins the room and is
// saved with it; in the create way it shows one category at a time and an item stays in the strip
// when the pointer is handed to it. Objects dropped on the shown strip go back into it.
// It lives until the process ends: it leaves its room's tree for the scenes that survive loading and
// follows the hub camera of the scene it serves. The first palette made is the one kept; a later one
// (the same room opened again) hands its scene to it and removes itself.
class IEPalette : public Core::Entities::IObject {
 public:
  static constexpr float DRAG_THRESHOLD = 0.5f;  // finger rise that hands the pointer to an item
  static constexpr float SLIDE_SPEED = 15;       // units per second of every slide
  static constexpr float FLING = 5;              // scroll target gain of the last finger step on release

  static IEPalette* Instance();

  // Content fields (keys as named):
  std::vector<engine::Ref<Core::Entities::IObject>> templates;  // the play way's items; default none
  engine::Ref<engine::SceneObject> contents;  // the scrolling row, items are its children; default child "Contents"
  std::vector<Object_Category> allObj;      // the create way's categories, the first shown at start; default none
  bool isShowing = false;                   // shown at start; default false
  float offsetBetweenObjects = 3;           // play way's slot width, create way's gap, world units; default 3
  float verticalAlignment = 0;              // play way's rest line of item bottoms, row units; default 0
  float contentHideOffset = -7.5f;          // the row's local y while hidden; default -7.5
  engine::Vec2 showPosition{0, 0};          // offset from the camera while shown; default (0, 0)
  engine::Vec2 hidePosition{0, -10};        // offset from the camera while hidden; default (0, -10)
  float showCameraOffset = 0;               // camera raise while shown, world units; default 0
  bool IsCreateMode = false;                // create way instead of play way; default false

  // Run-time state:
  std::vector<engine::Ref<Core::Entities::IObject>> list;  // the items in the strip, left to right
  int dragPointerId = EMPTY;
  engine::Vec2 dragStart;  // the press point
  engine::Ref<Core::Entities::IObject> dragObject;  // the item under the press
  float contentShowOffset = 0;  // the row's local y while shown, taken at set-up
  std::shared_ptr<Library::LerpFunction> direct, bounceBack;
  bool isInitialized = false;
  engine::Ref<engine::SceneObject> toggleButton;  // the child canvas with the buttons
  engine::Vec3 targetPosition, newContentPosition;  // the row's scroll target and its local position
  float leftLimit = 0, rightLimit = 0, leftLimitSoft = 0, rightLimitSoft = 0;
  float lastTouchX = 0, currentTouchX = 0;
  engine::Vec2 camOffset;  // the camera offset; its y slides
  engine::Ref<engine::BoxCollider2D> dragCollider;  // the strip's background, child "Background"
  engine::Vec3 dockPosition;  // where the palette stands relative to the hub camera; its x and y slide
  engine::Vec3 dragOffset;    // the row's world position less the press point

  void VisitFields(engine::FieldVisitor& v) override;
  // The first palette becomes the kept one; a later one gives its scene to that and goes.
  void OnCreate() override;
  void OnDestroy() override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // Out of sight while it serves no scene (its scene is gone and no other took it yet).
  void OnFrame() override;
  // Docks under the camera and scrolls the row.
  void IUpdate() override;
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Content buttons send "TogglePalette" and "PalBtn" (the category index as a number).
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void TogglePalette(bool lerp);
  // Replaces the strip with the category's templates; an index outside allObj changes nothing (logged).
  void PalBtn(int index);
  // Serves the scene of that system from now on: shown again, docked under its camera.
  void SwitchISystem(Core::Systems::InteractiveSystem* hub);
  void AddIObject(Core::Entities::IObject* item, int index);
  void RemoveIObject(Core::Entities::IObject* item);
  void UpdatePositions(std::shared_ptr<Library::LerpFunction> move = nullptr);
  IObject* GetDragObject(engine::Vec2 point);

 private:
  engine::Camera* HubCamera() const;
  float CameraWidth() const;
  engine::Transform* Row() const;
  // A new item from a template, set up for the current way, not yet in the strip.
  IObject* MakeItem(Core::Entities::IObject* templ, engine::Vec3 position);
  // The item joins the palette's scene system and its tree.
  void Release(Core::Entities::IObject* item);
  engine::Routine SlideDock(engine::Vec2 target);
  engine::Routine SlideCamera(float target);
  engine::Routine SlideRow(float target);

  engine::RoutineHandle dockSlide_, cameraSlide_, rowSlide_;
};

}  // namespace Core::Systems::Palette
