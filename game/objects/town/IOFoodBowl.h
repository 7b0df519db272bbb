#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

// The hens' food bowl (id 2053): a hen dropped on it walks to its eating place, `radius` from the
// bowl's centre on the side it came from, faces the bowl and eats until taken away. The hens are
// saved in the bowl's record. A hen let go exactly at the centre has no side: it eats `radius` to
// the left.
class IOFoodBowl : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> food;  // the food's picture; none
  float moveSpeed = 1;  // share of the walk done per second (linear move step = frame time x this); 1
  float radius = 1;     // distance of the eating place from the centre, the bowl's units; 1

  // Run-time state:
  std::vector<engine::Ref<Core::Entities::IObject>> hens;  // the hens eating
  engine::Vec3 movePosition;  // where the last hen goes, in the bowl's coordinates
  engine::Vec3 centre;        // the bowl's own position in its own coordinates

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Never follows a pointer.
  void IUpdate() override {}
  // Takes hens only.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // The eating place for the hen, in the bowl's coordinates, at depth -4.
  engine::Vec3 GetPosition(Core::Entities::IObject& hen);
  // The hen stops eating and faces forward again at once.
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  // The object record plus "name" and "children": the records of the objects held in the bowl.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Rebuilds each saved child in the bowl; a hen eats again.
  void FromJSON(const nlohmann::json& node) override;

 private:
  void Feed(Core::Entities::IObject& hen);
};
