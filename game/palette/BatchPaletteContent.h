#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/palette/PaletteTab.h"

namespace engine {
class SceneObject;
}
namespace Core::Entities {
class IObject;
}

namespace Core::Systems::Palette {

class Batch;
class CharacterPalette;
class PaletteObject;

// The palette's scrolling strip: the current tab cut into batches one camera width wide, of which
// only the shown one holds real characters. The finger scrolls it, a swipe pages to the next batch
// that still holds characters, a drag upward takes a character out into the scene.
class BatchPaletteContent : public engine::Component {
 public:
  static constexpr float DRAG_THRESHOLD = 0.5f;  // upward drag that takes a character out
  static constexpr int EMPTY = -999;             // no pointer
  static constexpr float SWIPE_DISTANCE = 5;     // sideways release distance that pages

  // Content fields (keys as named):
  int BatchSize = 5;                     // most characters per batch; recomputed from the camera; default 5
  engine::Vec3 scaleFactor{1, 1, 1};     // local scale a character eases to when it leaves; default (1, 1, 1)
  float gap = 2;                         // width of one slot for the batch size, world units; default 2
  float restLine = 0;                    // local y of the batches; default 0
  float zOrder = 0;                      // local z of the batches; default 0
  engine::Ref<engine::SceneObject> leftScroll;   // arrow shown while a batch lies left; default none
  engine::Ref<engine::SceneObject> rightScroll;  // arrow shown while a batch lies right; default none

  // Run-time state:
  float targetPosition = 0;  // local x the strip slides to
  engine::Ref<CharacterPalette> palette;
  PaletteTab currentTab;
  bool hasTab = false;
  engine::Ref<PaletteObject> dragObject;
  engine::Vec2 dragStart;
  float leftLimit = 0;
  float rightLimit = 0;
  float lastTouchX = 0;
  float currentTouchX = 0;
  std::vector<engine::Ref<Batch>> batches;
  int batchIndex = 0;      // the loaded batch; -1 while none is
  int nextBatchIndex = 0;  // the batch the strip heads to
  int currentCount = 0;    // characters left in the shown batch
  int dragPointerId = EMPTY;
  float offset = 0;
  engine::RoutineHandle settingBatch;  // the running batch change started by the strip itself

  void VisitFields(engine::FieldVisitor& v) override;

  void Init(CharacterPalette* owner);
  // Cuts the tab into batches (characters standing in the scene left out) and loads the first;
  // none disposes every batch.
  void SetObjects(const PaletteTab* shown);
  // Camera width / gap, 1..7, and 1..4 on a device of 2000 MB or less.
  void SetBatchSize();
  // The tab's GUIDs, without empty ones and those standing in the scene, in chunks of size.
  std::vector<std::vector<std::string>> GetNextBatch(const std::vector<std::string>& guids, int size) const;
  void UpdateBounds();
  // Unloads the shown batch and loads the one at index (clamped).
  static engine::Routine SetBatch(engine::Ref<BatchPaletteContent> strip, int index);
  void UpdatePositions(bool lerp);

  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId);
  Core::Entities::IObject* OnPointerDrag(engine::Vec2 point, int pointerId);
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId);
  // The tapped character of the shown batch, or none.
  PaletteObject* OnTap(engine::Vec2 point, int pointerId);
  void OnSwipe(bool isLeft);
  // A character back from the scene joins the shown batch.
  bool OnCharacterDropped(PaletteObject* character);
  void RemoveObjectFromPalette(PaletteObject* character);
  // The shown batch's character of that template GUID; with none its first entry.
  PaletteObject* charFromCurntBatch(const std::string* guid);
  std::vector<PaletteObject*> GetCharactersLoadedInPalette() const;
  // Saves and removes the characters of the shown batch; placeholders take their slots.
  void UnloadCurrentBatch();
  const PaletteTab& GetCurrentTab() const { return currentTab; }
  void ChangeCharacterScaling(float v) { scaleFactor = {v, v, 1}; }
  Batch* CurrentBatch() const;

 private:
  float CameraWidth() const;
  float PaletteLocalX(engine::Vec2 point) const;
  void ShowArrows(int index);
  void CheckCharacterCount();
  PaletteObject* GetDragCharacter(engine::Vec2 point);
};

}  // namespace Core::Systems::Palette
