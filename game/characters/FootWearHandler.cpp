/*
 * Keeps one pair of shoes as current and mirrors its two sprites onto the character's feet. Init,
 * ApplyFootwear and outside callers all reach the two-argument Apply, which deals with the old
 * pair, copies the sprites and hides the new item under the wearer. Init must have stored the
 * character, or Apply refuses the shoes.
 */
#include "game/characters/FootWearHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/palette/creators/FootWearAsset.h"

namespace Core::Entities::Character_2 {

void FootWearHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, RFoot);
  ENGINE_FIELD(v, LFoot);
}

void FootWearHandler::Init(Core::Systems::Palette::PaletteObject* owner) {
  character = owner;
  const engine::SpriteRenderer* right = RFoot.Get();
  // Falls back from the right foot to the owner, and from there to the origin.
  const engine::Vec3 at = right ? right->transform().Position() : owner ? owner->transform().Position() : engine::Vec3{};
  if (Core::Entities::IOSimple* copy = CopyOfRestored(at)) Apply(copy, false);
}

bool FootWearHandler::Apply(Core::Entities::IObject* item, bool destroyCurrent) {
  auto* owner = dynamic_cast<CharacterBehaviour*>(character.Get());
  auto* shoes = dynamic_cast<FootWear*>(item);
  if (!owner || !shoes) return false;
  // The same pair applied again must not drop or destroy itself. In edit mode the old pair is
  // neither dropped nor destroyed here.
  if (Core::Entities::IOSimple* old = current.Get(); old && old != shoes && !owner->isEditMode) {
    if (destroyCurrent) {
      old->DestroySceneObject();
    } else {
      // A worn pair is inactive, so it is switched on before it is dropped; otherwise it would lie
      // there unseen.
      old->Owner().SetActive(true);
      owner->OnObstructInteractee(old);
      old->SetParent(nullptr);
    }
  }
  engine::SpriteRenderer* left = LFoot.Get();
  engine::SpriteRenderer* right = RFoot.Get();
  // Both shoe renderers are needed. With just one, both feet are cleared and a warning is logged,
  // yet the pair still counts as worn and the result is true.
  if (shoes->LFoot && shoes->RFoot) {
    if (left) left->SetSprite(shoes->LFoot->GetSprite());
    if (right) right->SetSprite(shoes->RFoot->GetSprite());
  } else {
    if (left) left->SetSprite(nullptr);
    if (right) right->SetSprite(nullptr);
    owner->GetWorld().GetLog().Warningf("Foot wear {} has no foot renderers", shoes->Owner().Name());
  }
  current = shoes;
  shoes->SetParent(owner);
  shoes->Owner().SetActive(false);
  return true;
}

void FootWearHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  if (!item || item != current.Get()) return;
  // Set on the renderers directly, because FootWear's own SetSortingOrder does nothing.
  for (engine::SpriteRenderer* renderer : item->Owner().GetComponentsInChildren<engine::SpriteRenderer>(true))
    renderer->SetSortingOrder(0);
  current.Reset();
}

void FootWearHandler::ApplyFootwear(const Character::Creator::FootWearAsset& option) {
  FootWear* held = Current();
  // Choosing the template already worn keeps the held pair, with no new copy.
  if (held && held->TemplateGuid() == option.footWearGuid) return;
  if (held) {
    held->Owner().SetParent(nullptr);
    held->Owner().SetActive(false);
    // Cleared before Apply is called below, so that Apply finds no old pair and drops nothing.
    current.Reset();
  }
  engine::Ref<FootWear> worn;
  if (!option.footWearGuid.empty() && option.footWearGuid != "none") {
    CharacterBehaviour* wearer = dynamic_cast<CharacterBehaviour*>(character.Get());
    FootWear* templ = dynamic_cast<FootWear*>(Resolve(option.footWearGuid));
    if (wearer && templ) {
      engine::SceneObject* copy = wearer->GetWorld().Instantiate(templ->Owner());
      copy->SetName(templ->Owner().Name());
      worn = copy->GetComponent<FootWear>();
      // The copy gets its wearer's interactive system before Apply parents it.
      if (worn) worn->SetISystem(wearer->GetISystem());
    }
  }
  if (worn) {
    Apply(worn.Get(), false);
    return;
  }
  // Reached for an empty GUID, for "none", and when no pair could be made from the template.
  for (engine::SpriteRenderer* foot : {RFoot.Get(), LFoot.Get()})
    if (foot) foot->SetSprite(nullptr);
}

}  // namespace Core::Entities::Character_2
