#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/storage/DataAssetWithPreBuild.h"
#include "game/palette/creators/dressup/hairSet.h"

namespace engine {
class SceneObject;
class Sprite;
}
namespace Core::Entities::Character_2::Wearable {
class BodyColor;
class BodyWear;
}

namespace DressUp {

// The looks of the dress-up screen's characters (data only).
class Characters : public DataAssetWithPreBuild {
 public:
  using Sprites = std::vector<engine::Ref<engine::Sprite>>;

  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SceneObject>> characterVarients;  // the character variants; none
  std::vector<hairSet> hair;  // hair styles; none
  Sprites eyeBall;            // eye sprites; none
  Sprites eyebrow;            // eyebrow sprites; none
  Sprites mouth;              // mouth sprites; none
  std::vector<engine::Ref<Core::Entities::Character_2::Wearable::BodyWear>> bodyWearables;  // clothes templates; none
  Sprites eyewear;            // eye-wear sprites; none
  std::vector<engine::Ref<Core::Entities::Character_2::Wearable::BodyColor>> bodyColor;  // body-colour templates; none
  Sprites headWear;           // head-wear sprites; none
  Sprites nose;               // nose sprites; none

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace DressUp
