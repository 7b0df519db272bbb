#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/interaction/IMergeRules.h"
#include "game/bases/town/MergeCondition.h"

namespace Core::Entities {
class IEntity;
class IOSimple;
}
class MergerAsset;

// The merge rules of a scene: a dropped object whose merge kind and that of the entity under it
// form a row of the game's merge table become that row's object, made where the target stood.
class MergerSystem : public engine::Component, public Core::Systems::IMergeRules {
 public:
  // Content fields (keys as named):
  std::optional<std::vector<MergeCondition>> mergeConditions;  // the name-based rules; made empty when unset

  void VisitFields(engine::FieldVisitor& v) override;

  // Creates the empty condition list when the scene gave none.
  void Init() override;
  // The drop protocol's entry: the new entity, or none when no merge happened.
  Core::Entities::IEntity* OnMergerSystem(Core::Entities::IEntity* interactee,
                                          Core::Entities::IEntity* interactor) override;
  Core::Entities::IEntity* MergredID(Core::Entities::IEntity* interactee, Core::Entities::IEntity* interactor);
  // Throws away each source that is a simple object.
  void ReSpawnObject(Core::Entities::IOSimple* interactee, Core::Entities::IOSimple* interactor);
  void Merge(std::string A, std::string B, std::string C);

 private:
  static MergerAsset* Table();
};
