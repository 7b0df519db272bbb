#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class ParticleSystem;
}

namespace Core::Entities {

class IODustbinTop;

// A dustbin (entity id 22) that never moves: what is dropped in it is asked to go, and what goes
// pays its coins, with a burst and the "trash" sound. Its lid closes it; a closed dustbin takes
// nothing. The lid on it is kept in its record under "child" and put back on load.
class IODustbin : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Vec3 baseLine;  // local rim point the lid rests on, z its local depth (less 0.01); (0, 0, 0)
  bool isClosed = false;  // the lid is on; false

  // Run-time state:
  engine::Ref<engine::ParticleSystem> boomBoom;  // the first particle system among its children

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id 22, it may be dropped on a lid, the burst found, the pick key resolved
  // with "trash".
  void Init() override;
  // Never picked up.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  // Closed: refused. The lid goes on; anything else is asked to go (paid when it does); taken.
  bool OnHandleInteractee(IObject* interactee) override;
  // Puts the lid on the rim and closes the dustbin; instantly for a rebuilt lid.
  void PutLid(IODustbinTop* lid, bool instantly);
  // The object record with "name" and, with the lid on, "child": the lid's record.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A saved lid is rebuilt on the rim; a record that names no known template, or no lid, is logged
  // and skipped (a rebuilt object that is no lid stays in the room).
  void FromJSON(const nlohmann::json& node) override;

 private:
  IODustbinTop* Lid();
};

// A dustbin's lid (entity id 23): a prop that may also be dropped on a dustbin, which it closes;
// taken off, it opens the dustbin again.
class IODustbinTop : public IOSimple {
 public:
  // Content fields: none (the prop's).

  // The prop's set-up, id 23, and it may be dropped on a dustbin.
  void Init() override;
  // Leaving a dustbin opens it before the lid moves to its new parent.
  void SetParent(IEntity* newParent, engine::Transform* parentTransform = nullptr) override;
};

}  // namespace Core::Entities
