#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/interaction/IComboSetup.h"

namespace Core::Entities {
class IEntity;
class IObject;
}

namespace Core::Systems {

// The scene's recipe table, on the hub's child "ComboSystem": when an object dropped on another
// forms a recipe with it, the prepared object takes the place of the one below and both partners
// go to the trash. Partners are compared by their template GUIDs, either way round.
class IComboSystem : public engine::Component {
 public:
  // Content fields (keys as named):
  std::vector<IComboSetup> combinations;  // the recipes; the first that matches applies

  void VisitFields(engine::FieldVisitor& v) override;
  // The recipes come with the scene; a scene without any keeps the list empty.
  virtual void Init();
  // True when a recipe applied to the dropped object (interactee) and the entity below (interactor).
  virtual bool HandleCombination(Core::Entities::IObject* interactee, Core::Entities::IEntity* interactor);

 private:
  const IComboSetup* FindRecipe(Core::Entities::IEntity& interactee, Core::Entities::IEntity& interactor) const;
};

}  // namespace Core::Systems
