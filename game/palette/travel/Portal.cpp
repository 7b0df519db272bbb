/*
 * Carries palette characters between scenes by way of the shared portal tab. On departure
 * OpenRandomScene has SaveTeleporter record the travellers and then requests the load; on arrival
 * PortalOut parks a character and starts OnSceneLoad, which waits for loading to end and finishes
 * in JoinScene. Travellers are found among the portal's active descendants and not in a list, so
 * parenting is what puts someone aboard. Derived classes replace single steps and call back into
 * these, relying on the target fields being filled before the base departure runs.
 */
#include "game/palette/travel/Portal.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/GameSystemHandler.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/PaletteObject.h"

namespace Core::Systems::TelePort {

using Palette::CharacterPalette;
using Palette::ISystemTab;
using Palette::PaletteObject;

ENGINE_REGISTER_TYPE(Portal, "Portal");

void Portal::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, sceneName);
  ENGINE_FIELD(v, sceneID);
  ENGINE_FIELD(v, islanName);
  ENGINE_FIELD(v, bundleName);
}

void Portal::Init() { id = Core::ID::PORTAL; }

Core::Entities::IObject* Portal::OnPointerDown(engine::Vec2, int) { return nullptr; }
Core::Entities::IObject* Portal::OnPointerDrag(engine::Vec2, int) { return nullptr; }
Core::Entities::IObject* Portal::OnPointerUp(engine::Vec2, int) { return nullptr; }

std::vector<PaletteObject*> Portal::CarriedCharacters() const {
  // The search goes below direct children, so a character in a bed or chair that is itself aboard
  // is found too. The false leaves out inactive objects, among them those PortalOut has parked.
  return Owner().GetComponentsInChildren<PaletteObject>(false);
}

Core::Systems::GameSystemHandler* Portal::Handler() const {
  // The palette's running game system takes precedence over the hub's handler. With neither the
  // result is null, which the callers have to check.
  if (CharacterPalette* palette = CharacterPalette::Current())
    if (palette->CurrentGameSystem) return palette->CurrentGameSystem;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  return hub ? &hub->gameplay : nullptr;
}

void Portal::OpenRandomScene() {
  // Saving comes before the load request, and a portal with nobody aboard leaves the tab
  // untouched. The target fields are read on the next line, so an override has to set them before
  // calling this.
  if (!CarriedCharacters().empty()) SaveTeleporter(sceneName);
  GameManager_2::LoadScene(sceneName, HiddenSceneConfiguration(islanName, sceneID, bundleName));
}

void Portal::SaveTeleporter(const std::string&) {
  CharacterPalette* palette = CharacterPalette::Current();
  Palette::CharacterDatabase* database = palette ? palette->database.get() : nullptr;
  Core::Systems::GameSystemHandler* handler = Handler();
  // The loop runs over a separate list built beforehand, so moving characters out of the portal
  // and into the tab does not disturb it.
  for (PaletteObject* character : CarriedCharacters()) {
    std::shared_ptr<ISystemTab> tab = ISystemTab::GetSystemTab(ISystemTab::PORTAL_TAB);
    if (handler)
      std::erase_if(handler->paletteObjects,
                    [&](const engine::Ref<PaletteObject>& placed) { return placed.Get() == character; });
    ISystemTab::AddObjectTo(character, tab.get());
    tab->SaveObjectData(character);
    if (database) database->SaveCharacterState(character);
  }
}

void Portal::PortalOut(PaletteObject* character, const nlohmann::json&) {
  if (!character) return;
  character->SetParent(this);
  character->SetLocalPosition({0, 0, -11});
  character->Owner().SetActive(false);
  // Only a traveller that finds no routine set starts one; others are just parked, and the derived
  // classes bring those out themselves. The routine gets a Ref because the character may be gone
  // by the time it resumes.
  if (!loadRoutine) loadRoutine = StartRoutine(OnSceneLoad(engine::Ref<PaletteObject>(character)));
}

void Portal::JoinScene(PaletteObject* character) {
  if (!character) return;
  Core::Systems::GameSystemHandler* handler = Handler();
  if (handler) {
    auto& placed = handler->paletteObjects;
    // Prevents a second entry when a character that is already placed joins again.
    if (std::none_of(placed.begin(), placed.end(), [&](const auto& ref) { return ref.Get() == character; }))
      placed.emplace_back(character);
  }
  // The handler's own tab is preferred, then the one belonging to the hub. This step runs without
  // a handler as well, so the character still reaches a tab.
  std::shared_ptr<ISystemTab> tab = handler && handler->Tab() ? handler->Tab() : ISystemTab::GetSystemTab(GetISystem());
  ISystemTab::AddObjectTo(character, tab.get());
}

void Portal::MoveCameraHere() {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  Core::Entities::IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr;
  if (!scroll) return;
  engine::Vec3 target = scroll->camPosition;
  target.x = transform().Position().x;
  scroll->ChangeCameraPosition(target);
}

bool Portal::CanLoad() const { return !SceneLoading() && InBuild(sceneName); }

bool Portal::InBuild(const std::string& scene) const {
  // Without a scene loader the shell hands no scene on, so there is no build to check against.
  return !SceneBuilder::Instance() || GetWorld().IsSceneInBuild(scene);
}

bool Portal::SceneLoading() {
  SceneBuilder* loader = SceneBuilder::Instance();
  // No loader counts as not loading, so the arrival loops waiting on this end at once.
  return loader && loader->IsSceneLoading();
}

engine::Routine Portal::OnSceneLoad(engine::Ref<PaletteObject> character) {
  MoveCameraHere();
  if (PaletteObject* arriving = character.Get()) {
    // Released from the portal first, then set by world position, so it stands at the portal
    // without depending on it.
    arriving->SetParent(nullptr);
    arriving->SetPosition(transform().Position());
  }
  while (SceneLoading()) co_await engine::WaitNextFrame();
  // The reference is resolved again after the wait; JoinScene accepts null if the character has
  // gone.
  JoinScene(character.Get());
  // Emptying the handle lets a later PortalOut start a new arrival.
  loadRoutine = {};
}

}  // namespace Core::Systems::TelePort
