#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class ParticleSystem;
}

namespace Core::Entities {

class IOUtensils;

// A stove (id STOVE 5036): a tap lights or puts out its flames; it holds one pot or pan, and food
// put into a pot standing on it cooks. Its record keeps the pot, which keeps its own food.
class IOStove : public IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 restPoint;                            // where the pot stands, in its own coordinates
  engine::Ref<engine::ParticleSystem> particleSystem;  // the flames; none
  // Run-time state:
  engine::Ref<IOUtensils> obj;                       // the pot on it
  int currentState = 0;                              // 0 off, 1 on

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5036, off.
  void Init() override;
  // Lights or puts out the flames; always handled.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  virtual void UpdateState();
  // One pot at a time; nothing else.
  bool OnHandleInteractee(IObject* interactee) override;
  // The pot taken off stops cooking.
  void OnChildRemoved(IEntity* child) override;
  // The object record, "name" and "children": the pot's record (with its food inside it).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // The pot comes back on the stove. A record written as one flat list of everything below the
  // stove puts its first pot on the stove and the rest into that pot. The flames start off.
  void FromJSON(const nlohmann::json& node) override;

 private:
  void Hold(IOUtensils& pot, bool eased);
  // While its record is read, what is rebuilt lands where it was saved, not in here: it is put
  // back in by the record.
  bool restoring_ = false;
};

}  // namespace Core::Entities
