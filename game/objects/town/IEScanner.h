#pragma once

#include "engine/core/Ref.h"
#include "game/objects/town/IEShelf.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// The checkout's barcode scanner: a shelf that takes every object, wherever it is let go, and shows
// the scan on each one placed.
class IEScanner : public IEShelf {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> scanningAnim;  // the object whose animator shows the scan; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  // Every object is placed, then the scan plays "anim0"; a rebuilt one is only kept.
  bool OnHandleInteractee(IObject* interactee) override;
};

}  // namespace Core::Entities
