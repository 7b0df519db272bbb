/*
 * Replaces two dropped entities with a third one looked up by their merge kinds. The lookup takes
 * the first matching row of the table held by the asset loader, loads the template at its path and
 * instantiates it, and only then are the two sources dumped. A step that fails before that returns
 * null and leaves the sources as they were. The name-based conditions are stored beside this and
 * play no part in it.
 */
#include "game/bases/town/MergerSystem.h"

#include <typeinfo>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/town/MergerAsset.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"

using Core::Entities::IEntity;
using Core::Entities::IObject;
using Core::Entities::IOSimple;

void MergerSystem::VisitFields(engine::FieldVisitor& v) {
  // The optional must hold a list before it is dereferenced for the visitor.
  if (!mergeConditions) mergeConditions.emplace();
  v.Field("mergeConditions", *mergeConditions);
}

void MergerSystem::Init() {
  if (!mergeConditions) mergeConditions.emplace();
}

MergerAsset* MergerSystem::Table() {
  AssetLoader* loader = AssetLoader::Instance();
  DataAssetWithPreBuild* asset = loader ? loader->mergerAsset.Get() : nullptr;
  // No loader or no asset means no table, and the caller then reports no merge.
  if (!asset) return nullptr;
  // Asked for every drop candidate: the table's own type is told without the checked cast's search.
  if (typeid(*asset) == typeid(MergerAsset)) return static_cast<MergerAsset*>(asset);
  return dynamic_cast<MergerAsset*>(asset);
}

IEntity* MergerSystem::OnMergerSystem(IEntity* interactee, IEntity* interactor) {
  return MergredID(interactee, interactor);
}

IEntity* MergerSystem::MergredID(IEntity* interactee, IEntity* interactor) {
  if (!interactee || !interactor) return nullptr;
  MergerAsset* table = Table();
  if (!table) return nullptr;
  const MergeItems* row = nullptr;
  for (const MergeItems& item : table->mergerItems) {
    // Either order matches: a row with 3 and 7 serves 3 dropped on 7 as well as 7 dropped on 3.
    if ((item.A == interactee->MergeId && item.B == interactor->MergeId) ||
        (item.B == interactee->MergeId && item.A == interactor->MergeId)) {
      row = &item;
      break;
    }
  }
  if (!row) return nullptr;
  std::string path = row->path;
  // The loader needs no check here, since a table was found through it above.
  IObject* templ = AssetLoader::Instance()->LoadAssetByPath<IObject>(path);
  if (!templ) {
    GetWorld().GetLog().Info("prefab not found :  " + path);
    return nullptr;
  }
  Core::Systems::InteractiveSystem* hub = interactor->GetISystem();
  // The copy takes the interactor's hub and position, so both are read before the interactor is
  // dumped. Without a hub it gets no parent.
  engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), hub ? &hub->Owner() : nullptr,
                                                     interactor->transform().Position(), engine::Quat::Identity());
  IEntity* made = copy ? copy->GetComponent<IEntity>() : nullptr;
  if (!made) return nullptr;
  made->SetISystem();
  // Comes last, once the new entity exists. A source that is not a simple object casts to null and
  // is not dumped.
  ReSpawnObject(dynamic_cast<IOSimple*>(interactee), dynamic_cast<IOSimple*>(interactor));
  return made;
}

void MergerSystem::ReSpawnObject(IOSimple* interactee, IOSimple* interactor) {
  if (interactee) interactee->OnDump();
  if (interactor) interactor->OnDump();
}

void MergerSystem::Merge(std::string A, std::string B, std::string C) {
  if (!mergeConditions) mergeConditions.emplace();
  // The names are moved in, and the three references start empty.
  mergeConditions->push_back(MergeCondition{std::move(A), std::move(B), std::move(C), {}, {}, {}});
}

ENGINE_REGISTER_TYPE(MergerSystem, "MergerSystem");
