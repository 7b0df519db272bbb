#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class SceneObject;
}

namespace SceneCreator {

// A decorated room's tile in the room-decoration menu: shows the room's saved picture, opens the
// room in the decoration scene and, after a native question, resets it by deleting its files.
class RoomSelector : public engine::Component {
 public:
  static constexpr const char* ROOMS_FOLDER = "custom_rooms/";
  static constexpr const char* DECORATION_SCENE = "SceneCreator";

  // Content fields (keys as named):
  engine::Ref<engine::Image> roomImage;  // shows the saved picture; keeps the content's when there is none
  std::string roomId;  // names the room's files "custom_rooms/<roomId>.json" and ".png"; default empty
  engine::Ref<engine::SceneObject> resetButton;  // shown exactly while the room has a picture

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  // Buttons send "OnRoomSelected" and "ResetRoom".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Shows the saved picture when there is one that decodes, and the reset button when the file exists.
  void ShowSavedPicture();
  void OnRoomSelected();
  void ResetRoom();

 private:
  std::string RoomFile(const char* extension) const;
};

}  // namespace SceneCreator
