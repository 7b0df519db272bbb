/*
 * Keeps a row of palette slots in step with the objects standing in them. Init fills
 * paletteObjects with placeholders, Load swaps them one by one for characters, and Unload turns
 * the characters back into placeholders or disposes of the whole row. An entry's index is its
 * place in the row: UpdatePositions derives x from it, so inserting or erasing an entry is enough
 * to make the others move. Entries can read as null once their object is gone, hence the null
 * tests in the loops.
 */
#include "game/palette/Batch.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/util/TransformExtension.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/PalettePlaceHolder.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(Batch, "Batch");

namespace {

constexpr const char* kPlaceHolderTemplate = "PalettePlaceHolder";
constexpr double kLoadStepSeconds = 0.1;

// A null object gives false as well, so callers test for null first.
bool IsPlaceHolder(PaletteObject* object) { return dynamic_cast<PalettePlaceHolder*>(object) != nullptr; }

}  // namespace

void Batch::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, scaleFactor);
  ENGINE_FIELD(v, gap);
  ENGINE_FIELD(v, restLine);
  ENGINE_FIELD(v, zOrder);
}

// The palette is stored before the loop because GetPlaceHolder parents each slot through it. Empty
// GUIDs take no slot, so Count() can be smaller than the list passed in. The strip's OnSwipe reads
// characterContain to pass over pages without slots.
void Batch::Init(const std::vector<std::string>& guids, CharacterPalette* owner, BatchPaletteContent* strip) {
  palette = owner;
  content = strip;
  if (strip) Owner().SetParent(&strip->Owner(), false);
  for (const std::string& guid : guids)
    if (!guid.empty())
      if (PalettePlaceHolder* slot = GetPlaceHolder(guid)) paletteObjects.emplace_back(slot);
  characterContain = Count();
  UpdatePositions(false);
  IsLoaded = false;
}

// Makes the slot but does not enter it in paletteObjects; Init and Unload do that. A missing
// loader, template or instance all lead to the bare object.
PalettePlaceHolder* Batch::GetPlaceHolder(const std::string& guid) {
  engine::World& world = GetWorld();
  PalettePlaceHolder* slot = nullptr;
  AssetLoader* assets = AssetLoader::Instance();
  if (auto* templ = assets ? assets->LoadAssetByName<PalettePlaceHolder>(kPlaceHolderTemplate) : nullptr)
    slot = world.Instantiate(*templ);
  if (!slot) {
    // Without the template a bare silhouette keeps the slot.
    engine::SceneObject* object = world.CreateObject(kPlaceHolderTemplate);
    object->AddComponent<engine::BoxCollider2D>();
    slot = object->AddComponent<PalettePlaceHolder>();
  }
  CharacterPalette* owner = palette.Get();
  if (owner) slot->SetParent(owner, &transform());
  else slot->Owner().SetParent(&Owner(), false);
  slot->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
  slot->guid = guid;
  slot->ShowKindSilhouette();
  // A GUID with this text anywhere in it is replaced by EMPTY, and the fixed 0.8 overrides the
  // scaleFactor set above.
  if (guid.find("SILHOUETTE") != std::string::npos) {
    slot->guid = PalettePlaceHolder::EMPTY;
    slot->SetLocalScale({0.8f, 0.8f, 0.8f});
    if (owner && owner->GetISystem()) slot->SetISystem(owner->GetISystem());
    if (auto* box = dynamic_cast<engine::BoxCollider2D*>(slot->TouchCollider())) box->SetSize({1, 2});
  }
  return slot;
}

// Centres the row on the batch's origin. With gap 4 and three slots, Width() is 16 and x comes to
// 4 - 8 = -4, then 0, then 4.
void Batch::UpdatePositions(bool lerp) {
  const float width = Width();
  CharacterPalette* owner = palette.Get();
  const bool shown = owner && owner->IsShowing == State::Visible;
  const float line = transform().TransformPoint({0, restLine, 0}).y;
  for (size_t j = 0; j < paletteObjects.size(); ++j) {
    PaletteObject* slot = paletteObjects[j].Get();
    if (!slot) continue;
    // The resting height is worked out in world space and brought back to local. While the palette
    // is not visible the slots aim one unit lower, so with lerp they rise once it shows.
    float y = transform().InverseTransformPoint(slot->PositionAfterSettingBottom(line)).y - (shown ? 0.0f : 1.0f);
    engine::Vec3 target{gap * static_cast<float>(j + 1) - width / 2, y, zOrder};
    engine::Vec3 local = slot->LocalPosition();
    // With lerp each call covers a fifth of the remaining distance: a slot 10 units away moves 2,
    // then 1.6.
    Library::Extensions::TransformExtension::SetLocalPositionIfChanged(slot->transform(),
                                                                       lerp ? local + (target - local) * 0.2f : target);
  }
}

// Static and driven by a Ref because the batch can be destroyed during a wait; the Ref is tested
// again after each resume before anything is read through it.
engine::Routine Batch::Load(engine::Ref<Batch> batch, CharacterDatabase* database) {
  if (!batch || !database) co_return;
  const std::vector<int> order = batch->GetRandomOrder(batch->Count());
  for (int i : order) {
    if (!batch) co_return;
    // The order was drawn before the first wait, and entries may have been removed since.
    if (i >= batch->Count()) continue;
    auto* slot = dynamic_cast<PalettePlaceHolder*>(batch->paletteObjects[static_cast<size_t>(i)].Get());
    if (!slot) continue;
    // When no character comes back, the placeholder simply keeps the slot.
    PaletteObject* character = slot->LoadOriginalObject(*database);
    // The database may have been replaced while the batch waited; the batch then stops.
    if (!batch || !character) continue;
    if (CharacterPalette* owner = batch->palette.Get()) character->SetParent(owner, &batch->transform());
    character->SetLocalPosition(slot->LocalPosition());
    slot->UnloadObject();
    // The entry is replaced before AddObjectInBatch runs, so PutInSlot finds the character already
    // there and does not append it a second time.
    batch->paletteObjects[static_cast<size_t>(i)] = character;
    character->Owner().SetActive(true);
    batch->AddObjectInBatch(character);
    character->ScaleInPalette();
    co_await engine::WaitSeconds(kLoadStepSeconds);
  }
  if (!batch) co_return;
  // Count() also includes placeholders that found no character.
  if (BatchPaletteContent* strip = batch->content.Get()) strip->currentCount = batch->Count();
  batch->IsLoaded = true;
}

// Swaps alone keep the list a permutation, so Load visits each index once. A negative n gives an
// empty list, and 0 or 1 returns before any random number is drawn.
std::vector<int> Batch::GetRandomOrder(int n) {
  std::vector<int> order(static_cast<size_t>(std::max(n, 0)));
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
  if (n <= 1) return order;
  engine::Random& random = GetWorld().Rand();
  const int swaps = random.Range(n, 2 * n);
  for (int s = 0; s < swaps; ++s) {
    int a = random.Range(0, n), b = random.Range(0, n);
    if (a != b) std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(b)]);
  }
  return order;
}

// Returns false, changing nothing, for null or for a character standing in the scene. A character
// already in the row keeps its slot; a new one goes to the right end.
bool Batch::AddObjectInBatch(PaletteObject* character) {
  CharacterPalette* owner = palette.Get();
  if (!character || (owner && owner->IsObjectInCurrentScene(character))) return false;
  if (owner) {
    character->SetISystem(owner->GetISystem());
    character->EnableTouchCollider(false);
    character->SetParent(owner, &transform());
  }
  character->inPalette = true;
  PutInSlot(character);
  return true;
}

void Batch::PutInSlot(PaletteObject* character) {
  for (auto& slot : paletteObjects)
    if (slot.Get() == character) return;
  paletteObjects.emplace_back(character);
}

// The count is taken before any entry changes. It includes placeholders, so a page can be judged
// by OnSwipe without loading it.
void Batch::Unload(bool dispose) {
  characterContain = Count();
  for (auto& entry : paletteObjects) {
    PaletteObject* object = entry.Get();
    if (!object || IsPlaceHolder(object)) continue;
    // The replacement is made while the character still exists, because its GUID and position are
    // read from it. When disposing there is none, and the entry becomes null for the erase below.
    PalettePlaceHolder* slot = dispose ? nullptr : GetPlaceHolder(object->PreferredGuid());
    if (slot) slot->SetLocalPosition(object->LocalPosition());
    object->UnloadObject();  // saves its record and destroys it
    entry = slot;
  }
  std::erase_if(paletteObjects, [](const engine::Ref<PaletteObject>& entry) { return !entry.Get(); });
  if (dispose) {
    // Only placeholders are left by now, since the characters' entries were nulled and erased.
    for (auto& entry : paletteObjects)
      if (PaletteObject* slot = entry.Get()) GetWorld().Destroy(&slot->Owner());
    paletteObjects.clear();
    GetWorld().Destroy(&Owner());
  } else {
    UpdatePositions(false);
  }
  IsLoaded = false;
}

PaletteObject* Batch::GetDragCharacter(engine::Vec2 point) {
  for (auto& entry : paletteObjects) {
    PaletteObject* object = entry.Get();
    if (!object || IsPlaceHolder(object)) continue;
    engine::Collider2D* touch = object->TouchCollider();
    if (touch && touch->OverlapPoint(point)) return object;
  }
  return nullptr;
}

// Only forgets the entry; the object is neither destroyed nor reparented. The slots after it close
// up at the next UpdatePositions.
void Batch::RemoveObjectFromBatch(PaletteObject* character) {
  std::erase_if(paletteObjects, [&](const engine::Ref<PaletteObject>& entry) { return entry.Get() == character; });
}

void Batch::OnCharacterDropped(PaletteObject* character) {
  if (!character) return;
  AddObjectInBatch(character);
  if (BatchPaletteContent* strip = content.Get()) ++strip->currentCount;
  // Taken out again so that its own position is not compared below. With neighbours at -4, 0 and
  // 4, a drop at x = 1 goes in before the one at 4; a drop right of them all goes to the end.
  RemoveObjectFromBatch(character);
  const float x = transform().InverseTransformPoint(character->Position()).x;
  auto before = std::find_if(paletteObjects.begin(), paletteObjects.end(), [&](const engine::Ref<PaletteObject>& e) {
    PaletteObject* other = e.Get();
    return other && other->LocalPosition().x > x;
  });
  paletteObjects.insert(before, engine::Ref<PaletteObject>(character));
  character->ScaleInPalette();
}

std::vector<PaletteObject*> Batch::GetCharactersLoadedInPalette() const {
  std::vector<PaletteObject*> characters;
  for (const auto& entry : paletteObjects)
    if (PaletteObject* object = entry.Get(); object && !IsPlaceHolder(object)) characters.push_back(object);
  return characters;
}

}  // namespace Core::Systems::Palette
