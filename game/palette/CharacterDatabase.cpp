/*
 * Holds what the palette knows about its characters: a saved JSON record per GUID, the island
 * records with their GUID lists, the list of custom characters and a cache of live objects. Load
 * fills these from storage and from the shipped records, and has to finish before the tabs have
 * anything to show. GetTab and its helpers only join GUID lists; the objects are made later, in
 * GetCharacterByGuid, or in MakeCustomCharacter for custom ones. State changes collect in memory
 * through SaveCharacterState and reach the record file when SaveAll runs.
 */
#include "game/palette/CharacterDatabase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Guid.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/CustomAssetManager.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/PaletteFile.h"
#include "game/palette/PaletteObject.h"

namespace Core::Systems::Palette {

namespace {

// Marks the two records that Load builds itself. The lists gathered across the other worlds leave
// them out, because they have tabs of their own.
bool IsOwnIsland(IslandNames island) {
  return island == IslandNames::TwoLeggedCCPack_1 || island == IslandNames::Recent_Characters;
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

CharacterDatabase::CharacterDatabase(CharacterPalette* owner) : palette(owner) {}

CharacterDatabase::~CharacterDatabase() = default;

// The vector is taken by value so that it survives the waits, but the records it points to and
// this database must outlive the routine too.
engine::Routine CharacterDatabase::Load(std::vector<CharacterPaletteData*> shipped) {
  auto read = StorageManager::Read(CHARACTER_DATA_FILE, std::string("{}"));
  co_await read->Read();
  // If the read yields no data, an empty object is parsed, and every character then starts without
  // a record.
  characterStatesData = ParsePaletteFile(CHARACTER_DATA_FILE, read->data.value_or("{}"));
  co_await ISystemTab::Init();

  engine::World* world = engine::World::Current();
  // Added before the files, so it comes ahead of them in a fresh list. Having no current world
  // counts as not being in the creator scene.
  if (!world || world->ActiveSceneName() != CREATOR_SCENE) AddCustomCharacter(SILHOUETTE_GUID);

  const std::vector<std::string> customFiles = CustomCharacterFiles();
  // Every character created before is one of the custom characters, not only those saved in this scene.
  for (const std::string& guid : customFiles) AddCustomCharacter(guid);
  // Makes a repeated Load start over instead of appending a second set of records; currentIndex is
  // left as it was.
  data.clear();
  for (CharacterPaletteData* source : shipped) {
    if (!source) continue;
    // The shipped records themselves are changed here. Clearing their custom GUIDs first keeps a
    // second Load from piling the same files up, and it must all happen before the copy below
    // reads the source.
    source->ResetCustomGuids();
    for (const std::string& guid : customFiles) source->AddCustomGuid(guid);
    auto copy = std::make_unique<CharacterPaletteData>();
    copy->Load(this, *source);
    data.push_back(std::move(copy));
  }
  auto custom = std::make_unique<CharacterPaletteData>();
  custom->island = IslandNames::TwoLeggedCCPack_1;
  // A copy taken at this moment: characters added later reach allCustomCharacters but not this
  // record until the next Load.
  custom->adultGUIDs = allCustomCharacters;
  if (CharacterPalette* owner = palette.Get()) custom->worldIconAnimation = owner->customCharacterAnim;
  data.push_back(std::move(custom));
  auto recent = std::make_unique<CharacterPaletteData>();
  recent->island = IslandNames::Recent_Characters;
  // Also a snapshot. Both of these records come after the shipped ones, so the earlier indices
  // follow the shipped order with null entries left out.
  recent->adultGUIDs = Core::Systems::InteractiveSystem::RecentCharacters();
  data.push_back(std::move(recent));
}

// Lists the regular files directly inside the folder, without descending into subfolders. Each
// becomes folder/filename, the same form NewCustomCharacterGuid produces. A folder that is missing
// or cannot be opened gives an empty list.
std::vector<std::string> CharacterDatabase::CustomCharacterFiles() const {
  std::vector<std::string> guids;
  const std::string root = StorageManager::ExternalLocation();
  std::error_code error;
  std::filesystem::path folder = std::filesystem::path(root) / CUSTOM_CHARACTERS_FOLDER;
  if (!std::filesystem::is_directory(folder, error)) return guids;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    // A separate error code, so an entry whose type cannot be read is passed over without touching
    // the iterator's own error.
    std::error_code fileError;
    if (!entry.is_regular_file(fileError)) continue;
    guids.push_back(std::string(CUSTOM_CHARACTERS_FOLDER) + "/" + entry.path().filename().generic_string());
  }
  // Directory order is the file system's; a sorted list keeps the tabs stable between runs.
  std::sort(guids.begin(), guids.end());
  return guids;
}

// Writes the records, the tabs of ISystemTab and the custom list. Anything passed to
// SaveCharacterState since the last call exists only in memory until this runs.
void CharacterDatabase::SaveAll() {
  StorageManager::Write(CHARACTER_DATA_FILE, characterStatesData.dump());
  ISystemTab::SaveAll();
  StorageManager::Write(CUSTOM_CHARACTERS_TAB_FILE, nlohmann::json(allCustomCharacters).dump());
}

// Replaces the object's earlier record as a whole. The key is the preferred GUID, and
// GetCharacterByGuid finds the record again only under that same string.
void CharacterDatabase::SaveCharacterState(PaletteObject* object) {
  if (!object) return;
  characterStatesData[object->PreferredGuid()] = object->ToJSON(nlohmann::ordered_json::object());
}

// Keeps the list free of duplicates and in order of arrival, so saving the same character
// repeatedly is harmless to it.
void CharacterDatabase::AddCustomCharacter(const std::string& guid) {
  if (std::find(allCustomCharacters.begin(), allCustomCharacters.end(), guid) == allCustomCharacters.end())
    allCustomCharacters.push_back(guid);
}

// The pointer to member selects which list is read from each record. The current world comes first
// and the rest follow in stored order: with three worlds and index 1, the result is the second,
// the first, then the third.
std::vector<std::string> CharacterDatabase::CategoryGuids(GuidList CharacterPaletteData::*list) const {
  std::vector<std::string> current, others;
  for (size_t i = 0; i < data.size(); ++i) {
    if (IsOwnIsland(data[i]->island)) continue;
    Append(static_cast<int>(i) == currentIndex ? current : others, (*data[i]).*list);
  }
  Append(current, others);
  return current;
}

// Like CategoryGuids, but the current record is added whatever its island is, while the creator's
// island is left out unless it is the current one. Passing guids.size() as the position makes each
// call append.
std::vector<std::string> CharacterDatabase::WorldFirstGuids(AddList add) const {
  std::vector<std::string> guids;
  if (currentIndex >= 0 && currentIndex < static_cast<int>(data.size()))
    add(*data[static_cast<size_t>(currentIndex)], guids, guids.size());
  for (size_t i = 0; i < data.size(); ++i) {
    IslandNames island = data[i]->island;
    if (static_cast<int>(i) == currentIndex || IsOwnIsland(island) || island == IslandNames::CharacterCreator) continue;
    add(*data[i], guids, guids.size());
  }
  return guids;
}

std::vector<std::string> CharacterDatabase::AllAdultGuids() const { return WorldFirstGuids(&AddAllGuid); }

std::vector<std::string> CharacterDatabase::GetAllKidsGuids() const { return WorldFirstGuids(&AddAllKidsGuid); }

// Inserts the whole list before position at; a position past the end is pulled back to the end, so
// the iterator stays valid. Inserting at 1 into three entries puts the new ones after the first.
void CharacterDatabase::AddAll(const CharacterPaletteData& record, GuidList CharacterPaletteData::*list,
                               std::vector<std::string>& into, size_t at) {
  const GuidList& from = record.*list;
  into.insert(into.begin() + static_cast<std::ptrdiff_t>(std::min(at, into.size())), from.begin(), from.end());
}

// This and its counterpart for kids share one signature, so WorldFirstGuids can take either as its
// argument.
void CharacterDatabase::AddAllGuid(const CharacterPaletteData& record, std::vector<std::string>& into, size_t at) {
  AddAll(record, &CharacterPaletteData::adultGUIDs, into, at);
}

void CharacterDatabase::AddAllKidsGuid(const CharacterPaletteData& record, std::vector<std::string>& into, size_t at) {
  AddAll(record, &CharacterPaletteData::kidGUIDs, into, at);
}

// The first record of that island decides; an unknown island gives an empty list.
std::vector<std::string> CharacterDatabase::GetCharacterGuidsFromIsland(IslandNames island) const {
  for (const auto& record : data)
    if (record->island == island) return record->adultGUIDs;
  return {};
}

// Switches between adult and kid. Any other type stays as it is, and false tells the caller that
// nothing changed.
bool CharacterDatabase::ToggleCharacterType() {
  if (currentType == CharacterType::ADULT) currentType = CharacterType::KID;
  else if (currentType == CharacterType::KID) currentType = CharacterType::ADULT;
  else return false;
  return true;
}

// The custom record comes first, then the custom GUIDs held by the shipped worlds. Duplicates
// between the two are not removed here, and records without a custom list are passed over.
std::vector<std::string> CharacterDatabase::CreatedCharactersGuids() const {
  std::vector<std::string> guids;
  for (const auto& record : data)
    if (record->island == IslandNames::TwoLeggedCCPack_1) Append(guids, record->adultGUIDs);
  for (const auto& record : data)
    if (!IsOwnIsland(record->island) && record->customGUIDs) Append(guids, *record->customGUIDs);
  return guids;
}

std::vector<std::string> CharacterDatabase::RecentCharactersGuids() const {
  std::vector<std::string> guids;
  for (const auto& record : data)
    if (record->island == IslandNames::Recent_Characters) Append(guids, record->adultGUIDs);
  return guids;
}

// Category 0 lists adults whatever currentType says. Numbers without a case, such as 6 to 8, give
// an empty tab, for which the strip still makes one empty page.
PaletteTab CharacterDatabase::GetTab(int category) const {
  PaletteTab tab;
  switch (category) {
    case 0: tab.AddAll(AllAdultGuids()); break;
    case 1: tab.AddAll(CategoryGuids(&CharacterPaletteData::cat_FourLeggedGUIDs)); break;
    case 2: tab.AddAll(CategoryGuids(&CharacterPaletteData::dog_FourLeggedGUIDs)); break;
    case 3: tab.AddAll(CategoryGuids(&CharacterPaletteData::cow_FourLeggedGUIDs)); break;
    case 4: tab.AddAll(CategoryGuids(&CharacterPaletteData::bear_FourLeggedGUIDs)); break;
    case 5: tab.AddAll(CategoryGuids(&CharacterPaletteData::cat_TwoLeggedGUIDs)); break;
    case 9: tab.AddAll(CreatedCharactersGuids()); break;
    case 10: tab.AddAll(RecentCharactersGuids()); break;
    default: break;
  }
  return tab;
}

// Reads the live list, so it includes characters saved since Load, unlike category 9, which uses
// the record copied there.
PaletteTab CharacterDatabase::GetCustomCharactersTab() const {
  PaletteTab tab;
  tab.AddAll(allCustomCharacters);
  return tab;
}

// An island without a record leaves the current one selected.
void CharacterDatabase::SetWorld(IslandNames island) {
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i]->island != island) continue;
    currentIndex = static_cast<int>(i);
    return;
  }
}

// Steps through all records, the custom and recent ones included, and wraps: with five records, 4
// goes to 0. With no records it also gives 0, which is why readers of currentIndex check it
// against the size.
void CharacterDatabase::ToggleWorld() {
  currentIndex = currentIndex + 1 >= static_cast<int>(data.size()) ? 0 : currentIndex + 1;
}

engine::SceneObject* CharacterDatabase::GetCurrentWorldIconAnimation() const {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(data.size())) return nullptr;
  return data[currentIndex]->worldIconAnimation.Get();
}

// The cache does not keep objects alive. An entry whose object has been destroyed is erased here
// and reported as a miss, so the caller makes a new one.
PaletteObject* CharacterDatabase::FetchCharacterFromCache(const std::string& guid) {
  auto it = allCharacters.find(guid);
  if (it == allCharacters.end()) return nullptr;
  if (PaletteObject* object = it->second.Get()) return object;
  allCharacters.erase(it);
  return nullptr;
}

// Takes over the entry if the GUID is already present; the object held before is not destroyed.
void CharacterDatabase::PutCharacterInCache(const std::string& guid, PaletteObject* object) {
  allCharacters[guid] = object;
}

// Without destroy the object is only hidden and detached, and stays usable. With destroy it is
// unloaded as well, which for palette objects saves the record.
void CharacterDatabase::PutInBuffer(PaletteObject* object, bool destroy) {
  if (!object) return;
  engine::SceneObject& owner = object->Owner();
  owner.SetActive(false);
  owner.SetParent(nullptr);
  if (!destroy) return;
  // UnloadObject may already have destroyed the object, so the Ref tells whether there is still
  // something to destroy.
  engine::Ref<engine::SceneObject> kept(&owner);
  object->UnloadObject();
  if (engine::SceneObject* still = kept.Get()) still->GetWorld().Destroy(still);
}

// A cached object is returned just as it stands, perhaps active and in use, without its record
// being applied again. A newly made one comes back inactive and without a parent, so the caller
// has to place and activate it, as Batch::Load does.
PaletteObject* CharacterDatabase::GetCharacterByGuid(const std::string& guid) {
  if (PaletteObject* cached = FetchCharacterFromCache(guid)) return cached;
  engine::World* world = engine::World::Current();
  AssetLoader* loader = AssetLoader::Instance();
  PaletteObject* found = loader ? loader->LoadAssetByGUID<PaletteObject>(guid) : nullptr;
  if (!found) {
    if (world) world->GetLog().Info(guid + " Not found");
    return nullptr;
  }
  // A template is copied so that the shared asset stays unchanged; an object that is no template
  // is used directly.
  PaletteObject* character = found->Owner().IsTemplate() && world ? world->Instantiate(*found) : found;
  if (!character) return nullptr;
  PutCharacterInCache(guid, character);
  PutInBuffer(character, false);
  auto state = characterStatesData.find(guid);
  // A character without a record gets a null JSON value instead of an object.
  character->FromJSON(state != characterStatesData.end() ? *state : nlohmann::json());
  return character;
}

// Types without a case of their own share the default path. The results are string literals, so
// the pointer stays valid for the whole run.
const char* CharacterDatabase::GetBaseCustomCreatorTemplate(CreatorType type) {
  switch (type) {
    case CreatorType::HUMAN: return "Assets/_Project/Common/Characters/Base/Creator_Tovik_2.prefab";
    case CreatorType::ALIEN: return "Assets/_Project/Common/Characters/Base/AlienCreator_Tovik_2.prefab";
    case CreatorType::TRIBAL: return "Assets/_Project/Common/Characters/Base/TribalCreator_Tovik_2.prefab";
    case CreatorType::PIRATE: return "Assets/_Project/Common/Characters/Base/Pirate_CharacterCreator.prefab";
    default: return "Assets/_Brindlewood/Common/Characters/Base/PetHumanCharacter.prefab";
  }
}

// Makes and caches the character but writes nothing; GetEmptyCustomCharacter adds the saving.
// Returns null when there is no world or no template.
Core::Entities::Character_2::CharacterBehaviour* CharacterDatabase::MakeCustomCharacter(
    const std::string& customGuid, engine::SceneObject* parent, CreatorType type, const nlohmann::json& node) {
  using Core::Entities::Character_2::CharacterBehaviour;
  engine::World* world = engine::World::Current();
  AssetLoader* loader = AssetLoader::Instance();
  const char* path = GetBaseCustomCreatorTemplate(type);
  CharacterBehaviour* templ = loader ? loader->LoadAssetByPath<CharacterBehaviour>(path) : nullptr;
  if (!world || !templ) {
    if (world) world->GetLog().Errorf("No creator template at {}", path);
    return nullptr;
  }
  engine::SceneObject* copy = world->Instantiate(templ->Owner(), parent);
  auto* character = copy->GetComponent<CharacterBehaviour>();
  // Anything other than a JSON object, such as the null ResetCustomCharacter passes, becomes an
  // empty object.
  character->SetCustomizableData(customGuid, node.is_object() ? node : nlohmann::json::object());
  if (parent)
    if (auto* hub = parent->GetComponentInParent<InteractiveSystem>(true)) character->SetISystem(hub);
  PutCharacterInCache(customGuid, character);
  return character;
}

// A failed save does not show in the result: the character is returned either way.
Core::Entities::Character_2::CharacterBehaviour* CharacterDatabase::GetEmptyCustomCharacter(
    const std::string& customGuid, engine::SceneObject* parent, CreatorType type, const nlohmann::json& node) {
  auto* character = MakeCustomCharacter(customGuid, parent, type, node);
  if (character) SaveCustomCharacter(character);
  return character;
}

std::string CharacterDatabase::NewCustomCharacterGuid(engine::Random& random) {
  return std::string(CUSTOM_CHARACTERS_FOLDER) + "/" + engine::NewGuid(random);
}

// Gives a template its own GUID if it has none, writes the file, then the record, then the list
// entry. Returns false without a character, without a store, or when the file could not be
// written.
bool CharacterDatabase::SaveCustomCharacter(Core::Entities::Character_2::CharacterBehaviour* character) {
  CustomAssetManager* store = CustomAssetManager::Instance();
  if (!character || !store) return false;
  // A template taken into the creator becomes a custom character of its own, in the one folder the
  // palette lists at start-up; elsewhere it would be in no palette after a restart.
  if (character->customizedGuid.empty()) {
    // The template's cache entry is dropped only if it is this very character. A later request for
    // the template then makes a new one instead of returning the customized object.
    PaletteObject* cached = FetchCharacterFromCache(character->templateGuid);
    if (cached == character) RemoveCharacterFromCache(character->templateGuid);
    character->customizedGuid = NewCustomCharacterGuid(character->GetWorld().Rand());
    PutCharacterInCache(character->customizedGuid, character);
    character->GetWorld().GetLog().Infof("{} is saved as the custom character {}", character->templateGuid,
                                         character->customizedGuid);
  }
  // The file first: a record is only written for a character whose file is complete.
  if (!store->SaveCustomizable(character)) {
    character->GetWorld().GetLog().Errorf("Custom character {} could not be written; its record is kept as it was",
                                          character->PreferredGuid());
    // The GUID assigned above is kept after a failure, so another attempt writes under the same
    // name instead of making a new one.
    return false;
  }
  SaveCharacterState(character);
  const std::string& guid = character->customizedGuid;
  // Only a GUID with a file behind it is listed, which matches what CustomCharacterFiles would
  // find at the next start.
  if (!guid.empty() && StorageManager::IsFileExist(guid)) AddCustomCharacter(guid);
  return true;
}

// Swaps a custom character for a fresh one under the same GUID, so lists that name it stay valid.
// Null, or a character without a custom GUID, is refused before anything is deleted. Past that
// point the old object is destroyed even if no new one could be made, so callers must continue
// with the result only.
Core::Entities::Character_2::CharacterBehaviour* CharacterDatabase::ResetCustomCharacter(
    Core::Entities::Character_2::CharacterBehaviour* character, engine::Vec3 localPosition, engine::Vec3 localScale,
    CreatorType type) {
  if (!character || character->customizedGuid.empty()) return nullptr;
  const std::string guid = character->customizedGuid;
  if (CustomAssetManager* store = CustomAssetManager::Instance()) store->DestroyCustomizable(guid);
  // The old object leaves the cache before the new one is entered under the same GUID.
  RemoveCharacterFromCache(guid);
  auto* fresh = GetEmptyCustomCharacter(guid, character->Owner().Parent(), type, nullptr);
  if (fresh) {
    fresh->transform().SetLocalPosition(localPosition);
    fresh->SetLocalScaleLerped(localScale);
  }
  // Comes last because the parent and the world are still read from the old object.
  character->GetWorld().Destroy(&character->Owner());
  return fresh;
}

// Adds the GUID to the current world's record only; the overall custom list is not touched, and an
// index outside the records does nothing.
void CharacterDatabase::AddCustomCharacterGuid(const std::string& guid) {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(data.size())) return;
  data[static_cast<size_t>(currentIndex)]->AddCustomGuid(guid);
}

}  // namespace Core::Systems::Palette
