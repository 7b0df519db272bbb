#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
}

namespace Core::Entities {

class IEMovingConveyorBelt;

// The baggage and checkout belt (id 3006): what is dropped on it rides along on its holder, out of
// the finger's reach, and falls off an end, where its drop runs again (into a basket, onto a
// shelf, onto the floor). A character or a chair stands on it like on a table. It cannot be picked
// up. What rides on it is saved with it and rides on again when the room is rebuilt.
class IOConveyorBelt : public IObject {
 public:
  static constexpr float StepPerFrame = 0.05f;  // world units the holder moves each frame while on
  static constexpr float EndMargin = 0.2f;      // how far past an end an object falls off

  // Content fields (keys as named):
  float level = 0;                             // height above the belt's top carried objects rest at; a world height after Init; 0
  engine::Ref<engine::SceneObject> contents;   // the holder that carries the objects; none: the belt itself
  engine::Ref<engine::Animator> anim;          // bool "on", trigger "off"; may be absent
  engine::Ref<engine::Animator> lightAnim;     // the belt's lights; may be absent
  bool isOn = false;                           // the belt runs; false

  // Run-time state:
  std::vector<engine::Ref<IObject>> list;      // the carried objects, in order of arrival
  float minBottom = 0;                         // the belt's lower edge at Init
  engine::Ref<engine::Animator> beltAnim;      // the belt's own animator; may be absent
  engine::Ref<IEMovingConveyorBelt> movingBelt;  // the surface among its children; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 3006, the holder at (0, 0, -0.01), what already lies on it carried, level a world height.
  void Init() override;
  // While on, the belt moves one step; then the object step.
  void IUpdate() override;
  // The belt is never picked up or dragged.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // A character or a chair stands on it (above its lower edge only); anything else rides.
  bool OnHandleInteractee(IObject* interactee) override;
  // The object record plus "children": the carried objects' records.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // The base record, then each saved rider rebuilt and carried again.
  void FromJSON(const nlohmann::json& node) override;

  // The object rides: under the holder at depth 0, out of the finger's reach, the lights on.
  void AddIObject(IObject* obj);
  // The object leaves the belt for the hub, touchable again; the last one stops the lights.
  void RemoveIObject(IObject* obj);
  // The holder and the surface move by dx, then the riders are looked at.
  void MoveBelt(float dx);
  // Riders no longer under the belt are forgotten; those past an end fall off.
  void BeltMoved();
  // A character or a chair above the belt's lower edge bounces onto it.
  bool HandleAsTable(IObject* obj);
  // A fallen object lands: its drop runs where it is.
  void OnLanded(IObject* obj);
  // The first rider, in order of arrival, whose collider holds the point; none when no rider does.
  IObject* GetDragObject(float x, float y);

 private:
  engine::Transform& Holder();
  void SwitchOn(IObject& obj);
  void PlayLights(const char* state);
};

}  // namespace Core::Entities
