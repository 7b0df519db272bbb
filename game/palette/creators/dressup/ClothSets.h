#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/storage/DataAssetWithPreBuild.h"

namespace Core::Entities::Character_2::Wearable {
class BodyWear;
}

namespace DressUp {

// The clothes sets of the dress-up screen (data only).
class ClothSets : public DataAssetWithPreBuild {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<Core::Entities::Character_2::Wearable::BodyWear>> bodyWearables;  // clothes templates; none

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace DressUp
