/*
 * Lights a scene's puzzle, starting from SetParent: it looks the puzzle up if need be, stops the
 * routines of the last change, then starts HighLightObj or DefaultObj. Those two swap materials
 * and orders, switch the slots and leave the alpha work to FadeIn and FadeOut. Run keeps the
 * handle of each routine in lighting_, so StopLighting reaches the nested fades too. Pieces and
 * slots sit in parallel lists, matched by index.
 */
#include "game/characters/Eyewear_PetS.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Scene.h"
#include "game/bases/common/PhotoPuzzle.h"
#include "game/characters/CharacterBehaviour.h"

ENGINE_REGISTER_TYPE(Eyewear_PetS, "Eyewear_PetS");

namespace {

void SetAlpha(engine::SpriteRenderer& renderer, float alpha) {
  engine::Color c = renderer.GetColor();
  c.a = alpha;
  renderer.SetColor(c);
}

}  // namespace

void Eyewear_PetS::VisitFields(engine::FieldVisitor& v) {
  EyeWear::VisitFields(v);
  ENGINE_FIELD(v, puzzleHighlight);
  ENGINE_FIELD(v, defaultmat);
  ENGINE_FIELD(v, highlightMat);
  ENGINE_FIELD(v, alphaSprite);
  ENGINE_FIELD(v, ToChangeSprite);
}

void Eyewear_PetS::Init() {
  EyeWear::Init();
  ObjectsToHighlight.clear();
  slots.clear();
  pieces.clear();
  // An overlay set by the content, or made by an earlier Init, is kept, so running Init again adds
  // no second one. Without a main camera there is none, and the puzzle lights up without dimming.
  if (ToChangeSprite) return;
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) return;
  engine::SceneObject* overlay = GetWorld().CreateObject(OverlayName, &camera->Owner());
  overlay->transform().SetLocalScale({OverlayScale, OverlayScale, OverlayScale});
  overlay->transform().SetLocalPosition({0, 0, 0.51f});
  auto* renderer = overlay->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(alphaSprite.Get());
  renderer->SetColor(OverlayColor);
  ToChangeSprite = renderer;
  overlay->SetActive(false);
}

void Eyewear_PetS::FindPuzzle() {
  std::vector<Core::Entities::PuzzlePiece_BP*> foundPieces;
  std::vector<Core::Entities::PuzzleSlot_BP*> foundSlots;
  if (engine::Scene* scene = Owner().GetScene()) {
    for (const auto& root : scene->Roots()) {
      root->GetComponentsInChildren(foundPieces);
      root->GetComponentsInChildren(foundSlots);
    }
  }
  // A scene without pieces is looked at again at the next change of wearer, its slots with it.
  if (foundPieces.empty()) return;
  for (Core::Entities::PuzzlePiece_BP* piece : foundPieces) {
    // A piece with no renderer still takes its place as an empty entry; skipping it would pair the
    // later pieces with the wrong slots.
    ObjectsToHighlight.push_back(piece->Owner().GetComponent<engine::SpriteRenderer>());
    pieces.push_back(piece);
  }
  for (Core::Entities::PuzzleSlot_BP* slot : foundSlots)
    slots.push_back(slot->Owner().GetComponent<engine::SpriteRenderer>());
}

void Eyewear_PetS::SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform) {
  if (pieces.empty()) FindPuzzle();
  // This must come before the new routine starts: glasses taken off within 0.1 s would otherwise
  // have the waiting HighLightObj light the pieces after DefaultObj had put them back.
  StopLighting();
  if (puzzleHighlight && dynamic_cast<Core::Entities::Character_2::CharacterBehaviour*>(newParent)) {
    Run(HighLightObj());
    GetWorld().GetLog().Info("Highlight");
  } else {
    Run(DefaultObj());
  }
  EyeWear::SetParent(newParent, parentTransform);
}

void Eyewear_PetS::Run(engine::Routine routine) { lighting_.push_back(StartRoutine(std::move(routine))); }

void Eyewear_PetS::StopLighting() {
  for (engine::RoutineHandle handle : lighting_) StopRoutine(handle);
  lighting_.clear();
}

engine::Routine Eyewear_PetS::HighLightObj() {
  if (engine::SpriteRenderer* overlay = ToChangeSprite.Get()) {
    overlay->Owner().SetActive(true);
    Run(FadeIn(ToChangeSprite));
  }
  co_await engine::WaitSeconds(0.1);
  // The pieces set the count: with 5 pieces and 3 slots, pieces 3 and 4 change material but have
  // no slot to show.
  for (size_t i = 0; i < ObjectsToHighlight.size(); ++i) {
    if (engine::SpriteRenderer* piece = ObjectsToHighlight[i].Get()) {
      piece->SetSharedMaterial(highlightMat.Get());
      piece->SetSortingOrder(1);
    }
    if (i >= slots.size() || !slots[i]) continue;
    slots[i]->SetEnabled(true);
    Run(FadeIn(slots[i]));
  }
}

engine::Routine Eyewear_PetS::DefaultObj() {
  if (ToChangeSprite) Run(FadeOut(ToChangeSprite));
  for (size_t i = 0; i < ObjectsToHighlight.size(); ++i) {
    if (engine::SpriteRenderer* piece = ObjectsToHighlight[i].Get()) {
      piece->SetSharedMaterial(defaultmat.Get());
      piece->SetSortingOrder(0);
    }
    if (i < slots.size() && slots[i]) slots[i]->SetEnabled(false);
  }
  co_await engine::WaitSeconds(0.1);
  if (engine::SpriteRenderer* overlay = ToChangeSprite.Get()) overlay->Owner().SetActive(false);
}

// The reference is taken by value because the routine outlives the call and the lists may change
// meanwhile. It is looked up again after each wait, so a destroyed renderer ends the fade.
engine::Routine Eyewear_PetS::FadeIn(engine::Ref<engine::SpriteRenderer> renderer) {
  float a = 0;
  while (engine::SpriteRenderer* r = renderer.Get()) {
    SetAlpha(*r, r->GetColor().a < 1 ? a : 1);
    // At 0.02 s a frame this adds 0.04, so a full fade takes about 25 frames, or half a second at
    // any frame rate.
    a += 2 * static_cast<float>(r->GetWorld().DeltaTime());
    if (a >= 1) {
      SetAlpha(*r, 1);  // the last step lands on full, not just short of it
      co_return;
    }
    co_await engine::WaitNextFrame();
  }
}

engine::Routine Eyewear_PetS::FadeOut(engine::Ref<engine::SpriteRenderer> renderer) {
  float a = 1;
  while (engine::SpriteRenderer* r = renderer.Get()) {
    SetAlpha(*r, r->GetColor().a > 0.001f ? a : 0);
    a -= 2 * static_cast<float>(r->GetWorld().DeltaTime());
    // A remainder this small counts as clear, so rounding left by the repeated subtraction does
    // not cost another frame.
    if (a <= 0.001f) {
      SetAlpha(*r, 0);
      co_return;
    }
    co_await engine::WaitNextFrame();
  }
}
