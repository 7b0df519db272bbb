/*
 * Keeps the drawing order of UI graphics and uses the same order, reversed, to find what a pointer
 * touches. A press raycasts to the topmost graphic, then looks up the ancestors for the objects
 * that handle down, up, click and drag, and stores them in the state of that pointer. Moves and
 * releases read this state, so they reach the objects chosen at the press even when the pointer
 * has left them. Handlers may destroy objects at any point, so targets are held as Ref and tested
 * again after calls. The constructor hooks the system into input and rendering, and the destructor
 * unhooks it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiPainter.h"

namespace engine {

UiSystem::UiSystem(World& world) : EngineSystem(world, SystemPhase::Passive) {
  world.System<Input>().SetUiRouter(this);
  // The callback captures this, so it is added with this as its owner and the destructor removes
  // it by that owner.
  world.System<RenderSystem>().DrawOverlays.Add(this, [this](Texture& screen) { PaintScreenCanvases(*this, screen); });
}

UiSystem::~UiSystem() {
  // Both systems were made first (by this constructor at the latest), so they are still there.
  if (Input* input = world_.FindSystem<Input>()) input->SetUiRouter(nullptr);
  if (RenderSystem* render = world_.FindSystem<RenderSystem>()) render->DrawOverlays.RemoveOwner(this);
}

// --- Hit testing ---------------------------------------------------------------------------------

namespace {
// The sorting order that applies to a graphic, or false when a disabled canvas hides it.
bool SortingOrderOf(const Graphic& g, int& order) {
  // The nearest canvas that overrides sorting, or else the root, gives the order: under a root of
  // order 0, a nested canvas with order 5 counts as 5 if it overrides and as 0 if not. The walk
  // goes on after the choice, because a disabled canvas further up still hides the graphic.
  const Canvas* chosen = nullptr;
  for (const SceneObject* o = &g.Owner(); o; o = o->Parent()) {
    const auto* c = o->GetComponent<Canvas>();
    if (!c) continue;
    if (!c->Enabled()) return false;
    if (!chosen && (c->overrideSorting || c->IsRootCanvas())) chosen = c;
  }
  if (!chosen) return false;
  order = chosen->sortingOrder;
  return true;
}
}  // namespace

std::vector<Graphic*> UiSystem::OrderedGraphics() const {
  struct Item {
    Graphic* graphic;
    std::tuple<int, int, size_t, size_t> rank;  // overlay, sorting order, canvas, hierarchy index
  };
  std::vector<Item> items;
  std::vector<Canvas*> canvases = world_.FindObjectsOfType<Canvas>();
  // Nested canvases are dropped because their root's search through its children already reaches
  // their graphics; keeping them would list those graphics twice.
  std::erase_if(canvases, [](Canvas* c) { return !c->IsActiveAndEnabled() || !c->IsRootCanvas(); });
  for (size_t ci = 0; ci < canvases.size(); ++ci) {
    Canvas* canvas = canvases[ci];
    const std::vector<Graphic*> graphics = canvas->Owner().GetComponentsInChildren<Graphic>();
    for (size_t gi = 0; gi < graphics.size(); ++gi) {
      Graphic* g = graphics[gi];
      int order = 0;
      if (g->IsActiveAndEnabled() && SortingOrderOf(*g, order))
        items.push_back({g, {canvas->IsOverlay() ? 1 : 0, order, ci, gi}});
    }
  }
  // Tuples compare from the left, so an overlay canvas of order 0, rank (1, 0, ...), lies above a
  // camera canvas of order 10, rank (0, 10, ...). Canvas and hierarchy index settle equal orders.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.rank < b.rank; });
  std::vector<Graphic*> out;
  out.reserve(items.size());
  for (const Item& i : items) out.push_back(i.graphic);
  return out;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 screen) const {
  std::vector<Graphic*> hits;
  const std::vector<Graphic*> graphics = OrderedGraphics();
  // Walked backwards because the list runs from bottom to top, while hits are wanted topmost
  // first.
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic* g = *it;
    if (!g->raycastTarget || !CanvasGroup::BlocksRaycastsAt(g->Owner())) continue;
    if (!RectMask::AllowsScreenPoint(g->Owner(), screen) || !g->HitsScreenPoint(screen)) continue;
    hits.push_back(g);
  }
  return hits;
}

Graphic* UiSystem::Raycast(Vec2 screen) const {
  const std::vector<Graphic*> hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front();
}

Component* UiSystem::FindHandler(SceneObject* from, bool (*matches)(Component*)) {
  for (SceneObject* o = from; o; o = o->Parent()) {
    // An inactive object is passed over, but the search goes on to its ancestors. On the first
    // object with a match, the earliest matching component is returned.
    if (!o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components())
      if (SceneObject::IsLive(*c) && c->IsActiveAndEnabled() && matches(c.get())) return c.get();
  }
  return nullptr;
}

// --- Focus ---------------------------------------------------------------------------------------

void UiSystem::SetFocus(InputField* field) {
  InputField* old = focused_.Get();
  // The new field is stored before the old one ends its edit, so a ClearFocus for the old field
  // made during EndEdit finds another field here and leaves the new focus alone. Focusing the same
  // field again ends nothing.
  focused_.Reset(field);
  if (old && old != field) old->EndEdit();
}

void UiSystem::ClearFocus(InputField* field) {
  if (focused_.Get() == field) focused_.Reset();
}

void UiSystem::EndFocusUnless(SceneObject* hit) {
  InputField* field = focused_.Get();
  // A null hit, a press beside all graphics, ends the edit too.
  if (field && !(hit && hit->IsDescendantOf(field->Owner()))) field->EndEdit();
}

// --- Routing -------------------------------------------------------------------------------------

namespace {
// Calls every live, active and enabled component of the object implementing H, in component order.
// The list is taken before any is called; each is checked again before its call, since an earlier
// handler may have disabled or destroyed it (or the whole object).
template <class H, class F>
void SendAll(const Ref<SceneObject>& target, F call) {
  SceneObject* o = target.Get();
  if (!o) return;
  std::vector<Ref<Component>> handlers;
  for (const auto& c : o->Components())
    if (SceneObject::IsLive(*c) && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
  for (const auto& h : handlers) {
    Component* c = h.Get();
    // The cast cannot fail: the list holds just components that passed the same cast above.
    if (c && SceneObject::IsLive(*c) && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  }
}

// Either interface is enough, so an object that handles just the exit still becomes the hovered
// one and gets its call later.
bool IsHoverHandler(Component* c) {
  return dynamic_cast<PointerEnterHandler*>(c) || dynamic_cast<PointerExitHandler*>(c);
}
}  // namespace

UiSystem::PointerState& UiSystem::StateOf(int pointerId) {
  // The highest touch id, kMaxTouches - 1, lands on the last of the kMaxTouches + 1 slots. Ids out
  // of range share the slot at the nearer end instead of indexing outside the array.
  const int slot = std::clamp(pointerId, kMousePointerId, kMaxTouches - 1) + 1;
  return pointers_[static_cast<size_t>(slot)];
}

void UiSystem::UpdateHover(PointerState& state, SceneObject* hit, const PointerEvent& event) {
  Component* handler = hit ? FindHandler(hit, IsHoverHandler) : nullptr;
  Ref<SceneObject> target(handler ? &handler->Owner() : nullptr);
  Ref<SceneObject> old = state.hover;
  // Moving between two children of one handling object finds the same target, so it sends neither
  // exit nor enter.
  if (target == old) return;
  // Stored before the calls, and the old target is kept in a copy, so the exit can still be sent
  // after the state has moved on.
  state.hover = target;
  SendAll<PointerExitHandler>(old, [&](PointerExitHandler& h) { h.OnPointerExit(event); });
  SendAll<PointerEnterHandler>(target, [&](PointerEnterHandler& h) { h.OnPointerEnter(event); });
}

bool UiSystem::RoutePress(PointerEvent& event) {
  Graphic* top = Raycast(event.position);
  Ref<SceneObject> hit(top ? &top->Owner() : nullptr);
  // Runs before the test for a hit, so a press on the scene also ends an edit. Its result is false
  // then, which leaves the press to the caller.
  EndFocusUnless(hit.Get());
  if (!hit) return false;

  PointerState& state = StateOf(event.pointerId);
  state = {};
  event.hitObject = hit;
  event.pressObject = hit;
  // Sent before the down event, so a touch, which need not have hovered first, gets enter and then
  // down.
  UpdateHover(state, hit.Get(), event);
  // An enter handler destroyed the pressed object. The press still belonged to the UI, so the
  // result is true, with no targets stored.
  if (!hit) return true;
  Ref<SceneObject> down(FindHandlerObject<PointerDownHandler>(hit.Get()));
  SendAll<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
  if (!hit) return true;
  // Looked up after the down handlers ran, so changes they made to the hierarchy count. The three
  // may be different objects: a button can take the click while a list above it takes the drag.
  state.up.Reset(FindHandlerObject<PointerUpHandler>(hit.Get()));
  state.click.Reset(FindHandlerObject<PointerClickHandler>(hit.Get()));
  state.drag.Reset(FindHandlerObject<DragHandler>(hit.Get()));
  return true;
}

void UiSystem::RouteMove(PointerEvent& event) {
  PointerState& state = StateOf(event.pointerId);
  Graphic* top = Raycast(event.position);
  event.hitObject.Reset(top ? &top->Owner() : nullptr);
  UpdateHover(state, event.hitObject.Get(), event);
  // Passes once per press, as dragging is set inside; without a drag target from the press the
  // move is hover alone. The move that begins a drag also sends the first OnDrag below.
  if (!state.dragging && event.dragging && state.drag) {
    state.dragging = true;
    // A drag taken by another object than the click handler cancels the click (a list scrolled
    // from one of its buttons); dragging a clickable object itself does not.
    if (state.click && state.click != state.drag) state.clickAllowed = false;
    SendAll<DragHandler>(state.drag, [&](DragHandler& h) { h.OnBeginDrag(event); });
  }
  if (state.dragging) SendAll<DragHandler>(state.drag, [&](DragHandler& h) { h.OnDrag(event); });
}

void UiSystem::RouteRelease(PointerEvent& event) {
  PointerState& state = StateOf(event.pointerId);
  Graphic* top = Raycast(event.position);
  event.hitObject.Reset(top ? &top->Owner() : nullptr);
  SendAll<PointerUpHandler>(state.up, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
  // Compared by handling object, not by graphic: pressing a button's caption and releasing over
  // its icon still clicks, as both lead up to the button.
  SceneObject* clickHere = event.hitObject ? FindHandlerObject<PointerClickHandler>(event.hitObject.Get()) : nullptr;
  if (state.clickAllowed && state.click && clickHere == state.click.Get())
    SendAll<PointerClickHandler>(state.click, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
  if (state.dragging) SendAll<DragHandler>(state.drag, [&](DragHandler& h) { h.OnEndDrag(event); });
  // A null hit sends the exit, so the hover ends with the release and a later move has to enter
  // again. This must come before the reset, which forgets the hovered object.
  UpdateHover(state, nullptr, event);
  state = {};
}

}  // namespace engine
