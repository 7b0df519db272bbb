#include "engine/ui/ClickUi.h"

#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// The first touch slot not held by a finger; presses and releases of one click are dispatched in
// order, so a slot freed by an earlier click of the same frame is fine.
int FreePointer(const Input& input) {
  for (int id = 0; id < kMaxTouches; ++id)
    if (!input.IsPressed(id)) return id;
  return -1;
}

// The world's path lookup sees active objects only; this tells an inactive object from a missing one.
bool FindInactive(const World& world, std::string_view path) {
  for (Scene* scene : world.Scenes())
    if (scene->FindPath(path)) return true;
  return world.PersistentScene().FindPath(path) != nullptr;
}
}  // namespace

bool ClickUi(World& world, std::string_view path) {
  Log& log = world.GetLog();
  SceneObject* object = world.FindByPath(path);
  if (!object) {
    if (FindInactive(world, path)) {
      log.Warningf("ClickUi: \"{}\" is inactive", path);
    } else {
      log.Warningf("ClickUi: no object at \"{}\"", path);
    }
    return false;
  }
  if (auto* selectable = object->GetComponent<Selectable>(); selectable && !selectable->IsInteractable()) {
    log.Warningf("ClickUi: \"{}\" is not interactable", path);
    return false;
  }

  auto* rect = object->GetComponent<RectTransform>();
  if (rect && rect->RootCanvas()) {
    const Vec2 centre = rect->ScreenCenter();
    Graphic* top = world.System<UiSystem>().Raycast(centre);
    if (top && !top->Owner().IsDescendantOf(*object)) {
      log.Warningf("ClickUi: \"{}\" is covered by \"{}\"", path, top->Owner().Path());
      return false;
    }
    if (top) {
      Input& input = world.System<Input>();
      const int pointer = FreePointer(input);
      if (pointer < 0) {
        log.Warningf("ClickUi: every pointer is held, \"{}\" not clicked", path);
        return false;
      }
      input.Press(pointer, centre);
      input.Release(pointer, centre);
      return true;
    }
  }

  std::vector<Ref<Component>> handlers;
  for (const auto& c : object->Components())
    if (SceneObject::IsLive(*c) && c->IsActiveAndEnabled() && dynamic_cast<PointerClickHandler*>(c.get()))
      handlers.emplace_back(c.get());
  if (handlers.empty()) {
    log.Warningf("ClickUi: \"{}\" has nothing that takes a click", path);
    return false;
  }
  PointerEvent event;
  event.pointerId = kMousePointerId;
  event.clickCount = 1;
  event.hitObject.Reset(object);
  event.pressObject.Reset(object);
  if (rect) event.position = event.pressPosition = rect->ScreenCenter();
  for (const auto& h : handlers)
    if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) dynamic_cast<PointerClickHandler*>(c)->OnPointerClick(event);
  return true;
}

}  // namespace engine
