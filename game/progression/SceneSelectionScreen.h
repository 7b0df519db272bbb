#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace Core::Enitites {
class SceneSelectionItem;
}

namespace Common::Scripts::Base::Core::Other {

// The scene-selection menu's backdrop: holds the scene tiles below it, taps one on a button's
// behalf and opens the feedback form.
class SceneSelectionScreen : public ::Core::Entities::IObject {
 public:
  // Run-time state:
  std::vector<engine::Ref<::Core::Enitites::SceneSelectionItem>> sceneSelectionItems;  // the tiles below, taken at Init

  // Marks the backdrop static and collects the tiles.
  void Init() override;
  // Buttons send "ChangeScene" with the tile (its object, or its object's name), and "LoadFeedback".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Taps the tile at its own position with the first finger.
  void ChangeScene(::Core::Enitites::SceneSelectionItem* item);
  void LoadFeedback();

 private:
  ::Core::Enitites::SceneSelectionItem* FindItem(const engine::MessageArg& arg) const;
};

}  // namespace Common::Scripts::Base::Core::Other
