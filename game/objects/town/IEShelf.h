#pragma once

#include <nlohmann/json_fwd.hpp>

#include "game/core/entities/IEntity.h"

namespace Core::Entities {

// A shelf (entity id 7): what is dropped on it is lined up along it, its lower edge at localY, each
// newer object a step nearer, within the centred share placementRange of its width. The shelf
// saves what stands on it and rebuilds it where it stood.
class IEShelf : public IEntity {
 public:
  // Content fields (keys as named):
  float localY = 0;          // local height at which held objects' lower edges rest; 0
  float localZ = 0;          // local depth of held objects before the step; 0
  float dz = 0.01f;          // depth step per held object, world units; 0.01
  float placementRange = 1;  // centred share of the shelf's width objects may rest on; 1

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 7.
  void Init() override;
  // Takes an object whose lower edge is not below the shelf's and places it; while the shelf
  // rebuilds its record it only keeps what lands on it.
  bool OnHandleInteractee(IObject* interactee) override;
  // "name" and "children": the records of the objects directly under the shelf, in child order
  // (characters and four-legged animals are the palette's).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Rebuilds each saved child on the shelf where it stood; records that name no template are
  // logged and skipped.
  void FromJSON(const nlohmann::json& node) override;

  // Parents the object and moves it to its place in the row.
  virtual void HandleInteractee(IObject* obj);
  // The local x limited to the centred share placementRange of the shelf's width.
  virtual float SetPlacementRange(float x);
  // localZ less dz for each child of the shelf.
  virtual float SetZ();
  virtual void CheckSortingGroup(IObject* /*obj*/) {}

 protected:
  // Told of each object the shelf's record brought back, once it stands there again.
  virtual void OnRestored(IObject& /*obj*/) {}
  bool Restoring() const { return restoring_; }

 private:
  bool restoring_ = false;
};

}  // namespace Core::Entities
