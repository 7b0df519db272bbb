/*
 * Builds option buttons and gives the option kinds shared helpers that find a button's images and
 * turn GUIDs into sprites. InstantiateSceneObject makes the object, lets the derived FillButton
 * paint it, then records it in the page's list. Failed image lookups give null, which the setters
 * skip, and failed sprite lookups fall back to the creators' transparent sprite, so a FillButton
 * can chain these calls without checks.
 */
#include "game/palette/creators/WearableAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/characters/WornItem.h"
#include "game/core/storage/AssetLoader.h"
#include "game/palette/creators/CharacterCreatorBase.h"

namespace Character::Creator {

// Shared by all options and read only while a button is being filled; a later change does not
// repaint existing buttons.
engine::Ref<engine::SpriteRenderer> WearableAsset::faceBehindOptions;

void WearableAsset::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, identifier); }

engine::SceneObject* WearableAsset::InstantiateSceneObject(const engine::SceneObject* buttonTemplate,
                                                           ButtonList& buttons, engine::SceneObject* parent) {
  engine::World* world = engine::World::Current();
  // Without a current world nothing is made or appended, so callers must expect null.
  if (!world) return nullptr;
  const bool empty = ShowsEmptySign();
  const engine::SceneObject* original = empty ? CharacterCreatorBase::emptySign.Get() : buttonTemplate;
  // A missing sign or template still takes its place in the list, so later options keep their index.
  engine::SceneObject* made = original ? world->Instantiate(*original, parent)
                                       : world->CreateObject(empty ? "EmptySign" : "Option", parent);
  // The empty sign keeps its own picture, and a bare object made without a template has no images
  // to paint.
  if (!empty && original) FillButton(*made);
  buttons.emplace_back(made);
  return made;
}

engine::Sprite* WearableAsset::LoadSprites(std::string_view guid) {
  engine::Sprite* transparent = CharacterCreatorBase::transparentSprite.Get();
  AssetLoader* loader = AssetLoader::Instance();
  // The transparent sprite doubles as the loader's fallback and as the answer when there is no
  // loader.
  return loader ? loader->LoadAssetByGUID<engine::Sprite>(guid, transparent) : transparent;
}

std::vector<engine::Image*> WearableAsset::Images(engine::SceneObject& button) {
  std::vector<engine::Image*> images;
  // The lambda receives itself as a parameter because it cannot name itself to recurse. An
  // object's own images come before those of its children, and an inactive child is skipped with
  // its whole subtree. For a button with an image and two children with one each, index 1 is the
  // first child's image, or the second's when the first is inactive.
  auto walk = [&images](auto& self, engine::SceneObject& object) -> void {
    object.GetComponents(images);
    for (const auto& child : object.Children())
      if (child->ActiveSelf()) self(self, *child);
  };
  walk(walk, button);
  return images;
}

engine::Image* WearableAsset::ImageAt(engine::SceneObject& button, size_t index) {
  std::vector<engine::Image*> images = Images(button);
  return index < images.size() ? images[index] : nullptr;
}

engine::Image* WearableAsset::NamedImage(engine::SceneObject& button, std::string_view child) {
  engine::SceneObject* named = button.FindChild(child);
  return named ? named->GetComponent<engine::Image>() : nullptr;
}

engine::Image* WearableAsset::ImageWithin(engine::SceneObject& button, std::string_view child) {
  engine::SceneObject* named = button.FindChild(child);
  return named ? named->GetComponentInChildren<engine::Image>(true) : nullptr;
}

void WearableAsset::SetSprite(engine::Image* image, engine::Sprite* sprite) {
  if (image) image->sprite.Reset(sprite);
}

// The loader, the mesh and the mesh's sprite may each be absent; every such case ends in the
// transparent sprite.
engine::Sprite* WearableAsset::MeshSprite(std::string_view guid) {
  AssetLoader* loader = AssetLoader::Instance();
  engine::SpriteMesh* mesh = loader ? loader->LoadAssetByGUID<engine::SpriteMesh>(guid, nullptr) : nullptr;
  engine::Sprite* sprite = mesh ? mesh->GetSprite() : nullptr;
  return sprite ? sprite : CharacterCreatorBase::transparentSprite.Get();
}

void WearableAsset::SetMeshSprite(engine::Image* image, std::string_view guid) {
  if (!image) return;
  image->sprite.Reset(MeshSprite(guid));
  // White removes a tint left by the template, which would otherwise colour the picture.
  image->color = engine::Color::White();
}

engine::Sprite* WearableAsset::WornItemSprite(std::string_view guid, engine::Object* (*pick)(engine::Object*)) {
  AssetLoader* loader = AssetLoader::Instance();
  // An empty GUID and "none" mean no item, so they never reach the loader.
  engine::Object* found = loader && !guid.empty() && guid != "none" ? loader->LoadObjectByGUID(guid, pick) : nullptr;
  // An object of another class casts to null and is treated like one that was not found.
  auto* item = dynamic_cast<Core::Entities::Character_2::Wearable::WornItem*>(found);
  engine::Sprite* sprite = item ? item->GetSprite() : nullptr;
  return sprite ? sprite : CharacterCreatorBase::transparentSprite.Get();
}

void WearableAsset::ShowFaceBehind(engine::SceneObject& button) {
  const engine::SpriteRenderer* face = faceBehindOptions.Get();
  if (face) SetSprite(ImageAt(button, 1), face->GetSprite());
}

std::string WearableAsset::GuidAt(const nlohmann::json& node, const char* key) {
  if (!node.is_object()) return {};
  auto it = node.find(key);
  // A value of the wrong type counts as absent: {"wingGuid": 5} gives an empty string, where get
  // would throw.
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace Character::Creator
