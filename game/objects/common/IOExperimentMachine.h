#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities {

class IOLiquidFiller;
class IOSimple;

// The lab's experiment machine (id APPARATUS): a flask emptied over it colours its tube and bowl
// and, once empty, makes a toy pop out of it; taking the toy resets the colours. A flask taken away
// before it is empty makes no toy. The toy waiting in it is kept in its record.
class IOExperimentMachine : public IObject {
 public:
  // Content fields (keys as named):
  std::vector<engine::Color> liquidColors;  // colours the tube may take; none: white
  engine::Ref<engine::SpriteRenderer> tubeliquid;  // the tube's liquid; none
  engine::Ref<engine::SpriteRenderer> bowlLiquid;  // the bowl's liquid; none
  std::vector<engine::Ref<IOSimple>> toysList;  // toy templates; the first is made
  engine::Ref<engine::SceneObject> content;  // where the toy appears; none: the machine itself
  std::string toyAppearedSound;  // sound key when the toy appears; ""
  std::string thermometerSound;  // sound key when the experiment ends; ""

  // Run-time state:
  engine::Ref<engine::Animator> animator;  // its own animator; none
  engine::RoutineHandle checkRoutine, resetRoutine;
  engine::Color newColor = engine::Color::White();  // the tube's colour in this experiment
  int randomIndex = 0;
  engine::Ref<IObject> toy;  // the toy waiting in the machine

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Starts watching the flask pour, unless an experiment runs already.
  void BeginExperiment(IOLiquidFiller* filler, engine::Color color);
  void StopCheckingLIquidPoured();
  void OnChildRemoved(IEntity* leaving) override;
  // The object record plus "children": the toy waiting in it.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;

 private:
  engine::Routine CheckLiquidPoured(engine::Ref<IOLiquidFiller> filler, engine::Color color);
  engine::Routine ResetColors();
  void MakeToy();
  void Hold(IObject& made);
};

}  // namespace Core::Entities
