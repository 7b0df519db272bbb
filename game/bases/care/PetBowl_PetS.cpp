/*
 * Fills the bowl at once in state, while a routine brings the food's picture in over several
 * frames.
 */
#include "game/bases/care/PetBowl_PetS.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

void PetBowl_PetS::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, empty);
  ENGINE_FIELD(v, food);
}

void PetBowl_PetS::Init() { id = Core::ID::FOOD_BOWL; }

void PetBowl_PetS::GiveFood() {
  empty = false;
  GetWorld().GetLog().Infof("{} is filled", Owner().Name());
  // Without this, a second filling during a fade would leave two routines raising the same alpha.
  if (fade_) StopRoutine(fade_);
  fade_ = StartRoutine(FadeInFood());
}

engine::Routine PetBowl_PetS::FadeInFood() {
  while (engine::SpriteRenderer* shown = food.Get()) {
    engine::Color c = shown->GetColor();
    // The rise starts from the current alpha: a 0.02 s frame adds 0.04, so a fade from 0 takes
    // about half a second.
    c.a = std::min(1.0f, c.a + 2 * static_cast<float>(GetWorld().DeltaTime()));
    shown->SetColor(c);
    if (c.a >= 1) co_return;
    co_await engine::WaitNextFrame();
  }
}

ENGINE_REGISTER_TYPE(PetBowl_PetS, "PetBowl_PetS");
