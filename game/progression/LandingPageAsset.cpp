/*
 * Lists the asset's two content fields for a field visitor and registers the type by name.
 */
#include "game/progression/LandingPageAsset.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

void LandingPageAsset::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, images);
  ENGINE_FIELD(v, descriptionKey);
}

ENGINE_REGISTER_TYPE(LandingPageAsset, "LandingPageAsset");
