/*
 * Turns button messages into actions: a scene change is resolved to a tile, which is then tapped
 * as if by the player, and a feedback request replaces the current screen with the form. The
 * search by name goes through the list filled by Init, so it finds nothing before Init has run.
 */
#include "game/progression/SceneSelectionScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/scenes/SceneSelectionItem.h"
#include "game/progression/FeedbackForm.h"
#include "game/progression/ScreenManager.h"

namespace Common::Scripts::Base::Core::Other {

void SceneSelectionScreen::Init() {
  isStatic = true;
  std::vector<::Core::Enitites::SceneSelectionItem*> found;
  Owner().GetComponentsInChildren(found, true);
  sceneSelectionItems.assign(found.begin(), found.end());
}

bool SceneSelectionScreen::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "ChangeScene") {
    ChangeScene(FindItem(arg));
  } else if (name == "LoadFeedback") {
    LoadFeedback();
  } else {
    return false;
  }
  return true;
}

::Core::Enitites::SceneSelectionItem* SceneSelectionScreen::FindItem(const engine::MessageArg& arg) const {
  // A click message brings the clicked button, which is a tile only when it carries one.
  if (auto* object = dynamic_cast<engine::SceneObject*>(arg.object))
    if (auto* item = object->GetComponent<::Core::Enitites::SceneSelectionItem>()) return item;
  // Without a clicked tile the message text is compared with the object names; empty references
  // are skipped, and of two tiles with the same name the first collected wins.
  for (const auto& item : sceneSelectionItems)
    if (item && item->Owner().Name() == arg.text) return item.Get();
  return nullptr;
}

void SceneSelectionScreen::ChangeScene(::Core::Enitites::SceneSelectionItem* item) {
  if (!item) {
    GetWorld().GetLog().Warning("ChangeScene was given no scene tile");
    return;
  }
  const engine::Vec3 at = item->Owner().transform().Position();
  // The scene is not opened from here: the tile's own OnTap decides what a tap does, so a button
  // and a finger take the same path.
  item->OnTap(engine::Vec2{at.x, at.y}, 0);
}

void SceneSelectionScreen::LoadFeedback() {
  // When the form cannot be made or has another class, the cast gives null; SetScreen then closes
  // the current screen and destroys a copy that was loaded but not opened.
  ScreenManager::SetScreen(dynamic_cast<FeedbackForm*>(ScreenManager::LoadScreen("Feedback")));
}

}  // namespace Common::Scripts::Base::Core::Other

ENGINE_REGISTER_TYPE(Common::Scripts::Base::Core::Other::SceneSelectionScreen, "SceneSelectionScreen");
