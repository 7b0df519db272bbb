/*
 * Copies the button template six times under one parent on the first frame, borrowing the slot
 * screen's placement so both grids match. A missing reference stops the layout before the first
 * copy.
 */
#include "game/progression/legacy/TemplateSelelction.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/progression/legacy/SelectionScreen.h"

void TemplateSelelction::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, templateBtn);
  ENGINE_FIELD(v, parentObj);
}

void TemplateSelelction::OnStart() {
  if (!templateBtn || !parentObj) {
    GetWorld().GetLog().Error("The template screen lacks its button template or its parent; no templates are laid out");
    return;
  }
  for (int i = 0; i < TEMPLATES; ++i) {
    engine::SceneObject* button = GetWorld().Instantiate(*templateBtn, parentObj.Get());
    if (!button) continue;
    // Switched on explicitly, so a copy shows even if the template is kept inactive.
    button->SetActive(true);
    SelectionScreen::PlaceInSlot(*button, i);
  }
}

ENGINE_REGISTER_TYPE(TemplateSelelction, "TemplateSelelction");
