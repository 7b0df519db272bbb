/*
 * Gives palette characters their shared behaviour: which GUID identifies them, how they switch
 * between palette and scene, and how their scene position is written and read back. The inPalette
 * flag ties this together: EnableTouchCollider sets it, and the interaction handlers answer from
 * it. GetSceneStateData writes the position that PlaceInsideScene later reads through the helpers
 * below, which also accept other stored shapes. Most steps go through the hub from GetISystem,
 * which may be null, so its users check it or fall back.
 */
#include "game/palette/PaletteObject.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SceneFile.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/ISystemTab.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(PaletteObject, "PaletteObject");

namespace {

// Brings a coordinate to text whether it was stored as a string or a number, so Coordinate parses
// both alike. A null, a bool or a nested value becomes empty text.
std::string TextOf(const nlohmann::json& item) {
  if (item.is_string()) return item.get<std::string>();
  if (item.is_number()) return engine::FormatNumber(item.get<double>());
  return {};
}

// Takes the text by value and erases in that copy, so the caller's string stays as it was.
std::string Without(std::string text, std::string_view characters) {
  std::erase_if(text, [&](char c) { return characters.find(c) != std::string_view::npos; });
  return text;
}

// Reads one coordinate; text that is no number of the float range is logged and reads as 0.
float Coordinate(const std::string& text, std::string_view what) {
  std::optional<float> value = engine::ParseFloat(text);
  if (value) return *value;
  if (engine::World* world = engine::World::Current())
    world->GetLog().Warningf("Palette character scene state: {} \"{}\" is no number; 0 is used", what, text);
  return 0;
}

// The "pos" key wins over the three axis keys. When it is present but is no array of 3 or 6
// entries, the result is the origin and the axis keys are not consulted.
engine::Vec3 ScenePosition(const nlohmann::json& state) {
  if (!state.is_object()) return {};
  auto pos = state.find("pos");
  if (pos != state.end()) {
    if (!pos->is_array()) return {};
    float v[3] = {0, 0, 0};
    // Three entries are read as they stand; six are joined in pairs. So "1", "5", "-2", "25", "0",
    // "0" become the texts 1.5, -2.25 and 0.0.
    if (pos->size() == 3) {
      for (int i = 0; i < 3; ++i) v[i] = Coordinate(TextOf((*pos)[i]), "pos");
    } else if (pos->size() == 6) {
      // A number whose decimal part was split off at its separator: whole part, then the digits.
      for (int i = 0; i < 3; ++i)
        v[i] = Coordinate(TextOf((*pos)[2 * i]) + "." + Without(TextOf((*pos)[2 * i + 1]), ",."), "pos");
    } else {
      return {};
    }
    return {v[0], v[1], v[2]};
  }
  // A missing axis counts as 0 without a warning, unlike text that fails to parse. Quotation marks
  // inside the text are stripped first, since the parser is meant to see only the number.
  auto axis = [&](const char* key) {
    auto it = state.find(key);
    return it == state.end() ? 0.0f : Coordinate(Without(TextOf(*it), "\""), key);
  };
  return {axis("pos_x"), axis("pos_y"), axis("pos_z")};
}

// One key is enough: a state with only "pos_x" counts as placed, with y and z read as 0. An
// unusable "pos" counts too and leads to the origin, not to the default spot.
bool HasPosition(const nlohmann::json& state) {
  return state.is_object() &&
         (state.contains("pos") || state.contains("pos_x") || state.contains("pos_y") || state.contains("pos_z"));
}

}  // namespace

void PaletteObject::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, characterCategory);
  ENGINE_FIELD(v, customizedGuid);
  ENGINE_FIELD(v, inPalette);
  ENGINE_FIELD(v, InPalleteScaleFactor);
}

std::string PaletteObject::PreferredGuid() const { return customizedGuid.empty() ? templateGuid : customizedGuid; }

void PaletteObject::ScaleInPalette() {
  SetLocalScale({InPalleteScaleFactor, InPalleteScaleFactor, InPalleteScaleFactor});
}

// A registered touch collider and inPalette are opposites, so both change here together. Without a
// hub neither does, and the flag keeps its former value.
void PaletteObject::EnableTouchCollider(bool enable) {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub) return;
  inPalette = !enable;
  if (enable) hub->RegisterTouchCollider(TouchCollider(), this);
  else hub->UnRegisterTouchCollider(TouchCollider());
}

void PaletteObject::OnSelected() {
  IObject::OnSelected();
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Character")
      .Add("Character_Selected", CharacterTypeName(characterCategory) + "_" + Owner().Name())
      .Send();
}

bool PaletteObject::OnHandleInteractee(Core::Entities::IObject*) { return !inPalette; }

bool PaletteObject::OnObstructInteractee(Core::Entities::IObject*) { return !inPalette; }

bool PaletteObject::IsReadyToUnload() {
  // The palette removes its characters itself; a scene's own unloading never does.
  GetWorld().GetLog().Info("Refused to unload " + Owner().Name());
  return false;
}

void PaletteObject::InitInCreateMode() {
  CharacterPalette* palette = CharacterPalette::Current();
  if (!palette) return;
  // Either picker may be unset, so each is checked on its own.
  for (AnimationSelector* picker : {palette->animationSelector.Get(), palette->petAnimationSelector.Get()})
    if (picker) picker->HideUI();
}

// The three keys must stay the ones ScenePosition and HasPosition look for, or a saved character
// would come back at the default spot.
nlohmann::json PaletteObject::GetSceneStateData(ISystemTab*) {
  engine::Vec3 p = transform().Position();
  engine::Log& log = GetWorld().GetLog();
  return {{"pos_x", Core::Systems::SceneFile::WritePosition(p.x, "pos_x", log)},
          {"pos_y", Core::Systems::SceneFile::WritePosition(p.y, "pos_y", log)},
          {"pos_z", Core::Systems::SceneFile::WritePosition(p.z, "pos_z", log)}};
}

void PaletteObject::PlaceInsideScene(const nlohmann::json& sceneState) {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // The check comes first because ScenePosition returns the origin for a state without a position,
  // which could not be told from a character that really stood there.
  if (HasPosition(sceneState)) {
    SetPosition(ScenePosition(sceneState));
  } else {
    GetWorld().GetLog().Warning(PreferredGuid() + ": its scene state holds no position; placed at the scene's default spot");
    SetPosition(ISystemTab::DefaultSpot(hub, *this));
  }
  float scale = hub ? hub->CharScale : 1.0f;
  // Only x and y take the hub's scale; z stays 1. Without a hub the target is 1 on all axes.
  SetLocalScaleLerped({scale, scale, 1});
}

void PaletteObject::UnloadObject() {
  // Saving comes before the hub link is cut and the object destroyed, because the database is
  // handed the live character to record.
  if (CharacterPalette* palette = CharacterPalette::Current())
    if (palette->database) palette->database->SaveCharacterState(this);
  Owner().SetActive(false);
  SetISystem(nullptr);
  GetWorld().Destroy(&Owner());
}

bool PaletteObject::DropBelowFeet(Core::Entities::IObject* object) {
  // An object level with the feet still passes; only one strictly lower is refused.
  if (!object || object->Bottom() < Bottom()) return false;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  Core::Entities::IEMainGround* ground = hub ? hub->mainGround.Get() : nullptr;
  // The target lies 0.1 under the character's lower edge: with the edge at 2 the object drops to
  // 1.9. The ground's depth is asked for that same height, and without a ground the object keeps
  // its own z.
  const float feet = Bottom() - 0.1f;
  object->DropTo(feet, ground ? ground->GetZOrder(feet) : object->Position().z);
  return true;
}

void PaletteObject::PlayHubSound(const char* key) {
  PlayOneShot(SoundKey(key, ""), 1);
}

void PaletteObject::PutFirstAmongRecent() {
  std::vector<std::string>& recent = Core::Systems::InteractiveSystem::RecentCharacters();
  const std::string guid = PreferredGuid();
  // Erasing equal entries before the insert keeps the GUID unique: a, b, c with b chosen becomes
  // b, a, c.
  std::erase(recent, guid);
  recent.insert(recent.begin(), guid);
}

}  // namespace Core::Systems::Palette
