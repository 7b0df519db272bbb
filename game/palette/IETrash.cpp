#include "game/palette/IETrash.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IETrash, "IETrash");

void IETrash::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, onHoverColor);
  ENGINE_FIELD(v, renderer);
}

void IETrash::Init() {
  id = Core::ID::TRASH;
  normalColor = engine::Color::Clear();
  if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetColor(normalColor);
}

bool IETrash::OnHoverInteractee(IObject*) {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub || !hub->IsCreateMode()) return false;
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetColor(onHoverColor);
  return true;
}

void IETrash::OnHoverInteracteeExit(IObject*) {
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetColor(engine::Color::Clear());
}

}  // namespace Core::Entities
