#pragma once

#include <vector>

#include "game/palette/creators/BeardAsset.h"
#include "game/palette/creators/BodyTextureAsset_2Legged.h"
#include "game/palette/creators/BodyWearAsset.h"
#include "game/palette/creators/CapeAsset.h"
#include "game/palette/creators/DrapeAsset.h"
#include "game/palette/creators/EarAsset.h"
#include "game/palette/creators/EyeAsset.h"
#include "game/palette/creators/EyeWearAsset.h"
#include "game/palette/creators/EyebrowsAsset.h"
#include "game/palette/creators/FaceAsset.h"
#include "game/palette/creators/FootWearAsset.h"
#include "game/palette/creators/HairAsset.h"
#include "game/palette/creators/HairColorAsset.h"
#include "game/palette/creators/HandsAsset.h"
#include "game/palette/creators/HeadWearAsset.h"
#include "game/palette/creators/HornAsset.h"
#include "game/palette/creators/LegAsset.h"
#include "game/palette/creators/MouthAsset.h"
#include "game/palette/creators/NeckWearAsset.h"
#include "game/palette/creators/NoseAsset.h"
#include "game/palette/creators/PantAsset.h"
#include "game/palette/creators/ShirtAsset.h"
#include "game/palette/creators/SkinColorAsset.h"
#include "game/palette/creators/TailAsset.h"
#include "game/palette/creators/TattooAsset.h"
#include "game/palette/creators/TwoLegLeftHandAsset.h"
#include "game/palette/creators/TwoLegLeftLegAsset.h"
#include "game/palette/creators/TwoLegRightHandAsset.h"
#include "game/palette/creators/TwoLegRightLegAsset.h"
#include "game/palette/creators/UpperBodyAsset.h"

namespace engine {
class FieldVisitor;
}

namespace Character::Creator {

// An extra set of options (a pack) that a catalogue merges into its categories; which lists a
// catalogue takes is the catalogue's own choice.
struct WearableAssetPack {
  // Content fields (keys as named):
  int productName = 0;  // the pack's identity, compared with the catalogue's newPack; 0
  std::vector<ShirtAsset> shirtAssets;  // pack options; none
  std::vector<PantAsset> pantAssets;  // pack options; none
  std::vector<HairAsset> maleHairAssets;  // pack options; none
  std::vector<HairAsset> femaleHairAssets;  // pack options; none
  std::vector<BeardAsset> beardAssets;  // pack options; none
  std::vector<MouthAsset> mouthAssets;  // pack options; none
  std::vector<NoseAsset> noseAssets;  // pack options; none
  std::vector<EyeAsset> eyeAssets;  // pack options; none
  std::vector<EyebrowsAsset> eyebrowsAssets;  // pack options; none
  std::vector<EyeWearAsset> eyeWearAssets;  // pack options; none
  std::vector<HeadWearAsset> headWearAssets;  // pack options; none
  std::vector<FootWearAsset> footWearAssets;  // pack options; none
  std::vector<BodyWearAsset> bodyWearAssets;  // pack options; none
  std::vector<BodyWearAsset> outfitAssets;  // pack options; none
  std::vector<FaceAsset> faceAssets;  // pack options; none
  std::vector<HandsAsset> handAssets;  // pack options; none
  std::vector<TwoLegLeftHandAsset> lefthandAssets;  // pack options; none
  std::vector<TwoLegRightHandAsset> righthandAssets;  // pack options; none
  std::vector<LegAsset> legAssets;  // pack options; none
  std::vector<TwoLegLeftLegAsset> leftlegAssets;  // pack options; none
  std::vector<TwoLegRightLegAsset> rightlegAssets;  // pack options; none
  std::vector<UpperBodyAsset> upperBodyAssets;  // pack options; none
  std::vector<HornAsset> hornAssets;  // pack options; none
  std::vector<EarAsset> earAssets;  // pack options; none
  std::vector<TailAsset> tailAssets;  // pack options; none
  std::vector<BodyTextureAsset_2Legged> bodyPatternAssets;  // pack options; none
  std::vector<BodyTextureAsset_2Legged> headPatternAssets;  // pack options; none
  std::vector<FootWearAsset> shoesAssets;  // pack options; none
  std::vector<TattooAsset> tattooAssets;  // pack options; none
  std::vector<EyeWearAsset> maskWearAssets;  // pack options; none
  std::vector<EyeWearAsset> goggleAssets;  // pack options; none
  std::vector<HeadWearAsset> capAssets;  // pack options; none
  std::vector<HeadWearAsset> crownAssets;  // pack options; none
  std::vector<HeadWearAsset> hatAssets;  // pack options; none
  std::vector<NeckWearAsset> neckWearAssets;  // pack options; none
  std::vector<CapeAsset> capeAssets;  // pack options; none
  std::vector<DrapeAsset> drapeAssets;  // pack options; none
  std::vector<SkinColorAsset> skinColorAssets;  // pack options; none
  std::vector<HairColorAsset> hairColorAssets;  // pack options; none
  std::vector<HairColorAsset> beardColorAssets;  // pack options; none

  void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Character::Creator
