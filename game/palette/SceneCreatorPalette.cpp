/*
 * Runs the decoration palette: a state picks hidden or shown, and IUpdate eases one visibility
 * value from which the panel height, camera offset and button places all follow. Pointer events
 * pass to the scrolling row, while taps on coverings go on to the hub's wall or floor. Categories
 * travel from ToggleCategory through the database object to the row. Init must run before these
 * work fully, as it builds that object, links the row and records the resting position.
 */
#include "game/palette/SceneCreatorPalette.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/CreatorContent.h"
#include "game/palette/IESkinnedFloor.h"
#include "game/palette/IESkinnedWall.h"
#include "game/palette/IOFloorpaper.h"
#include "game/palette/IOWallpaper.h"
#include "game/palette/SceneCreatorDB.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(SceneCreatorPalette, "SceneCreatorPalette");

void SceneCreatorPalette::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, paletteHidePosition);
  ENGINE_FIELD(v, paletteShowPosition);
  ENGINE_FIELD(v, cameraHidePosition);
  ENGINE_FIELD(v, cameraShowPosition);
  ENGINE_FIELD(v, toggleButton);
  ENGINE_FIELD(v, canvas);
  ENGINE_FIELD(v, content);
}

void SceneCreatorPalette::OnCreate() {
  IObject::OnCreate();
  // Done at creation so that Init can already ask for the hub and its catalogue.
  SetISystem();
}

void SceneCreatorPalette::Init() {
  IObject::Init();
  isStatic = true;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  sceneCreatorDB = std::make_shared<SceneCreatorDB>(hub ? hub->creator.sceneCreatorPaletteData.Get() : nullptr, this);
  // The database object and the row both have to be in place before ToggleCategory below, which
  // would otherwise return early or choose a category without filling the row.
  if (!content) content = Owner().GetComponentInChildren<CreatorContent>(true);
  if (CreatorContent* row = content.Get()) row->palette = this;
  ToggleCategory(SceneCreatorDB::CHAIRS);
  localPos = transform().LocalPosition();
  engine::Button* button = toggleButton.Get();
  if (!button) return;
  engine::Camera* camera = hub ? hub->Camera.Get() : nullptr;
  // An orthographic size is half the visible height: size 5 at aspect 1.6 gives 5 * 2 * 1.6 = 16
  // units of width, which puts the toggle at 16 / 2 - 1 = 7, one unit inside the right edge.
  const float w = camera ? camera->OrthographicSize() * 2 * camera->Aspect() : 0;
  engine::Vec3 toggle = button->transform().LocalPosition();
  toggle.x = w / 2 - 1;
  button->transform().SetLocalPosition(toggle);
  // Hidden places coincide with the toggle's x, and visible ones step left by the gap: with the
  // toggle at 7 the first two stand at 4.85 and 2.7.
  for (int i = 0; i < CATEGORY_BUTTONS; ++i) {
    hidePositions[i] = {toggle.x, -0.6f, toggle.z};
    visiblePositions[i] = {toggle.x - BUTTON_GAP * static_cast<float>(i + 1), -0.6f, toggle.z};
  }
}

void SceneCreatorPalette::IUpdate() {
  const float target = static_cast<float>(static_cast<int>(IsShowing));
  // The share covered grows with the frame time: 0.02 s gives 0.16. From 0.125 s on it is held at
  // 1, so a long frame lands on the target and does not overshoot.
  const float step = std::clamp(8.0f * static_cast<float>(GetWorld().DeltaTime()), 0.0f, 1.0f);
  paletteVisiblity += (target - paletteVisiblity) * step;
  // The camera offset and the buttons use this clamped value; the panel height uses the unclamped
  // one.
  const float shown = std::clamp(paletteVisiblity, 0.0f, 1.0f);
  transform().SetLocalPosition(
      {localPos.x, paletteHidePosition + (paletteShowPosition - paletteHidePosition) * paletteVisiblity, localPos.z});
  camOffsetY = cameraHidePosition + (cameraShowPosition - cameraHidePosition) * shown;
  if (engine::Button* button = toggleButton.Get())
    if (engine::SceneObject* bar = button->Owner().Parent()) {
      // Counts only the toggle's siblings, since the toggle shares the same parent and must stay
      // put. Siblings beyond the tenth have no stored place and are left where they are.
      int i = 0;
      for (const auto& child : bar->Children()) {
        if (child.get() == &button->Owner()) continue;
        if (i >= CATEGORY_BUTTONS) break;
        child->transform().SetLocalPosition(hidePositions[i] + (visiblePositions[i] - hidePositions[i]) * shown);
        ++i;
      }
    }
  if (CreatorContent* row = content.Get()) row->IUpdate();
}

Core::Entities::IObject* SceneCreatorPalette::OnPointerDown(engine::Vec2 point, int pointerId) {
  CreatorContent* row = content.Get();
  return row ? row->OnPointerDown(point, pointerId) : nullptr;
}

Core::Entities::IObject* SceneCreatorPalette::OnPointerDrag(engine::Vec2 point, int pointerId) {
  CreatorContent* row = content.Get();
  return row ? row->OnPointerDrag(point, pointerId) : nullptr;
}

Core::Entities::IObject* SceneCreatorPalette::OnPointerUp(engine::Vec2 point, int pointerId) {
  CreatorContent* row = content.Get();
  return row ? row->OnPointerUp(point, pointerId) : nullptr;
}

bool SceneCreatorPalette::OnTap(engine::Vec2 point, int pointerId) {
  CreatorContent* row = content.Get();
  IObject* item = row ? row->OnTap(point, pointerId) : nullptr;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!item || !hub) return false;
  // The item's type picks the surface. Any other item, or a hub without that surface, makes the
  // tap count as unhandled.
  Core::Entities::IEntity* surface = nullptr;
  if (dynamic_cast<Core::Entities::IOWallpaper*>(item)) surface = hub->creator.skinnedWall.Get();
  else if (dynamic_cast<Core::Entities::IOFloorpaper*>(item)) surface = hub->creator.skinnedFloor.Get();
  if (!surface) return false;
  // The row's own item is initialised and handed over, not a copy, before the surface takes its
  // look from it.
  item->Init();
  return surface->OnHandleInteractee(item);
}

bool SceneCreatorPalette::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "TogglePalette") {
    TogglePalette();
    return true;
  }
  if (name == "ToggleCategory") {
    ToggleCategory(arg.text);
    return true;
  }
  // Names not handled here go on to the base class.
  return IObject::OnMessage(name, arg);
}

void SceneCreatorPalette::TogglePalette(State state) {
  // Only the state changes at once; the panel, camera offset and buttons follow over the next
  // frames in IUpdate.
  IsShowing = state;
  if (engine::Button* button = toggleButton.Get())
    if (auto* animator = button->Owner().GetComponent<engine::Animator>())
      animator->SetBool("IsShowing", state == State::Visible);
}

void SceneCreatorPalette::TogglePalette() {
  TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible);
}

void SceneCreatorPalette::ToggleCategory(const std::string& category) {
  // Choosing the current category again stops here, so the row is not rebuilt.
  if (!sceneCreatorDB || !sceneCreatorDB->SetCategory(category)) return;
  if (CreatorContent* row = content.Get()) row->SetWrappers(sceneCreatorDB->GetWrappers(row->restLine));
}

}  // namespace Core::Systems::Palette
