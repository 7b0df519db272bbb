#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerRouter.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class InputField;
class SceneObject;

// Hit testing and pointer routing for every canvas. Created with the first canvas; it installs
// itself as the input system's UI router.
//
// Hit testing finds the raycast-target graphics under a screen point, topmost first: overlay
// canvases above camera and world ones, then higher sorting order, then later in the hierarchy
// (later siblings on top). Graphics under a canvas group that does not block raycasts, or outside a
// RectMask above them, are passed through. A press that hits any graphic belongs to the UI.
class UiSystem final : public EngineSystem, public PointerRouter {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  // Every shown graphic (active, enabled, on an enabled canvas) from the bottom of the pile to the top.
  std::vector<Graphic*> OrderedGraphics() const;
  std::vector<Graphic*> RaycastAll(Vec2 screen) const;
  Graphic* Raycast(Vec2 screen) const;  // the topmost, or nullptr
  bool IsOverUi(Vec2 screen) const { return Raycast(screen) != nullptr; }

  // The nearest active, enabled component implementing H on the object or its ancestors. Events go
  // to every such component of that nearest object, in component order.
  template <class H>
  static H* FindHandler(SceneObject* from) {
    return dynamic_cast<H*>(FindHandler(from, [](Component* c) { return dynamic_cast<H*>(c) != nullptr; }));
  }
  static Component* FindHandler(SceneObject* from, bool (*matches)(Component*));
  template <class H>
  static SceneObject* FindHandlerObject(SceneObject* from) {
    Component* c = FindHandler(from, [](Component* x) { return dynamic_cast<H*>(x) != nullptr; });
    return c ? &c->Owner() : nullptr;
  }

  // The input field being edited: a press outside it ends the edit.
  InputField* Focused() const { return focused_.Get(); }
  void SetFocus(InputField* field);
  void ClearFocus(InputField* field);

  bool RoutePress(PointerEvent& event) override;
  void RouteMove(PointerEvent& event) override;
  void RouteRelease(PointerEvent& event) override;

 private:
  struct PointerState {
    // The objects whose handlers get the release, the click and the drag, found at the press.
    Ref<SceneObject> up, click, drag;
    Ref<SceneObject> hover;  // the object receiving enter and exit
    bool dragging = false;
    bool clickAllowed = true;
  };

  PointerState& StateOf(int pointerId);
  void UpdateHover(PointerState& state, SceneObject* hit, const PointerEvent& event);
  void EndFocusUnless(SceneObject* hit);

  std::array<PointerState, kMaxTouches + 1> pointers_;
  Ref<InputField> focused_;
};

}  // namespace engine
