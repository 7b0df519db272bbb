#pragma once

#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SpriteRenderer;
}

// The swimming pool (id 4132): what is dropped in floats at the water line and bobs, less towards
// the edges; characters lose their legs under the water until lifted out; a bath bomb colours the
// water. What it refuses it sets down before its edge. The floating objects, characters excepted
// (the palette keeps them), are saved in the pool's record.
class IOSwimmingPool : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  float localY = 0;  // the water line's height in the pool's coordinates
  float localZ = 0;  // the swimmers' depth in the pool's coordinates
  std::vector<engine::Ref<engine::SpriteRenderer>> waterSprites;  // what draws the water
  bool disableLegs = true;  // characters in the pool lose their legs
  bool onlyCharacter = false;  // four-legged animals are refused
  bool onlyFourLegged = false;  // two-legged characters are refused

  // Run-time state:
  float halfPoolWidth = 0;  // half the main box's width
  float amplitude = 0;  // the bob of every swimmer: 0.05 x the height of the last one taken
  std::map<engine::Ref<Core::Entities::IObject>, engine::RoutineHandle> swimmers;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // Whatever the pool does not take lands on its bottom edge in front of it.
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  // The object record plus "name" and "children": the floating objects, characters left out.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Each saved swimmer is rebuilt and floats again.
  void FromJSON(const nlohmann::json& node) override;
  void StartFloating(Core::Entities::IObject* object);
  engine::Routine Float(engine::Ref<Core::Entities::IObject> object);
  // Blends every water sprite towards the colour, from whatever colour it has.
  engine::Routine ChangeWaterColor(engine::Color color);
  // Shows or hides the legs of a character.
  void Toggle(bool show, Core::Entities::IEntity* entity);

  // How strongly a swimmer at local x bobs: 1 at the centre, 0 at the edge and beyond.
  float Strength(float x) const;
};
