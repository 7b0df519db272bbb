/*
 * Hands a catalogue record's strings to the visitor under their member names.
 */
#include "game/core/storage/AssetContainer.h"

#include "engine/core/FieldVisitor.h"

void AssetContainer::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, name);
  ENGINE_FIELD(v, guid);
  ENGINE_FIELD(v, path);
}
