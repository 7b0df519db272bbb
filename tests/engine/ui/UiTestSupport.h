#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace testing_support {

// Writes "<event>:<object name>" for every UI pointer event it receives into the fixture's list.
class PointerLog : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerClickHandler,
                   public engine::DragHandler,
                   public engine::PointerEnterHandler,
                   public engine::PointerExitHandler {
 public:
  explicit PointerLog(std::vector<std::string>* events = nullptr) : events_(events) {}
  void OnPointerDown(const engine::PointerEvent&) override { Note("down"); }
  void OnPointerUp(const engine::PointerEvent&) override { Note("up"); }
  void OnPointerClick(const engine::PointerEvent&) override { Note("click"); }
  void OnBeginDrag(const engine::PointerEvent&) override { Note("begin"); }
  void OnDrag(const engine::PointerEvent&) override { Note("drag"); }
  void OnEndDrag(const engine::PointerEvent&) override { Note("end"); }
  void OnPointerEnter(const engine::PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const engine::PointerEvent&) override { Note("exit"); }

 private:
  void Note(const char* what) {
    if (events_) events_->push_back(std::string(what) + ":" + Owner().Name());
  }
  std::vector<std::string>* events_;
};

// A 1920 x 1080 screen with canvases built in code; one canvas unit is one pixel unless a test
// changes the scaler.
class UiTest : public WorldTest {
 protected:
  engine::Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::SceneObject* o = world().CreateObject(name);
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }

  // An element whose rectangle is r (lower left corner and size) inside its parent's rectangle.
  engine::RectTransform* MakeRect(const std::string& name, engine::SceneObject* parent, engine::Rect r) {
    engine::SceneObject* o = world().CreateObject(name, parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = r.Min();
    rt->sizeDelta = r.Size();
    return rt;
  }

  // The same with an Image that is a raycast target.
  engine::SceneObject* MakeImage(const std::string& name, engine::SceneObject* parent, engine::Rect r) {
    engine::RectTransform* rt = MakeRect(name, parent, r);
    rt->Owner().AddComponent<engine::Image>();
    return &rt->Owner();
  }

  PointerLog* Watch(engine::SceneObject* o) { return o->AddComponent<PointerLog>(&events); }

  std::vector<std::string> events;
};

}  // namespace testing_support
