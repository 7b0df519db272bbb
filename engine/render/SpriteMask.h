#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {

// Marks the pixels covered by its sprite (alpha above the cutoff) for renderers that interact with
// masks: in its nearest SortingGroup, or anywhere outside groups when it is in none. Not drawn itself.
class SpriteMask : public Component {
 public:
  // Content fields (keys as named):
  Ref<Sprite> sprite;  // the mask's shape
  float alphaCutoff = 0.2f;  // 0..1: sprite pixels with more alpha than this mask

  void VisitFields(FieldVisitor& v) override;
  Sprite* GetSprite() const { return sprite.Get(); }
  void SetSprite(Sprite* s) { sprite.Reset(s); }
};

}  // namespace engine
