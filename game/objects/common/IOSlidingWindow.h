#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace _Brindlewood::Scripts {

// A window pane dragged straight by the finger (not an entity of the hub): it follows the pointer
// sideways within its local x range and keeps its own height and depth. The drag comes through the
// UI, so the pane carries a world canvas of its own (a child, moving with it) whose image is where
// the finger takes it; the log tells where each drag left it.
class IOSlidingWindow : public engine::Component, public engine::DragHandler {
 public:
  // Content fields (keys as named):
  float minX = 0;  // leftmost local x; 0
  float maxX = 0;  // rightmost local x; 0

  // Run-time state:
  float yPos = 0, zPos = 0;  // local y and z kept

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnEndDrag(const engine::PointerEvent& event) override;
  void OnFrame() override;

 private:
  // Local x into its range, local y and z back to their own.
  void KeepInRange();
};

}  // namespace _Brindlewood::Scripts
