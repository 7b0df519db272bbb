#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/palette/CharacterPaletteData.h"
#include "game/palette/CharacterType.h"
#include "game/palette/PaletteTab.h"

namespace engine {
class Random;
class SceneObject;
}

namespace engine {
class Transform;
}
namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}

namespace Core::Systems::Palette {

class CharacterPalette;
class PaletteObject;

// The store behind one scene's character palette: the saved record of every palette character
// ("CharacterPalette.json"), the world lists the tabs show, and a weak cache of the characters that
// exist as scene objects. Made by the palette at every scene load.
class CharacterDatabase {
 public:
  static constexpr const char* CHARACTER_DATA_FILE = "CharacterPalette.json";
  static constexpr const char* CUSTOM_CHARACTERS_TAB_FILE = "FavouritesTab.json";
  static constexpr const char* SILHOUETTE_GUID = "CharacterBehaviour/SILHOUETTE";
  static constexpr const char* CUSTOM_CHARACTERS_FOLDER = "CharacterBehaviour/InSceneCreator/TwoLegged";
  static constexpr const char* CREATOR_SCENE = "TwoLeggedCC";

  explicit CharacterDatabase(CharacterPalette* owner);
  ~CharacterDatabase();

  engine::Ref<CharacterPalette> palette;
  std::vector<std::unique_ptr<CharacterPaletteData>> data;
  int currentIndex = 0;
  CharacterType currentType = CharacterType::ADULT;
  std::map<std::string, engine::Ref<PaletteObject>> allCharacters;
  std::vector<std::string> allCustomCharacters;  // insertion order, each once
  nlohmann::json characterStatesData = nlohmann::json::object();

  // Reads the saved states and the scene tabs and builds the world records.
  engine::Routine Load(std::vector<CharacterPaletteData*> shipped);
  // Writes "CharacterPalette.json", "SystemTabs.json" and "FavouritesTab.json".
  void SaveAll();
  void SaveCharacterState(PaletteObject* object);

  // The GUID list of a category (0: every world's adult characters); unlisted categories give an
  // empty tab.
  PaletteTab GetTab(int category) const;
  PaletteTab GetCustomCharactersTab() const;
  void SetWorld(IslandNames island);
  // The next world record, back to the first past the last.
  void ToggleWorld();
  void SetCharacterType(CharacterType type) { currentType = type; }
  // ADULT and KID swap (true); any other kind stays (false).
  bool ToggleCharacterType();
  // The adults of the first record of the island; none when no record has it.
  std::vector<std::string> GetCharacterGuidsFromIsland(IslandNames island) const;
  // The current world's kids first, then every other world's (the creator's own worlds left out).
  std::vector<std::string> GetAllKidsGuids() const;
  // The record's adults (kids) inserted into the list at the index (at most its end).
  static void AddAllGuid(const CharacterPaletteData& record, std::vector<std::string>& into, size_t at);
  static void AddAllKidsGuid(const CharacterPaletteData& record, std::vector<std::string>& into, size_t at);
  engine::SceneObject* GetCurrentWorldIconAnimation() const;

  PaletteObject* FetchCharacterFromCache(const std::string& guid);
  void PutCharacterInCache(const std::string& guid, PaletteObject* object);
  void RemoveCharacterFromCache(const std::string& guid) { allCharacters.erase(guid); }
  // Parks a character out of the scene: inactive and detached; with destroy also unloaded.
  void PutInBuffer(PaletteObject* object, bool destroy);

  // The one way a palette character comes back: the cache, else the asset resolver (a template is
  // copied, a custom character comes rebuilt), cached, parked and given its saved record.
  PaletteObject* GetCharacterByGuid(const std::string& guid);

  // --- Custom characters -------------------------------------------------------------------------
  // The project path of the template a creator of the type starts from.
  static const char* GetBaseCustomCreatorTemplate(CreatorType type);
  // A fresh custom character under parent, from the type's template, given the data ({"wearables",
  // "skin"}; null: empty), bound to the hub above it and cached under the custom GUID; not written.
  Core::Entities::Character_2::CharacterBehaviour* MakeCustomCharacter(const std::string& customGuid,
                                                                       engine::SceneObject* parent, CreatorType type,
                                                                       const nlohmann::json& node);
  // MakeCustomCharacter, then saved.
  Core::Entities::Character_2::CharacterBehaviour* GetEmptyCustomCharacter(const std::string& customGuid,
                                                                           engine::SceneObject* parent, CreatorType type,
                                                                           const nlohmann::json& node);
  // Writes the character's custom file first and only then records it, so a record never names a
  // file that is not complete. False (logged) when the file could not be written.
  // A character without a custom GUID (a template) is given one in the custom-characters folder first.
  bool SaveCustomCharacter(Core::Entities::Character_2::CharacterBehaviour* character);
  // "CharacterBehaviour/InSceneCreator/TwoLegged/" + a new GUID.
  static std::string NewCustomCharacterGuid(engine::Random& random);
  // The character's file goes and a fresh character of the type with the same custom GUID takes its
  // place (same parent, the given local position, its scale easing to the given one); the old one is
  // destroyed. Returns the new character, or none when the old one has no custom GUID.
  Core::Entities::Character_2::CharacterBehaviour* ResetCustomCharacter(
      Core::Entities::Character_2::CharacterBehaviour* character, engine::Vec3 localPosition, engine::Vec3 localScale,
      CreatorType type);
  void AddCustomCharacterGuid(const std::string& guid);
  template <class T>
  T* GetCharacterByGuid(const std::string& guid) {
    return dynamic_cast<T*>(GetCharacterByGuid(guid));
  }

 private:
  using GuidList = CharacterPaletteData::GuidList;

  void AddCustomCharacter(const std::string& guid);
  std::vector<std::string> CustomCharacterFiles() const;
  // The current record's list first, then the others' in record order, islands 15 and 16 left out.
  std::vector<std::string> CategoryGuids(GuidList CharacterPaletteData::*list) const;
  using AddList = void (*)(const CharacterPaletteData& record, std::vector<std::string>& into, size_t at);
  // The current record's list first, then every other world's, leaving out islands 9, 15 and 16.
  std::vector<std::string> WorldFirstGuids(AddList add) const;
  static void AddAll(const CharacterPaletteData& record, GuidList CharacterPaletteData::*list,
                     std::vector<std::string>& into, size_t at);
  std::vector<std::string> AllAdultGuids() const;
  std::vector<std::string> CreatedCharactersGuids() const;
  std::vector<std::string> RecentCharactersGuids() const;
};

}  // namespace Core::Systems::Palette
