/*
 * Extends the chair's set-up and selection: the release filter gains ground surfaces after the
 * base has run, and picking the table up enables its main collider.
 */
#include "game/objects/town/IOSmallTable.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOSmallTable, "IOSmallTable");

void IOSmallTable::Init() {
  IOChair::Init();
  onReleaseFilter.AddInteractors({Core::ID::GROUNDSURFACE});
}

void IOSmallTable::OnSelected() {
  IOChair::OnSelected();
  if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(true);
}

}  // namespace Core::Entities
