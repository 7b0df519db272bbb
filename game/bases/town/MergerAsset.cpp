/*
 * Exposes the merge rows to the field visitor as one list.
 */
#include "game/bases/town/MergerAsset.h"

#include "engine/core/TypeRegistry.h"

void MergerAsset::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, mergerItems); }

ENGINE_REGISTER_TYPE(MergerAsset, "MergerAsset");
