#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Sprite;
}

namespace Core::Entities {

class IOBeaker;
class IOFlask;

// The lab's flask stand (id FLASKSTAND): it holds one flask and, once the last beaker of the chain
// (the fifth) is full, fills that flask with a rainbow liquid for 10 s while every beaker drains.
// It also gives the chain its colours. The flask on it is kept in its record.
class IOApparatusExperiment : public IObject {
 public:
  static constexpr size_t LastBeaker = 4;
  static constexpr float RainbowSeconds = 10;

  // Content fields (keys as named):
  std::vector<engine::Color> colors;  // the colours the chain may take; none: white
  std::vector<engine::Ref<IOBeaker>> beakers;  // the chain; the fifth is the last
  engine::Ref<engine::Sprite> multiColorSprite;  // the rainbow liquid's image; none
  engine::Vec3 restPoint;  // where a flask stands, local; (0, 0, 0)

  // Run-time state:
  engine::Ref<IOFlask> child;  // the flask on the stand
  std::vector<engine::Color> remainingColors;  // a copy of colors
  engine::RoutineHandle fillRoutine;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // A flask is stood on the stand; anything else is not taken.
  bool OnHandleInteractee(IObject* interactee) override;
  void OnChildRemoved(IEntity* leaving) override;
  void IUpdate() override;
  engine::Color SelectRandomColor();
  // The object record plus "children": the flask on the stand.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;

 private:
  engine::Routine FillRainbow();
  void Take(IOFlask& flask);
};

}  // namespace Core::Entities
