#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IOSimple.h"

// The magic gift: a tap puffs, hides the gift and pops a random toy out in front of it. It works
// once: the toy joins the room at once (so it is saved from the start), the gift gives no record
// any more and its behaviour is removed 1.4 s after the tap.
class Gift_MF : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<Core::Entities::IObject>> gifts;  // toy templates, one picked; none: nothing made
  engine::Ref<engine::SceneObject> poofEffect;  // puff template, shown for 4 s; none
  std::string SpawnSound;  // sound key; "" takes "magic poof sound 2"

  void VisitFields(engine::FieldVisitor& v) override;
  // Sounds, puffs and pops a toy; the tap counts as not handled (false).
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Nothing once opened: its toy is the room's.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  engine::Routine ScaleUp(engine::Ref<Core::Entities::IObject> gift);

  bool Opened() const { return opened_; }

 private:
  bool opened_ = false;
};
