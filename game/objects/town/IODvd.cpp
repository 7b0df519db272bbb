/*
 * Sets a disc up to be released onto a DVD player, and carries the clip, projector clip number and
 * disco flag that IODvdPlayer reads while the disc lies in it.
 */
#include "game/objects/town/IODvd.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/video/VideoClip.h"
#include "game/core/entities/ID.h"

ENGINE_REGISTER_TYPE(IODvd, "IODvd");

void IODvd::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, clipID);
  ENGINE_FIELD(v, isDiscoDisk);
  ENGINE_FIELD(v, clipToPlay);
}

void IODvd::Init() {
  IOSimpleTap::Init();
  id = Core::ID::DVD;
  dvdRenderer = Owner().GetComponent<engine::SpriteRenderer>();
  onReleaseFilter.AddInteractors({Core::ID::DVDPLAYER});
}
