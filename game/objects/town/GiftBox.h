#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bases/common/IOSimpleTap.h"

// A wrapped gift box (id 3008) with a hidden toy inside: a tap bursts it in a puff and leaves the
// toy where it was. The toy is saved in the box's record until it shows; from then on it is an
// ordinary object of the room and the box gives no record, so the toy is saved exactly once at
// every moment of the opening.
class GiftBox : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> PoofAnim;  // the puff, with an animator; none: no puff
  engine::Ref<engine::SceneObject> giftObj;   // the hidden toy, holding an IObject; none: opens empty

  void VisitFields(engine::FieldVisitor& v) override;
  // The tap set-up, id 3008, and a ground surface, a conveyor belt and a dustbin as places.
  void Init() override;
  // Opens the box (no tap state cycles); true.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // The tap record plus "giftObj", the hidden toy's record; nothing once the box has opened.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Reads only "giftObj": the toy is rebuilt where it was saved and hidden in the box.
  void FromJSON(const nlohmann::json& node) override;
  // After 0.5 s the puff plays and the toy shows.
  engine::Routine DelayAnim(engine::Ref<engine::SceneObject> toy);
  // After 0.1 s the toy shows and joins the room; the box goes 0.1 s later.
  engine::Routine ShowObject(engine::Ref<engine::SceneObject> toy);

  bool Opened() const { return opened_; }

 private:
  bool opening_ = false;  // tapped; the toy is still inside
  bool opened_ = false;   // the toy has left the box
};
