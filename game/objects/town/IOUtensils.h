#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IOSimple.h"

namespace Core::Entities {

// A pot or pan (id UTENSILS 5037): it takes whatever is put into it, and while it stands on a
// stove what goes in slowly turns to the cooked colour. It keeps what it holds in its record.
class IOUtensils : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Vec3 restPoint;                      // where what is put in rests, in its own coordinates
  engine::Color cookedColor = engine::Color::White();  // the colour food turns to
  // Run-time state:
  std::vector<engine::Ref<IObject>> obj;       // what was put in
  std::vector<engine::RoutineHandle> tints;    // the running tints

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id 5037; it may stand on a stove.
  void Init() override;
  // Anything goes in; on a stove it starts to cook.
  bool OnHandleInteractee(IObject* interactee) override;
  // Fruit and food taken out leave the list (their tint goes on while the pot stays on the stove).
  void OnChildRemoved(IEntity* child) override;
  // Stops every tint (the pot left the stove).
  void Stop();
  // The prop's record and "children": each thing it holds, once.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // The prop's record; what it held comes back inside it, in its template's colours.
  void FromJSON(const nlohmann::json& node) override;
  // Puts the object in at the rest point: eased, or at once for a rebuilt one.
  void Take(IObject& food, bool eased);

 private:
  bool OnStove() const;
  // While its record is read, what is rebuilt lands where it was saved, not in here: it is put
  // back in by the record.
  bool restoring_ = false;
};

}  // namespace Core::Entities
