#pragma once

#include <functional>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vec2.h"
#include "game/core/entities/IEntity.h"

namespace Library {
class LerpFunction;
}

namespace Core::Entities {

// A surface that carries what is placed on it: the object becomes its child, stands with its lower
// edge localY above the surface's top at local depth localZ, and is saved in the surface's record.
// The newest child stands in front, each older one 0.0001 further back.
class IEGroundSurface : public IEntity {
 public:
  // The depth step between stacked children.
  static constexpr float StackStep = 0.0001f;

  // Content fields (keys as named):
  float localY = 0;  // how far above the surface's top an object's lower edge stands, world units
  float localZ = 0;  // the local depth of the newest object on the surface

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Takes an object whose lower edge is not below the surface's: parents it and moves it on top.
  bool OnHandleInteractee(IObject* interactee) override;
  // The entry of an object falling onto the surface at a world point.
  virtual bool OnHandleInteracteeFromTop(IObject* interactee, engine::Vec2 point);
  // {"name", "children": [object records]}: the objects directly under the surface, without
  // characters and four-legged animals.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Rebuilds the saved children through the hub and puts them back on the surface.
  void FromJSON(const nlohmann::json& node) override;

  // The record every holder of a row of objects shares (the surfaces, the shop's shelves):
  // {"name", "children": [records of the objects directly under it, without characters]}.
  static nlohmann::ordered_json WriteChildren(IEntity& holder, nlohmann::ordered_json node);
  // Each saved child rebuilt through the holder's hub and parented to the holder (records naming
  // no template are logged and skipped); those still under it then stand as they were saved, and
  // are handed to restored. False, logged, for a record without a children list.
  static bool ReadChildren(IEntity& holder, const nlohmann::json& node, const std::function<void(IObject&)>& restored);

 protected:
  // The move onto the top: a linear slide for an object pushed up from inside, else the landing.
  std::shared_ptr<Library::LerpFunction> MoveOnto(IObject* interactee);
  // Walks the children from the newest to the oldest, pushing each older one a step back.
  void StackChildren();
};

}  // namespace Core::Entities
