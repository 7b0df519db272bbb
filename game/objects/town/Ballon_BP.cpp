/*
 * Extends the balloon so that a tap copies a template object into the scene at the balloon's
 * place. The tap needs respawnable, a template and the hub; lacking one of them it still counts as
 * handled but makes nothing. SpriteEnabled works apart from this, on the renderer that Init looks
 * up.
 */
#include "game/objects/town/Ballon_BP.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/interaction/InteractiveSystem.h"

void Ballon_BP::VisitFields(engine::FieldVisitor& v) {
  IOBalloon::VisitFields(v);
  ENGINE_FIELD(v, hiddenObj);
}

void Ballon_BP::Init() {
  thissprite = Owner().GetComponent<engine::SpriteRenderer>();
  IOBalloon::Init();
}

bool Ballon_BP::OnTap(engine::Vec2, int) {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  Core::Entities::IObject* hidden = hiddenObj.Get();
  if (!respawnable || !hidden || !hub) return true;
  engine::SceneObject* copy =
      GetWorld().Instantiate(hidden->Owner(), &hub->Owner(), transform().Position(), engine::Quat::Identity());
  auto* made = copy ? copy->GetComponent<Core::Entities::IObject>() : nullptr;
  if (!made) return true;
  // Switched on explicitly, so the copy shows even where the template is kept inactive.
  copy->SetActive(true);
  made->SetISystem(hub);
  made->SetParent(Parent());
  // It falls to what lies below, as any released object, so its saved place is one it keeps.
  made->OnReleased();
  GetWorld().GetLog().Infof("{} let {} out", Owner().Name(), copy->Name());
  return true;
}

engine::Routine Ballon_BP::SpriteEnabled() {
  if (engine::SpriteRenderer* own = thissprite.Get()) own->SetEnabled(false);
  co_await engine::WaitSeconds(3);
  // Fetched again, because the renderer may have gone during the wait.
  if (engine::SpriteRenderer* own = thissprite.Get()) own->SetEnabled(true);
}

ENGINE_REGISTER_TYPE(Ballon_BP, "Ballon_BP");
