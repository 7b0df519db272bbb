/*
 * Drives a room tile from two files that share the room's id, a picture and a JSON file. The
 * picture is read on start and again after a reset, and its presence decides whether the reset
 * button shows. Button messages lead either to the decoration scene or to a native dialog whose
 * answer arrives through a callback.
 */
#include "game/progression/legacy/RoomSelector.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/storage/StorageManager.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"

namespace SceneCreator {

void RoomSelector::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, roomImage);
  ENGINE_FIELD(v, roomId);
  ENGINE_FIELD(v, resetButton);
}

void RoomSelector::OnStart() { ShowSavedPicture(); }

bool RoomSelector::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "OnRoomSelected") {
    OnRoomSelected();
  } else if (name == "ResetRoom") {
    ResetRoom();
  } else {
    // Unknown messages are reported as not handled.
    return false;
  }
  return true;
}

// With roomId "7" and ".png" this gives "custom_rooms/7.png".
std::string RoomSelector::RoomFile(const char* extension) const { return ROOMS_FOLDER + roomId + extension; }

void RoomSelector::ShowSavedPicture() {
  const std::optional<std::vector<uint8_t>> bytes = StorageManager::ReadBytesNow(RoomFile(".png"));
  // Follows the file's existence and not its content, so a room whose picture is empty or does not
  // decode can still be reset.
  if (resetButton) resetButton->SetActive(bytes.has_value());
  if (!bytes || bytes->empty()) return;
  engine::World& world = GetWorld();
  engine::Texture2D* texture = engine::Texture2D::Decode(world, *bytes, RoomFile(".png"));
  if (!texture) {
    world.GetLog().Warningf("The picture of room \"{}\" does not decode; the tile keeps its own", roomId);
    return;
  }
  // Thumbnails are 500 x 500; a picture of another size is shown whole.
  const engine::Rect whole{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  engine::Sprite* sprite = engine::Sprite::Create(world, texture, whole, {0.5f, 0.5f});
  // The image is touched only after every step has succeeded; until then it keeps the sprite it
  // had.
  if (roomImage && sprite) roomImage->sprite = sprite;
}

void RoomSelector::OnRoomSelected() {
  SceneConfig config = NewSceneConfig();
  // The config names the room, without an extension, while the scene actually loaded is the shared
  // DECORATION_SCENE.
  FW_JSONHelper::SetSceneIDName(*config, ROOMS_FOLDER + roomId);
  (*config)["createMode"] = true;
  GameManager_2::LoadScene(DECORATION_SCENE, config);
}

void RoomSelector::ResetRoom() {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  if (!plugin || !plugin->UI()) {
    GetWorld().GetLog().Warning("No native dialog can ask about the room's reset; the room stays");
    return;
  }
  // The answer may come after the tile is gone, so the callback holds a Ref and tests it before
  // use.
  engine::Ref<RoomSelector> self(this);
  plugin->UI()->showDialog("Tovik", "Do you want to reset this room?", {"Yes", "Cancel"}, [self](int reply) {
    // The reply is the index into the button list: 0 is "Yes", and any other value leaves the
    // files alone.
    if (!self || reply != 0) return;
    StorageManager::Delete(self->RoomFile(".json"));
    StorageManager::Delete(self->RoomFile(".png"));
    self->ShowSavedPicture();
  });
}

}  // namespace SceneCreator

ENGINE_REGISTER_TYPE(SceneCreator::RoomSelector, "RoomSelector");
