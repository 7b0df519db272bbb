/*
 * Runs the room's decorate mode from scene load to the way out. Loading creates an inactive
 * palette and restores the wall and floor coverings; entering and leaving the mode then switch the
 * palette, the trash area and the button's animator. Unloading writes the coverings back under the
 * keys that loading reads. The back action starts a routine that clears the screen of controls,
 * saves a picture of the room and passes the back action on to the game manager.
 */
#include "game/core/interaction/CreatorSystemHandler.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "game/core/entities/IEntity.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/StorageManager.h"
#include "game/core/util/Utilities.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/IESkinnedFloor.h"
#include "game/palette/IESkinnedWall.h"
#include "game/palette/SceneCreatorPalette.h"
#include "game/palette/SceneCreatorPaletteData.h"

namespace Core::Systems {

using Palette::SceneCreatorPalette;
using Palette::State;

// Hashed once, so the SetBool calls pass an id instead of the name.
const int CreatorSystemHandler::IsCreator = engine::Animator::StringToHash("isCreator");

void CreatorSystemHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, sceneCreatorPaletteData);
  ENGINE_FIELD(v, skinnedWall);
  ENGINE_FIELD(v, skinnedFloor);
  ENGINE_FIELD(v, trash);
  ENGINE_FIELD(v, creatorSwitch);
}

SceneCreatorPalette* CreatorSystemHandler::palette() const { return palette_.Get(); }

void CreatorSystemHandler::SetPalette(SceneCreatorPalette* value) { palette_ = value; }

engine::Routine CreatorSystemHandler::OnSceneLoaded(nlohmann::json, nlohmann::json sceneData) {
  InteractiveSystem* hub = iSystem.Get();
  if (!hub) co_return;
  AssetLoader* assets = AssetLoader::Instance();
  SceneCreatorPalette* templ = assets ? assets->LoadAssetByPath<SceneCreatorPalette>(PALETTE_PATH) : nullptr;
  if (templ) {
    // The palette is attached to the camera's object, or to the hub's own when there is no camera.
    engine::SceneObject* dock = hub->Camera ? &hub->Camera->Owner() : &hub->Owner();
    engine::SceneObject* copy = hub->GetWorld().Instantiate(templ->Owner(), dock);
    palette_ = copy ? copy->GetComponent<SceneCreatorPalette>() : nullptr;
    // The copy stays inactive until OnEnter shows it.
    if (copy) copy->SetActive(false);
  } else {
    hub->GetWorld().GetLog().Warningf("No decoration palette at {}: decorate mode runs without one", PALETTE_PATH);
  }
  // Data that is not a JSON object is skipped, and a missing key leaves that covering as it is.
  if (sceneData.is_object()) {
    if (sceneData.contains("SkinnedWall"))
      if (auto* wall = skinnedWall.Get()) wall->FromJSON(sceneData["SkinnedWall"]);
    if (sceneData.contains("SkinnedFloor"))
      if (auto* floor = skinnedFloor.Get()) floor->FromJSON(sceneData["SkinnedFloor"]);
  }
  isActive_ = true;
  engine::SceneObject* button = creatorSwitch.Get();
  animator = button ? button->GetComponent<engine::Animator>() : nullptr;
}

engine::Routine CreatorSystemHandler::OnSceneUnload(nlohmann::ordered_json* data) {
  if (!data) co_return;
  // A covering that is not set adds no key, so the next load leaves it alone.
  if (auto* wall = skinnedWall.Get()) (*data)["SkinnedWall"] = wall->ToJSON(nullptr);
  if (auto* floor = skinnedFloor.Get()) (*data)["SkinnedFloor"] = floor->ToJSON(nullptr);
}

engine::Vec3 CreatorSystemHandler::UpdateCamera(engine::Vec3 current) {
  InteractiveSystem* hub = iSystem.Get();
  Core::Entities::IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr;
  // Without a scrolling object x and y stay as they are and only the depth is set.
  if (!scroll) return {current.x, current.y, -50};
  SceneCreatorPalette* shown = palette_.Get();
  // The offset applies whenever a palette exists, even a hidden one: camPosition.y 1 with
  // camOffsetY 2 gives 3.
  float y = shown ? scroll->camPosition.y + shown->camOffsetY : current.y;
  return {scroll->camPosition.x, y, -50};
}

engine::Routine CreatorSystemHandler::OnEnter(ISystemHandler*) {
  if (engine::Animator* a = animator.Get()) a->SetBool(IsCreator, true);
  if (SceneCreatorPalette* shown = palette_.Get()) {
    // The state is set to Hidden before the object becomes active, so the palette does not come up
    // in the state it was left in.
    shown->TogglePalette(State::Hidden);
    shown->Owner().SetActive(true);
  }
  if (engine::SceneObject* area = trash.Get()) area->SetActive(true);
  co_return;
}

engine::Routine CreatorSystemHandler::OnExit(ISystemHandler*) {
  if (engine::SceneObject* area = trash.Get()) area->SetActive(false);
  if (engine::Animator* a = animator.Get()) a->SetBool(IsCreator, false);
  SceneCreatorPalette* shown = palette_.Get();
  if (!shown) co_return;
  shown->TogglePalette(State::NA);
  // The palette stays active for half a second after the switch to NA. It is fetched again
  // afterwards, because it may be gone by then.
  co_await engine::WaitSeconds(0.5);
  if (SceneCreatorPalette* still = palette_.Get()) still->Owner().SetActive(false);
}

void CreatorSystemHandler::InitIEntity(Core::Entities::IEntity* entity) {
  if (entity) entity->InitInCreateMode();
}

bool CreatorSystemHandler::OnBack() {
  // The routine runs on the hub and waits for the end of a frame at least, so OnBack returns
  // before the picture is taken.
  if (InteractiveSystem* hub = iSystem.Get()) hub->StartRoutine(ThumbnailAndExit());
  isActive_ = false;
  return true;
}

engine::Routine CreatorSystemHandler::ThumbnailAndExit() {
  // The trash area and the switch button go first so that they do not appear in the picture.
  if (engine::SceneObject* area = trash.Get()) area->SetActive(false);
  if (engine::SceneObject* button = creatorSwitch.Get()) button->SetActive(false);
  InteractiveSystem* hub = iSystem.Get();
  Palette::CharacterPalette* characters = hub ? hub->gameplay.palette() : nullptr;
  // One palette at most is closed here, the decoration palette before the character palette. The
  // one-second wait applies only if one was visible; otherwise the capture follows at the end of
  // this frame.
  if (SceneCreatorPalette* shown = palette_.Get(); shown && shown->IsShowing == State::Visible) {
    shown->TogglePalette();
    co_await engine::WaitSeconds(1);
  } else if (characters && characters->IsShowing == State::Visible) {
    characters->TogglePalette();
    co_await engine::WaitSeconds(1);
  }
  if (SceneCreatorPalette* shown = palette_.Get()) shown->Owner().SetActive(false);
  // ReadPixels needs a finished frame, and this one is drawn with the controls already hidden.
  co_await engine::WaitEndOfFrame();
  CaptureThumbnail();
  co_await engine::WaitNextFrame();
  // The exit does not depend on the capture: a thumbnail that fails is at most logged, and the
  // room is still left.
  if (GameManager_2* shell = GameManager_2::Existing()) shell->OnBack();
}

void CreatorSystemHandler::CaptureThumbnail() {
  InteractiveSystem* hub = iSystem.Get();
  if (!hub) return;
  engine::World& world = hub->GetWorld();
  // The scene id names the file, so without one there is nowhere to write the picture.
  if (!hub->sceneId || hub->sceneId->empty()) {
    world.GetLog().Warning("Room thumbnail not written: the scene has no scene id");
    return;
  }
  // The centre square of the screen, as large as its shorter side, so that a portrait screen is
  // read inside its bounds too.
  const engine::DeviceProfile& device = world.Device();
  const int width = device.screenWidth, height = device.screenHeight;
  const int side = std::min(width, height);
  if (side <= 0) {
    world.GetLog().Warningf("Room thumbnail not written: the screen is {} x {}", width, height);
    return;
  }
  engine::Texture2D square(side, side, engine::TextureFormat::RGB24);
  // On a 1920 x 1080 screen the side is 1080 and the square starts at x 420, y 0; on 1080 x 1920
  // it starts at x 0, y 420.
  square.ReadPixels(engine::Rect(static_cast<float>((width - side) / 2), static_cast<float>((height - side) / 2),
                                 static_cast<float>(side), static_cast<float>(side)),
                    0, 0);
  square.Apply();
  // Source and thumbnail are both square, so scaling to 500 x 500 does not distort the picture.
  auto thumbnail = Utilities::ScaleTexture(square, THUMBNAIL_WIDTH, THUMBNAIL_HEIGHT);
  if (!thumbnail) return;
  thumbnail->Apply();
  std::vector<uint8_t> png = engine::EncodePng(thumbnail->Width(), thumbnail->Height(), thumbnail->Data(), false);
  // An empty encoding skips the write and ends in the same warning as a failed write.
  if (png.empty() || !StorageManager::Write(ThumbnailFileName(*hub->sceneId), std::span<const uint8_t>(png)))
    world.GetLog().Warningf("Room thumbnail {} could not be written", ThumbnailFileName(*hub->sceneId));
}

}  // namespace Core::Systems
