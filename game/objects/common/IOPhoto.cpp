/*
 * Shows a stored picture on a prop and owns the sprite and texture made for it. A load goes from
 * the saved name through the store's bytes to a texture, a sprite and the renderer; saving writes
 * just the name back. The new pair is complete before the old one is freed, so a failed load
 * leaves the present look alone.
 */
#include "game/objects/common/IOPhoto.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/interaction/InteractionStatics.h"
#include "game/core/storage/StorageManager.h"
#include "game/objects/common/IOCamera.h"

namespace Core::Entities {

void IOPhoto::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, spriteRenderer);
}

void IOPhoto::Init() {
  id = Core::ID::SIMPLE;
  onReleaseFilter.AddInteractors({Core::ID::DELETE, Core::ID::GROUND, Core::ID::WALL, Core::ID::GROUNDSURFACE,
                                  Core::ID::CHARACTER_HAND, Core::ID::BOUNDARIES, Core::ID::BASKET, Core::ID::CHAIR,
                                  Core::ID::DUSTBIN, Core::ID::GAP, Core::ID::STICKYSURFACE});
  respawnable = false;
}

void IOPhoto::OnDestroy() {
  FreePicture();
  IOSimple::OnDestroy();
}

bool IOPhoto::OnDump() {
  DestroySceneObject();
  Core::Systems::InteractionStatics::Of(GetWorld()).Dump.Invoke();
  return true;
}

nlohmann::ordered_json IOPhoto::ToJSON(nlohmann::ordered_json node) {
  // A node that is no object, such as the null a plate passes for a fresh record, starts as an
  // empty object.
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IOSimple::ToJSON(std::move(node));
  node["spritePath"] = photoUrl;
  return node;
}

void IOPhoto::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  // A record that is no object, a missing key and a value that is no string all end in the same
  // warning, with photoUrl unchanged.
  auto it = node.is_object() ? node.find("spritePath") : node.end();
  if (it == node.end() || !it->is_string()) {
    GetWorld().GetLog().Warningf("{}: its record names no picture (\"spritePath\"); it shows none", Owner().Name());
    return;
  }
  // The name is kept even when the load fails, so the next save still writes it.
  photoUrl = it->get<std::string>();
  LoadPicture();
}

engine::SpriteRenderer* IOPhoto::Renderer() {
  if (!spriteRenderer) spriteRenderer = Owner().GetComponent<engine::SpriteRenderer>();
  return spriteRenderer.Get();
}

bool IOPhoto::LoadPicture() {
  engine::World& world = GetWorld();
  // The name comes from a save file: the store resolves it inside its own roots only.
  std::optional<std::vector<uint8_t>> bytes = StorageManager::ReadBytesNow(photoUrl);
  if (!bytes) {
    world.GetLog().Warningf("{}: its picture '{}' is not in the store; it shows none", Owner().Name(), photoUrl);
    return false;
  }
  engine::Texture2D* texture = engine::Texture2D::Decode(world, *bytes, photoUrl);
  if (!texture) return false;
  // The sprite covers the whole texture; at 150 pixels a unit a 300 by 150 picture is 2 by 1
  // units.
  engine::Sprite* sprite = engine::Sprite::Create(world, texture, {0, 0, static_cast<float>(texture->Width()),
                                                                   static_cast<float>(texture->Height())},
                                                  {0.5f, 0.5f}, Core::IOCamera::kPixelsPerUnit);
  // pictureTexture_ does not hold the new texture yet, so FreePicture would miss it; it has to be
  // destroyed here.
  if (!sprite) {
    world.System<engine::RenderSystem>().DestroyAsset(texture);
    return false;
  }
  // Must come before the two assignments, because it destroys whatever the fields hold at that
  // moment.
  FreePicture();
  pictureTexture_ = texture;
  picture_ = sprite;
  if (engine::SpriteRenderer* renderer = Renderer()) renderer->SetSprite(sprite);
  return true;
}

// Both refs are emptied at the end, so a second call finds nothing to destroy. Without a render
// system it leaves them as they are.
void IOPhoto::FreePicture() {
  engine::RenderSystem* render = GetWorld().FindSystem<engine::RenderSystem>();
  if (!render) return;
  if (engine::Sprite* sprite = picture_.Get()) render->DestroyAsset(sprite);
  if (engine::Texture2D* texture = pictureTexture_.Get()) render->DestroyAsset(texture);
  picture_.Reset();
  pictureTexture_.Reset();
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOPhoto, "IOPhoto");
