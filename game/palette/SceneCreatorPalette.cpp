#include "game/palette/SceneCreatorPalette.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(SceneCreatorPalette, "SceneCreatorPalette");

void SceneCreatorPalette::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, paletteHidePosition);
  ENGINE_FIELD(v, paletteShowPosition);
  ENGINE_FIELD(v, cameraHidePosition);
  ENGINE_FIELD(v, cameraShowPosition);
  ENGINE_FIELD(v, toggleButton);
}

void SceneCreatorPalette::OnCreate() {
  IObject::OnCreate();
  SetISystem();
}

void SceneCreatorPalette::Init() {
  IObject::Init();
  isStatic = true;
  localPos = transform().LocalPosition();
}

void SceneCreatorPalette::IUpdate() {
  const float target = static_cast<float>(static_cast<int>(IsShowing));
  const float step = std::clamp(8.0f * static_cast<float>(GetWorld().DeltaTime()), 0.0f, 1.0f);
  paletteVisiblity += (target - paletteVisiblity) * step;
  transform().SetLocalPosition(
      {localPos.x, paletteHidePosition + (paletteShowPosition - paletteHidePosition) * paletteVisiblity, localPos.z});
  camOffsetY = cameraHidePosition + (cameraShowPosition - cameraHidePosition) * std::clamp(paletteVisiblity, 0.0f, 1.0f);
}

void SceneCreatorPalette::TogglePalette(State state) {
  IsShowing = state;
  if (engine::Button* button = toggleButton.Get())
    if (auto* animator = button->Owner().GetComponent<engine::Animator>())
      animator->SetBool("IsShowing", state == State::Visible);
}

void SceneCreatorPalette::TogglePalette() {
  TogglePalette(IsShowing == State::Visible ? State::Hidden : State::Visible);
}

}  // namespace Core::Systems::Palette
