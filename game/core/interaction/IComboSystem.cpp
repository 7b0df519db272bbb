/*
 * Turns two objects into a third by a table of recipes. HandleCombination takes the first recipe
 * that FindRecipe matches, puts a copy of the prepared template where the lower entity stands and
 * then dumps the partners. A result of false means that both partners are untouched and no new
 * object stays behind; true means that the prepared object is in place, even if a partner could
 * not be removed.
 */
#include "game/core/interaction/IComboSystem.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/TrashSystem.h"

namespace Core::Systems {

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IComboSetup::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, interactee);
  ENGINE_FIELD(v, interactor);
  ENGINE_FIELD(v, preparedObj);
}

void IComboSystem::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, combinations); }

void IComboSystem::Init() {}

namespace {

// Objects placed by hand have no template GUID: an empty GUID is no partner of any recipe.
bool SameTemplate(const engine::Ref<IEntity>& recipePartner, const IEntity& entity) {
  const IEntity* partner = recipePartner.Get();
  // A recipe whose partner is not set matches nothing either.
  return partner && !entity.TemplateGuid().empty() && partner->TemplateGuid() == entity.TemplateGuid();
}

}  // namespace

const IComboSetup* IComboSystem::FindRecipe(IEntity& interactee, IEntity& interactor) const {
  for (const IComboSetup& recipe : combinations) {
    // Both partners have to match in the same direction. For a recipe of A and B, A dropped on B
    // and B dropped on A both apply, but A dropped on A does not.
    bool straight = SameTemplate(recipe.interactor, interactor) && SameTemplate(recipe.interactee, interactee);
    bool crosswise = SameTemplate(recipe.interactor, interactee) && SameTemplate(recipe.interactee, interactor);
    if (straight || crosswise) return &recipe;
  }
  return nullptr;
}

bool IComboSystem::HandleCombination(IObject* interactee, IEntity* interactor) {
  if (!interactee || !interactor) return false;
  const IComboSetup* recipe = FindRecipe(*interactee, *interactor);
  if (!recipe) return false;
  IEntity* prepared = recipe->preparedObj.Get();
  engine::Log& log = GetWorld().GetLog();
  if (!prepared) {
    log.Warningf("{}: recipe of {} and {} has no prepared object", Owner().Name(), interactee->Owner().Name(),
                 interactor->Owner().Name());
    return false;
  }
  // The partners are not touched until the copy has proved to be an IObject, so a bad recipe costs
  // the player nothing.
  engine::SceneObject* copy = GetWorld().Instantiate(prepared->Owner(), nullptr);
  IObject* made = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!made) {
    log.Warningf("{}: the prepared object {} is no object", Owner().Name(), prepared->Owner().Name());
    if (copy) GetWorld().DestroyNow(copy);
    return false;
  }
  // The prepared object takes the place of the one below: on the same parent at its local position.
  if (IEntity* holder = interactor->Parent()) {
    // The parent is set before the local position, which counts from that parent.
    made->SetParent(holder);
    made->SetLocalPosition(interactor->transform().LocalPosition());
  } else {
    if (InteractiveSystem* hub = interactor->GetISystem()) made->transform().SetParent(&hub->transform(), true);
    // Without a holder there is no common parent to measure from, so the place is copied in world
    // space.
    made->SetPosition(interactor->transform().Position());
  }
  // Runs once the object has its place in the hierarchy, and before its hub is asked for the trash
  // below.
  made->SetISystem();

  TrashSystem* trash = made->GetISystem() ? made->GetISystem()->Trash.Get() : nullptr;
  if (!trash) {
    log.Warningf("{}: no trash for the partners of {}", Owner().Name(), made->Owner().Name());
    // Still true, because the prepared object already exists; both partners stay beside it.
    return true;
  }
  trash->Dump(interactee);
  // The trash takes only an IObject, while the entity below may be another kind of IEntity, which
  // then stays in the scene.
  if (auto* below = dynamic_cast<IObject*>(interactor)) trash->Dump(below);
  else log.Warningf("{}: {} is no object and stays", Owner().Name(), interactor->Owner().Name());
  return true;
}

}  // namespace Core::Systems

ENGINE_REGISTER_TYPE(Core::Systems::IComboSystem, "IComboSystem");
