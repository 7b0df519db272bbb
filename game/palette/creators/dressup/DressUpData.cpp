// The dress-up screen's data: registered so content can name them; nothing reads them at run time.
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/characters/BodyWear.h"
#include "game/characters/FoldedWear.h"
#include "game/palette/creators/dressup/Characters.h"
#include "game/palette/creators/dressup/ClothSets.h"
#include "game/palette/creators/dressup/hairSet.h"

namespace DressUp {

// Content refers to the type by this string, so changing it breaks existing content.
ENGINE_REGISTER_TYPE(ClothSets, "ClothSets");
ENGINE_REGISTER_TYPE(Characters, "Characters");

// hairSet is not registered here because it is not named on its own: it is held by value as an
// element of Characters::hair.
void hairSet::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, hairFront);
  ENGINE_FIELD(v, hairBack);
}

void ClothSets::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, bodyWearables); }

// Member names serve as content keys, so characterVarients must keep its spelling. Its
// bodyWearables is a separate list from the one in ClothSets, though both use the same key.
void Characters::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, characterVarients);
  ENGINE_FIELD(v, hair);
  ENGINE_FIELD(v, eyeBall);
  ENGINE_FIELD(v, eyebrow);
  ENGINE_FIELD(v, mouth);
  ENGINE_FIELD(v, bodyWearables);
  ENGINE_FIELD(v, eyewear);
  ENGINE_FIELD(v, bodyColor);
  ENGINE_FIELD(v, headWear);
  ENGINE_FIELD(v, nose);
}

}  // namespace DressUp
