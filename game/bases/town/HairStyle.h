#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Core::Entities {

// A hair style the content hands to a character's hair: the back and front hair, each by the GUID
// of its sprite (the sprites themselves ride along for the content's own use).
struct HairStyle {
  // Content fields (keys as named):
  engine::Ref<engine::Sprite> backHairSprite, foreHairSprite;  // not read by the hair; none
  std::string backHairGuid, foreHairGuid;  // the sprites the hair shows; "" or "none": that part hides

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, backHairSprite);
    ENGINE_FIELD(v, foreHairSprite);
    ENGINE_FIELD(v, backHairGuid);
    ENGINE_FIELD(v, foreHairGuid);
  }
};

}  // namespace Core::Entities
