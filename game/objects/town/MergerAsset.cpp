/*
 * Registers the merge table and exposes its rows to field visitors.
 */
#include "game/objects/town/MergerAsset.h"

#include "engine/core/TypeRegistry.h"

void MergerAsset::VisitFields(engine::FieldVisitor& v) { v.Field("mergerItems", mergerItems); }

ENGINE_REGISTER_TYPE(MergerAsset, "MergerAsset");
