#pragma once

namespace Core::Entities {
class IEntity;
}

namespace Core::Systems {

// The merge rules of a scene, as the hub and the drop protocol ask them: a dropped entity and the
// one under it may become a new entity. The town objects' merge system implements this.
class IMergeRules {
 public:
  virtual ~IMergeRules() = default;

  // Readies the rules; the hub calls it once on creation.
  virtual void Init() = 0;
  // The drop protocol's last question: the new entity, or none when the two do not merge.
  virtual Core::Entities::IEntity* OnMergerSystem(Core::Entities::IEntity* interactee,
                                                  Core::Entities::IEntity* interactor) = 0;
};

}  // namespace Core::Systems
