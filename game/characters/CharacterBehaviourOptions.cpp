// The creator options of CharacterBehaviour: each chosen option goes to its look handler or slot.
#include <string>

#include "game/characters/CharacterBehaviour.h"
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
#include "game/palette/creators/HeadPatternAsset_2Legged.h"
#include "game/palette/creators/HeadWearAsset.h"
#include "game/palette/creators/HornAsset.h"
#include "game/palette/creators/LegAsset.h"
#include "game/palette/creators/MaskAsset_2legged.h"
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
#include "game/palette/creators/WingAsset.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Entities::Character_2 {

using namespace Character::Creator;

namespace {
// Takes the option through its WearableAsset base, so an option type can be reported here only if
// it converts to that base, which is where identifier comes from. The guid is passed separately
// because its field has a different name in the option types. Callers run this before they touch a
// handler, so the event records that an option was chosen, not that applying it worked.
void SendApplied(const char* event, const std::string& guid, const WearableAsset& option) {
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder(event).Add("guid", guid).Add("identifier", option.identifier).Send();
}
}  // namespace

// The handler gets the whole option rather than a guid, unlike the skinData calls further down,
// which pass single fields. Shirt, pant, body wear, cape and drape all go to the same
// bodyWearHandler, so a change in that handler can affect all five.
void CharacterBehaviour::ApplyShirt(const ShirtAsset& option) {
  SendApplied("ApplyShirt", option.shirtGuid, option);
  wearablesData.bodyWearHandler.ApplyShirt(option);
}

void CharacterBehaviour::ApplyPant(const PantAsset& option) {
  SendApplied("ApplyPant", option.pantMeshGuid, option);
  wearablesData.bodyWearHandler.ApplyPant(option);
}

// A body wear option is reported under its shirtGuid, so its events are told apart from those of
// ApplyShirt by the event name and not by the kind of guid.
void CharacterBehaviour::ApplyBodyWear(const BodyWearAsset& option) {
  SendApplied("ApplyBodyWear", option.shirtGuid, option);
  wearablesData.bodyWearHandler.ApplyBodyWear(option);
}

// One guid stands for the pair in the event, that of the right foot. The handler still receives
// the full option.
void CharacterBehaviour::ApplyShoes(const FootWearAsset& option) {
  SendApplied("ApplyShoes", option.rightFootGuid, option);
  wearablesData.footWearHandler.ApplyFootwear(option);
}

// The event carries the fore hair guid alone, while the handler takes both pieces, back first and
// then fore. Keep that order, as it is the reverse of what the event line suggests.
void CharacterBehaviour::ApplyHair(const HairAsset& option) {
  SendApplied("ApplyHair", option.foreHairGuid, option);
  skinData.hairHandler.Apply(option.backHairGuid, option.foreHairGuid);
}

// Guid and colour go in with one call. For example, picking a beard in brown sends one event and
// applies both; recolouring it black afterwards through ApplyBeardColor sends no event.
void CharacterBehaviour::ApplyBeard(const BeardAsset& option, engine::Color color) {
  SendApplied("ApplyBeard", option.beardGuid, option);
  skinData.beardHandler.Apply(option.beardGuid, color);
}

// The event name is spelled with a small p, "ApplyHeadpattern", unlike the method. Event names are
// plain strings, so correcting the spelling would change the name that is sent.
void CharacterBehaviour::ApplyHeadPattern(const HeadPatternAsset_2Legged& option, engine::Color color) {
  SendApplied("ApplyHeadpattern", option.headPatternGuid, option);
  skinData.headTexturehandler.Apply(option.headPatternGuid, color);
}

void CharacterBehaviour::ApplyTattoo(const TattooAsset& option, engine::Color color) {
  SendApplied("ApplyTattoo", option.tattooGuid, option);
  skinData.tattooHandler.Apply(option.tattooGuid, color);
}

void CharacterBehaviour::ApplyMouth(const MouthAsset& option) {
  SendApplied("ApplyMouth", option.mouthGuid, option);
  skinData.mouthHandler.Apply(option.mouthGuid);
}

// No colour is passed with the guid. The nose colour takes its own path through ApplyNoseColor,
// which calls the same handler with a Color, so the argument type picks the overload.
void CharacterBehaviour::ApplyNose(const NoseAsset& option) {
  SendApplied("ApplyNose", option.noseGuid, option);
  skinData.noseHandler.Apply(option.noseGuid);
}

void CharacterBehaviour::ApplyEyes(const EyeAsset& option) {
  SendApplied("ApplyEyes", option.eyeBallGuid, option);
  skinData.eyeHandler.Apply(option.eyeLidGuid);
}

void CharacterBehaviour::ApplyEyebrows(const EyebrowsAsset& option, engine::Color color) {
  SendApplied("ApplyEyebrows", option.eyebrowGuid, option);
  skinData.eyebrowHandler.Apply(option.eyebrowGuid, color);
}

// Sent as "ApplyFace", without the "Part" of the method name.
void CharacterBehaviour::ApplyFacePart(const FaceAsset& option, engine::Color color) {
  SendApplied("ApplyFace", option.faceGuid, option);
  skinData.faceHandler.Apply(option.faceGuid, color);
}

void CharacterBehaviour::ApplyHeadWear(const HeadWearAsset& option) {
  SendApplied("ApplyHeadWear", option.headWearGuid, option);
  wearablesData.headWearHandler.ApplyHeadwear(option);
}

void CharacterBehaviour::ApplyNeckWear(const NeckWearAsset& option) {
  SendApplied("ApplyNeckWear", option.neckWearGuid, option);
  wearablesData.neckWearHandler.ApplyNeckWear(option);
}

void CharacterBehaviour::ApplyMaskWear(const MaskAsset_2legged& option) {
  SendApplied("ApplyMaskWear", option.maskWearGuid, option);
  wearablesData.maskWearHandler.ApplyMaskWear(option);
}

void CharacterBehaviour::ApplyEyeWear(const EyeWearAsset& option) {
  SendApplied("ApplyEyeWear", option.eyeWearGuid, option);
  wearablesData.eyeWearHandler.ApplyEyeWear(option);
}

void CharacterBehaviour::ApplyCape(const CapeAsset& option) {
  SendApplied("ApplyCape", option.capeMeshGuid, option);
  wearablesData.bodyWearHandler.ApplyCape(option);
}

void CharacterBehaviour::ApplyDrape(const DrapeAsset& option) {
  SendApplied("ApplyDrape", option.drapeMeshGuid, option);
  wearablesData.bodyWearHandler.ApplyDrape(option);
}

// The event names the body texture alone, but the pattern is made of five guids that share one
// colour. They go in as body, LH, RH, LL, RL, and mixing up two of them would put a texture in
// another one's position.
void CharacterBehaviour::ApplyBodyTextureWithColor(const BodyTextureAsset_2Legged& option, engine::Color color) {
  SendApplied("ApplyBodyTexture", option.body_TextureGuid, option);
  skinData.Texturehandler.ApplyPattern(option.body_TextureGuid, option.LH_TextureGuid, option.RH_TextureGuid,
                                       option.LL_TextureGuid, option.RL_TextureGuid, color);
}

// Takes just hairColor from the option and leaves the beard alone: hair and beard have separate
// handlers, so colouring both needs a call to ApplyBeardColor as well.
void CharacterBehaviour::ApplyHairColor(const HairColorAsset& option) { skinData.hairHandler.Apply(option.hairColor); }
void CharacterBehaviour::ApplyHairColor(engine::Color color) { skinData.hairHandler.Apply(color); }
// The two pattern handlers, this one and Texturehandler, are recoloured through ApplyPatternColor,
// where the other handlers use an Apply overload.
void CharacterBehaviour::ApplyHeadPatternColor(engine::Color color) { skinData.headTexturehandler.ApplyPatternColor(color); }
// Beards have no colour option type of their own here and read the same HairColorAsset as the
// hair.
void CharacterBehaviour::ApplyBeardColor(const HairColorAsset& option) { skinData.beardHandler.Apply(option.hairColor); }
void CharacterBehaviour::ApplyBeardColor(engine::Color color) { skinData.beardHandler.Apply(color); }
void CharacterBehaviour::ApplyTattooColor(engine::Color color) { skinData.tattooHandler.Apply(color); }
void CharacterBehaviour::ApplyNoseColor(engine::Color color) { skinData.noseHandler.Apply(color); }
void CharacterBehaviour::ApplyFaceColor(engine::Color color) { skinData.faceHandler.Apply(color); }
void CharacterBehaviour::ApplyEyebrowColor(engine::Color color) { skinData.eyebrowHandler.Apply(color); }
void CharacterBehaviour::ApplyBodyTextureColor(engine::Color color) { skinData.Texturehandler.ApplyPatternColor(color); }

// From here on no event is sent, although these are chosen options too. The right guid goes before
// the left.
void CharacterBehaviour::ApplyHands(const HandsAsset& option) {
  skinData.handHandler.Apply(option.rightUpperHandGuid, option.leftUpperHandGuid);
}
// A single hand goes through its own handler, not through the handHandler that ApplyHands uses for
// the pair.
void CharacterBehaviour::ApplyLeftHands(const TwoLegLeftHandAsset& option) {
  skinData.lefthandHandler.Apply(option.leftUpperHandGuid);
}
void CharacterBehaviour::ApplyRightHands(const TwoLegRightHandAsset& option) {
  skinData.righthandHandler.Apply(option.rightUpperHandGuid);
}
void CharacterBehaviour::ApplyLeftLeg(const TwoLegLeftLegAsset& option) { skinData.leftlegHandler.Apply(option.LeftLegGuid); }
// The double t is part of the declared name, so a rename has to cover the header and the callers
// together.
void CharacterBehaviour::ApplyRighttLeg(const TwoLegRightLegAsset& option) {
  skinData.rightLeghandler.Apply(option.RightLegGuid);
}
// Right before left, as for the hands, horns and ears.
void CharacterBehaviour::ApplyLegs(const LegAsset& option) { skinData.legHandler.Apply(option.RightLegGuid, option.LeftLegGuid); }
void CharacterBehaviour::ApplyUpperBody(const UpperBodyAsset& option) { skinData.upperBodyHandler.Apply(option.upperBodyGuid); }
void CharacterBehaviour::ApplyHorn(const HornAsset& option) { skinData.hornHandler.Apply(option.rHornGuid, option.lHornGuid); }
void CharacterBehaviour::ApplyEar(const EarAsset& option) { skinData.earHandler.Apply(option.rightEarGuid, option.leftEarGuid); }
void CharacterBehaviour::ApplyWings(const WingAsset& option) { skinData.wingHandler.Apply(option.wingGuid); }
void CharacterBehaviour::ApplyTail(const TailAsset& option) { skinData.tailHandler.Apply(option.tailMeshGuid); }
void CharacterBehaviour::ApplySkinColor(const SkinColorAsset& option) { skinData.bodyColorHandler.Apply(option.color); }

}  // namespace Core::Entities::Character_2
