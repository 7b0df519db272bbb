/*
 * Passes the 23 option-button templates and the 23 content lists to a field visitor, so a
 * catalogue can expose them along with fields of its own.
 */
#include "game/palette/creators/CreatureCategories.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"

namespace Common::Scripts::CharacterCreator {

// The struct has no base and this method is not virtual, so the owning catalogue's field visit has
// to call it; otherwise these fields stay at their empty defaults.
void CreatureCategories::VisitCategoryFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, shirtTemplate);
  ENGINE_FIELD(v, pantTemplate);
  ENGINE_FIELD(v, hairTemplate);
  ENGINE_FIELD(v, beardTemplate);
  ENGINE_FIELD(v, mouthTemplate);
  ENGINE_FIELD(v, noseTemplate);
  ENGINE_FIELD(v, eyeTemplate);
  ENGINE_FIELD(v, eyebrowsTemplate);
  ENGINE_FIELD(v, headWearTemplate);
  ENGINE_FIELD(v, footwearTemplate);
  ENGINE_FIELD(v, eyeWearTemplate);
  ENGINE_FIELD(v, faceTemplate);
  ENGINE_FIELD(v, handTemplate);
  ENGINE_FIELD(v, legTemplate);
  ENGINE_FIELD(v, upperBodyTemplate);
  ENGINE_FIELD(v, hornTemplate);
  ENGINE_FIELD(v, earTemplate);
  // Keys follow the member names, capitals included, so renaming a member cuts it off from
  // existing content.
  ENGINE_FIELD(v, BodyPatternTemplate);
  ENGINE_FIELD(v, tailTemplate);
  ENGINE_FIELD(v, neckwearTemplate);
  ENGINE_FIELD(v, maskwearTemplate);
  ENGINE_FIELD(v, headpatternTemplate);
  ENGINE_FIELD(v, outfitTemplate);
  // Only the content's own lists are visited. The working lists of pointers and the button lists
  // are run-time state, tied to these in AppendRows.
  ENGINE_FIELD(v, shirtAssets);
  ENGINE_FIELD(v, pantAssets);
  ENGINE_FIELD(v, HairAssets);
  ENGINE_FIELD(v, beardAssets);
  ENGINE_FIELD(v, mouthAssets);
  ENGINE_FIELD(v, noseAssets);
  ENGINE_FIELD(v, eyeAssets);
  ENGINE_FIELD(v, eyebrowsAssets);
  ENGINE_FIELD(v, eyeWearAssets);
  ENGINE_FIELD(v, headWearAssets);
  ENGINE_FIELD(v, footWearAssets);
  ENGINE_FIELD(v, faceAssets);
  ENGINE_FIELD(v, handAssets);
  ENGINE_FIELD(v, legAssets);
  ENGINE_FIELD(v, upperBodyAssets);
  ENGINE_FIELD(v, hornAssets);
  ENGINE_FIELD(v, earAssets);
  ENGINE_FIELD(v, tailAssets);
  ENGINE_FIELD(v, bodyPatternAssets);
  ENGINE_FIELD(v, neckWearsAssets);
  ENGINE_FIELD(v, maskWearsAssets);
  ENGINE_FIELD(v, headPatternAssets);
  ENGINE_FIELD(v, outfitAssets);
}

}  // namespace Common::Scripts::CharacterCreator
