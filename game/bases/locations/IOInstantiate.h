#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace Fablewick::DidivurAvuvo {

// A fixed dispenser: a press makes a copy of one of its templates, chosen at random, under the
// finger and hands the press to it, so the finger drags the new object at once; the dispenser
// itself never moves. It keeps no state: every press makes one new object.
class IOInstantiate : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<Core::Entities::IObject>> Items;  // templates to copy, one picked per press; none: nothing made
  std::string spawnSound;  // sound key played at volume 1 on each copy; "": silent

  // Run-time state:
  engine::Event<Core::Entities::IObject*> OnObjectInstantiated;  // raised with each new copy

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, then static: it is never dragged itself.
  void Init() override;
  // Makes a copy at the point (z 0), binds it to the hub and gives what its own press answers.
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
};

}  // namespace Fablewick::DidivurAvuvo
