/*
 * Cuts a palette tab into Batch pages laid side by side and slides the strip so that one of them
 * faces the camera. SetObjects builds the pages and starts the first SetBatch, which unloads the
 * old page and loads the new one across several frames. Pointer events and swipes change only
 * targetPosition and nextBatchIndex; UpdatePositions moves the strip towards the target and starts
 * the load on arrival. batchIndex names the last page whose load finished, nextBatchIndex the one
 * being headed for, and the two differ during a page change. Init must come first, since the
 * camera width and the scene checks go through the palette.
 */
#include "game/palette/BatchPaletteContent.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/util/TransformExtension.h"
#include "game/palette/Batch.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/PaletteObject.h"
#include "game/palette/creators/CharacterCreatorInteractiveSystem.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(BatchPaletteContent, "BatchPaletteContent");

namespace {

constexpr int kMaxBatchSize = 7;
constexpr int kSmallDeviceBatchSize = 4;
constexpr int kSmallDeviceMB = 2000;

// Without a current world this is false, so the pointer handling works as in an ordinary scene.
bool InCreatorScene() {
  engine::World* world = engine::World::Current();
  return world && world->ActiveSceneName() == CharacterDatabase::CREATOR_SCENE;
}

}  // namespace

void BatchPaletteContent::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, BatchSize);
  ENGINE_FIELD(v, scaleFactor);
  ENGINE_FIELD(v, gap);
  ENGINE_FIELD(v, restLine);
  ENGINE_FIELD(v, zOrder);
  ENGINE_FIELD(v, leftScroll);
  ENGINE_FIELD(v, rightScroll);
}

void BatchPaletteContent::Init(CharacterPalette* owner) {
  palette = owner;
  targetPosition = transform().LocalPosition().x;
}

// Gives 0 without a palette or hub. SetBatchSize then settles on 1, and UpdateBounds puts every
// page at x = 0.
float BatchPaletteContent::CameraWidth() const {
  CharacterPalette* owner = palette.Get();
  Core::Systems::InteractiveSystem* hub = owner ? owner->GetISystem() : nullptr;
  return hub ? hub->cameraSize.x : 0.0f;
}

// The quotient is cut to whole slots before clamping: a camera 19.2 wide with gap 2 gives 9.6,
// then 9, then 7, and on a small device 4.
void BatchPaletteContent::SetBatchSize() {
  const float quotient = CameraWidth() / gap;
  // A gap of 0 makes the quotient infinite or NaN, and converting either to int is undefined, so
  // that case falls back to 1.
  BatchSize = std::isfinite(quotient) ? std::clamp(static_cast<int>(quotient), 1, kMaxBatchSize) : 1;
  const int memory = GetWorld().Device().systemMemoryMB;
  GetWorld().GetLog().Info("RAM : " + std::to_string(memory));
  if (memory <= kSmallDeviceMB) BatchSize = std::clamp(BatchSize, 1, kSmallDeviceBatchSize);
}

// Keeps the order of the GUIDs. Eight of them with one in the scene and a size of 5 give chunks of
// 5 and 2. A size below 1 is raised to 1, because the equality test would otherwise never close a
// chunk.
std::vector<std::vector<std::string>> BatchPaletteContent::GetNextBatch(const std::vector<std::string>& guids,
                                                                        int size) const {
  std::vector<std::vector<std::string>> chunks;
  std::vector<std::string> chunk;
  const CharacterPalette* owner = palette.Get();
  size = std::max(size, 1);
  for (const std::string& guid : guids) {
    if (guid.empty() || (owner && owner->IsObjectInCurrentScene(guid))) continue;
    chunk.push_back(guid);
    // A moved-from vector has no specified content; clear() makes it empty for the next chunk.
    if (static_cast<int>(chunk.size()) == size) chunks.push_back(std::move(chunk)), chunk.clear();
  }
  if (!chunk.empty()) chunks.push_back(std::move(chunk));
  return chunks;
}

// Rebuilds the strip from nothing. The old pages are unloaded with dispose before their references
// are dropped, so their characters save their records first. With no tab it stops there, leaving
// no pages.
void BatchPaletteContent::SetObjects(const PaletteTab* shown) {
  SetBatchSize();
  for (auto& batch : batches)
    if (Batch* page = batch.Get()) page->Unload(true);
  batches.clear();
  dragObject.Reset();
  // A touch still in progress is let go: its later drag and release events no longer match
  // dragPointerId and are ignored.
  dragPointerId = EMPTY;
  hasTab = shown != nullptr;
  currentTab = shown ? *shown : PaletteTab{};
  if (!shown) return;
  std::vector<std::vector<std::string>> chunks = GetNextBatch(currentTab.characters, BatchSize);
  // An empty tab still gets one empty page, so batches.front() below is valid and a dropped
  // character has a page to join.
  if (chunks.empty()) chunks.emplace_back();
  for (const auto& chunk : chunks) {
    engine::SceneObject* object = GetWorld().CreateObject(fmt::format("Batch {}", batches.size()), &Owner());
    Batch* page = object->AddComponent<Batch>();
    page->Init(chunk, palette.Get(), this);
    batches.emplace_back(page);
  }
  UpdateBounds();
  // With -1 no page counts as loaded. SetBatch therefore sees index 0 as a change and loads it,
  // while UpdatePositions finds no valid next page and starts no second load.
  batchIndex = -1;
  nextBatchIndex = -1;
  // The first load runs on the scene loader, which outlives the palette being deactivated between
  // the scene load and the play mode's entry.
  engine::Ref<BatchPaletteContent> self(this);
  if (SceneBuilder* loader = SceneBuilder::Instance()) loader->StartRoutine(SetBatch(self, 0));
  else StartRoutine(SetBatch(self, 0));
  GetWorld().GetLog().Infof("Palette batches: {}", batches.size());
  // The strip moves against the page's offset to bring that page to the middle, and is placed
  // there at once instead of sliding.
  if (Batch* first = batches.front().Get()) targetPosition = -first->transform().LocalPosition().x;
  engine::Vec3 local = transform().LocalPosition();
  transform().SetLocalPosition({targetPosition, local.y, local.z});
}

// Spreads the pages evenly around the strip's origin. Three pages with a camera 20 wide give
// limits of -30 and 30 and centres at -20, 0 and 20, so the strip itself stands at x = 20 to show
// the first.
void BatchPaletteContent::UpdateBounds() {
  const float width = CameraWidth();
  const float n = static_cast<float>(batches.size());
  leftLimit = -width * n / 2;
  rightLimit = width * n / 2;
  for (size_t i = 0; i < batches.size(); ++i)
    if (Batch* page = batches[i].Get())
      page->transform().SetLocalPosition({leftLimit + width * (static_cast<float>(i) + 0.5f), restLine, zOrder});
}

// While SetBatch is still loading, this gives the page shown before, or null during the first load
// after SetObjects.
Batch* BatchPaletteContent::CurrentBatch() const {
  if (batchIndex < 0 || batchIndex >= static_cast<int>(batches.size())) return nullptr;
  return batches[static_cast<size_t>(batchIndex)].Get();
}

void BatchPaletteContent::ShowArrows(int index) {
  const int last = static_cast<int>(batches.size()) - 1;
  if (engine::SceneObject* left = leftScroll.Get()) left->SetActive(index > 0);
  if (engine::SceneObject* right = rightScroll.Get()) right->SetActive(index < last);
}

// A coroutine that holds the strip by Ref, because the strip can be destroyed at either wait. When
// the index is already loaded, only the indices and arrows are refreshed.
engine::Routine BatchPaletteContent::SetBatch(engine::Ref<BatchPaletteContent> strip, int index) {
  if (!strip) co_return;
  strip->GetWorld().GetLog().Infof("Palette batch {}", index);
  const int count = static_cast<int>(strip->batches.size());
  // The inner max keeps the upper bound at 0 when there are no pages; std::clamp must not get an
  // upper bound below the lower one.
  index = std::clamp(index, 0, std::max(count - 1, 0));
  co_await engine::WaitNextFrame();
  if (!strip || strip->batches.empty()) co_return;
  // SetObjects may have replaced the pages during the wait, so the index is limited again to the
  // present list.
  index = std::min(index, static_cast<int>(strip->batches.size()) - 1);
  if (strip->batchIndex != index) {
    // Must run while batchIndex still names the old page, as CurrentBatch() finds the page through
    // it.
    strip->UnloadCurrentBatch();
    // Batch::Load writes the real number once it has finished.
    strip->currentCount = 0;
    CharacterPalette* owner = strip->palette.Get();
    engine::Ref<Batch> page = strip->batches[static_cast<size_t>(index)];
    if (owner && owner->database) co_await Batch::Load(page, owner->database.get());
    if (!strip) co_return;
  }
  strip->batchIndex = strip->nextBatchIndex = index;
  strip->ShowArrows(index);
}

void BatchPaletteContent::UpdatePositions(bool lerp) {
  for (auto& batch : batches)
    if (Batch* page = batch.Get()) page->UpdatePositions(lerp);
  const bool dragging = dragPointerId != EMPTY;
  // While a finger holds the strip, the target comes from OnPointerDrag and is not pulled back to
  // a page.
  if (!dragging && nextBatchIndex >= 0 && nextBatchIndex < static_cast<int>(batches.size())) {
    if (Batch* next = batches[static_cast<size_t>(nextBatchIndex)].Get()) {
      targetPosition = -next->transform().LocalPosition().x;
      // One load at a time: the running one already heads for the batch.
      if (std::abs(transform().LocalPosition().x - targetPosition) < 0.1f && batchIndex != nextBatchIndex &&
          !GetWorld().Routines().IsRunning(settingBatch))
        settingBatch = StartRoutine(SetBatch(engine::Ref<BatchPaletteContent>(this), nextBatchIndex));
    }
  }
  // The strip follows a finger without lag. Otherwise it covers 0.3 of the remaining way per call,
  // so from 20 units away it takes about 15 calls to come within the 0.1 that starts a load.
  const float a = !lerp ? 1.0f : (dragging ? 1.0f : 0.3f);
  engine::Vec3 local = transform().LocalPosition();
  local.x = std::clamp(local.x + (targetPosition - local.x) * a, leftLimit, rightLimit);
  // At rest the strip would be set where it is every frame, and with it every character on it.
  Library::Extensions::TransformExtension::SetLocalPositionIfChanged(transform(), local);
}

// Measured in the palette's space and not the strip's own, because the strip moves under the
// finger and its own coordinates would shift with it.
float BatchPaletteContent::PaletteLocalX(engine::Vec2 point) const {
  const CharacterPalette* owner = palette.Get();
  if (!owner) return point.x;
  return owner->transform().InverseTransformPoint({point.x, point.y, 0}).x;
}

// Having no page and hitting no character both come out as null; the first also logs a warning.
PaletteObject* BatchPaletteContent::GetDragCharacter(engine::Vec2 point) {
  try {
    Batch* shown = CurrentBatch();
    if (!shown) throw std::runtime_error("no batch is shown");
    return shown->GetDragCharacter(point);
  } catch (const std::exception& error) {
    GetWorld().GetLog().Warning(std::string("Palette touch: ") + error.what());
    return nullptr;
  }
}

// Follows one pointer at a time, and starts a scroll even where no character was hit. The offset
// keeps the strip from jumping: a touch at x = 3 with the strip at 20 stores -17, so moving the
// finger to 5 asks for 22.
Core::Entities::IObject* BatchPaletteContent::OnPointerDown(engine::Vec2 point, int pointerId) {
  if (dragPointerId != EMPTY) return nullptr;
  dragObject = GetDragCharacter(point);
  dragStart = point;
  dragPointerId = pointerId;
  const float x = PaletteLocalX(point);
  offset = x - transform().LocalPosition().x;
  // Both start equal, so a release without any movement adds nothing to the target.
  lastTouchX = currentTouchX = x;
  return palette.Get();
}

Core::Entities::IObject* BatchPaletteContent::OnPointerDrag(engine::Vec2 point, int pointerId) {
  if (InCreatorScene() || pointerId != dragPointerId) return nullptr;
  PaletteObject* character = dragObject.Get();
  CharacterPalette* owner = palette.Get();
  // The character goes into the scene first and then leaves the page. The strip gives up the
  // pointer before the character receives it as a fresh press, so the same finger goes on dragging
  // and the strip can accept another.
  if (character && owner && point.y - dragStart.y >= DRAG_THRESHOLD) {
    owner->TransferObjectToCurrentScene(character);
    RemoveObjectFromPalette(character);
    dragPointerId = EMPTY;
    dragObject.Reset();
    return character->OnPointerDown(point, pointerId);
  }
  const float x = PaletteLocalX(point);
  targetPosition = x - offset;
  lastTouchX = currentTouchX;
  currentTouchX = x;
  return owner;
}

// A release left of the starting point by more than SWIPE_DISTANCE pages to the next higher index,
// one to the right to the next lower. The distance is taken from the raw points, not from palette
// coordinates.
Core::Entities::IObject* BatchPaletteContent::OnPointerUp(engine::Vec2 point, int pointerId) {
  if (pointerId != dragPointerId) return nullptr;
  dragObject.Reset();
  targetPosition += (currentTouchX - lastTouchX) * 5;
  dragPointerId = EMPTY;
  const float sideways = point.x - dragStart.x;
  if (std::abs(sideways) > SWIPE_DISTANCE) OnSwipe(sideways < 0);
  return palette.Get();
}

// In creator mode the character's own OnTap is not called. The tapped character is returned even
// when the creator does not take it.
PaletteObject* BatchPaletteContent::OnTap(engine::Vec2 point, int pointerId) {
  PaletteObject* tapped = GetDragCharacter(point);
  CharacterPalette* owner = palette.Get();
  if (owner && owner->IsCharacterCreatorMode()) {
    // The creator takes a two-legged character into its chamber, saving the one it had.
    auto* creator = dynamic_cast<Character::Creator::CharacterCreatorInteractiveSystem*>(owner->CharacterCreator.Get());
    auto* twoLegged = dynamic_cast<Core::Entities::Character_2::CharacterBehaviour*>(tapped);
    // The character leaves the strip only after SetCharacter has accepted it. The cast gives null
    // both for a missed tap and for other kinds of character.
    if (creator && twoLegged && creator->SetCharacter(twoLegged, true)) RemoveObjectFromPalette(twoLegged);
    return tapped;
  }
  if (tapped) tapped->OnTap(point, pointerId);
  return tapped;
}

// Chooses the page only; UpdatePositions loads it once the strip arrives. With pages holding 5, 0
// and 3 and the first shown, a left swipe passes over the middle one and picks index 2. The search
// stops at either end even if that page is empty, which keeps the loop finite.
void BatchPaletteContent::OnSwipe(bool isLeft) {
  const int last = static_cast<int>(batches.size()) - 1;
  if (last < 0) return;
  const int step = isLeft ? 1 : -1;
  int next = std::clamp(batchIndex + step, 0, last);
  auto empty = [&](int i) {
    Batch* page = batches[static_cast<size_t>(i)].Get();
    return !page || page->characterContain == 0;
  };
  while (empty(next) && next != 0 && next != last) next = std::clamp(next + step, 0, last);
  nextBatchIndex = next;
  if (Batch* page = batches[static_cast<size_t>(next)].Get()) currentCount = page->characterContain;
  ShowArrows(next);
}

// Takes the character off the shown page without destroying it. With no page shown nothing
// changes. The count is lowered before CheckCharacterCount, which changes the page when none are
// left.
void BatchPaletteContent::RemoveObjectFromPalette(PaletteObject* character) {
  if (!character) return;
  GetWorld().GetLog().Info("removing " + character->Owner().Name());
  Batch* shown = CurrentBatch();
  if (!shown) return;
  shown->RemoveObjectFromBatch(character);
  character->EnableTouchCollider(true);
  --currentCount;
  character->SetLocalScaleLerped(scaleFactor);
  CheckCharacterCount();
}

// Once the page has run out, this turns to a neighbour: of four pages, 0 and 1 move forwards, 2
// and 3 backwards. The load starts at once instead of waiting for the strip to arrive, and keeping
// its handle stops UpdatePositions from starting another meanwhile.
void BatchPaletteContent::CheckCharacterCount() {
  GetWorld().GetLog().Infof("Palette batch count {}", currentCount);
  if (currentCount > 0) return;
  const int n = static_cast<int>(batches.size());
  OnSwipe(batchIndex + 1 < n - 1);
  settingBatch = StartRoutine(SetBatch(engine::Ref<BatchPaletteContent>(this), nextBatchIndex));
}

bool BatchPaletteContent::OnCharacterDropped(PaletteObject* character) {
  if (!character) return false;
  CharacterPalette* owner = palette.Get();
  // Must come before the page takes it, because AddObjectInBatch refuses a character that still
  // stands in the scene.
  if (owner) owner->TransferObjectFromCurrentScene(character);
  GetWorld().GetLog().Infof("Palette batches {}, shown {}", batches.size(), batchIndex);
  if (Batch* shown = CurrentBatch()) {
    shown->OnCharacterDropped(character);
  } else if (CharacterDatabase* database = owner ? owner->database.get() : nullptr) {
    // No batch to take it: it rests in the files until the palette shows it.
    database->PutInBuffer(character, true);
  }
  return true;
}

// Compares the template GUID, not the preferred one, and searches only loaded characters;
// placeholders do not match.
PaletteObject* BatchPaletteContent::charFromCurntBatch(const std::string* guid) {
  Batch* shown = CurrentBatch();
  if (!shown) return nullptr;
  for (PaletteObject* character : shown->GetCharactersLoadedInPalette())
    if (!guid || character->TemplateGuid() == *guid) return character;
  return nullptr;
}

std::vector<PaletteObject*> BatchPaletteContent::GetCharactersLoadedInPalette() const {
  Batch* shown = CurrentBatch();
  return shown ? shown->GetCharactersLoadedInPalette() : std::vector<PaletteObject*>{};
}

// Keeps the page and its slots, so its width stays the same; batchIndex is left for SetBatch to
// change.
void BatchPaletteContent::UnloadCurrentBatch() {
  if (Batch* shown = CurrentBatch()) shown->Unload(false);
}

}  // namespace Core::Systems::Palette
