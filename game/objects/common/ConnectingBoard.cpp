/*
 * A tracing board: a tap zooms it in, the player joins the dots of a shape in either direction
 * around the ring, and a closed outline brings up a coloured picture as the board zooms out.
 * OnPointerDown picks the starting dot and its two neighbours, IUpdate extends the stroke from dot
 * to dot, and OnPointerUp drops the loose segment. `count` holds the dots reached and decides in
 * BackBtnPressed whether the shape was finished. The segments live in per-world shared state, and
 * `drawer` tells which board they belong to.
 */
#include "game/objects/common/ConnectingBoard.h"

#include "engine/core/EngineSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

namespace {

// What the tracing boards of a world share: the segment following the finger and every segment
// made, with the board that drew them, so that they go when that board goes.
class TracingStatics : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;
  bool Draw = false;
  engine::Ref<engine::LineRenderer> line;
  std::vector<engine::Ref<engine::SceneObject>> LineArray;
  engine::Ref<ConnectingBoard> drawer;
};

// Needs a current world. Draw() and line() look the system up themselves, so they can answer false
// or null when there is no world or no shared state yet.
TracingStatics& Statics() { return engine::World::Current()->System<TracingStatics>(); }

std::string NameOf(const engine::Ref<engine::SceneObject>& object) {
  return object ? object->Name() : std::string("null");
}

// Moves toward the target by the fraction; at 1 or more it arrives exactly.
engine::Vec3 Toward(engine::Vec3 from, engine::Vec3 to, float fraction) {
  return fraction >= 1 ? to : engine::Vec3::Lerp(from, to, fraction);
}

}  // namespace

bool ConnectingBoard::Draw() {
  engine::World* world = engine::World::Current();
  TracingStatics* statics = world ? world->FindSystem<TracingStatics>() : nullptr;
  return statics && statics->Draw;
}

engine::LineRenderer* ConnectingBoard::line() {
  engine::World* world = engine::World::Current();
  TracingStatics* statics = world ? world->FindSystem<TracingStatics>() : nullptr;
  return statics ? statics->line.Get() : nullptr;
}

// Hands out the shared list itself, so a change made through it affects the board that is drawing.
std::vector<engine::Ref<engine::SceneObject>>& ConnectingBoard::LineArray() { return Statics().LineArray; }

void ConnectingBoard::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, ObjectScale);
  ENGINE_FIELD(v, shapeTrace);
  ENGINE_FIELD(v, col);
  ENGINE_FIELD(v, Pattern);
  ENGINE_FIELD(v, BackBtn);
  ENGINE_FIELD(v, empty);
}

void ConnectingBoard::Init() {
  HidePictures();
  if (engine::SceneObject* back = BackBtn.Get()) back->SetActive(false);
  // Taken before any zoom, as the exact place to which ZoomOUTObject returns the board.
  startPos = LocalPosition();
  randomshapeNumber = 0;
  currentShape = shapeTrace.empty() ? nullptr : shapeTrace.front().Get();
  if (engine::SceneObject* shape = currentShape.Get()) {
    shape->SetActive(true);
    GetTracingPoints(shape);
  } else {
    GetWorld().GetLog().Warningf("{}: no shape to trace", Owner().Name());
  }
}

void ConnectingBoard::OnDestroy() {
  // Another board's stroke must survive this one's removal, so the shared state is cleared only
  // when this board drew it or its drawer is already gone.
  if (auto* statics = GetWorld().FindSystem<TracingStatics>(); statics && (!statics->drawer || statics->drawer.Get() == this)) {
    for (const auto& segment : statics->LineArray)
      if (engine::SceneObject* object = segment.Get()) GetWorld().Destroy(object);
    statics->LineArray.clear();
    statics->line.Reset();
    statics->Draw = false;
    statics->drawer.Reset();
  }
  IObject::OnDestroy();
}

bool ConnectingBoard::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "BackBtnPressed") {
    BackBtnPressed();
    return true;
  }
  if (name == "SetColor") {
    SetColor(arg.text);
    return true;
  }
  return IObject::OnMessage(name, arg);
}

void ConnectingBoard::GetTracingPoints(engine::SceneObject* shape) {
  // The order of the children is the order of the dots: entries next to each other are joined, and
  // the last joins the first.
  PointsArray.clear();
  if (!shape) return;
  for (const auto& child : shape->Children()) {
    GetWorld().GetLog().Info(child->Name());
    PointsArray.emplace_back(child.get());
  }
}

void ConnectingBoard::SetColor(std::string_view colourName) {
  // Text that does not parse as a hex colour leaves the clear colour, so lines and pictures drawn
  // with it are transparent.
  col = engine::Color::Clear();
  if (std::optional<engine::Color> parsed = engine::ColorFromHex(colourName)) col = *parsed;
}

void ConnectingBoard::HidePictures() {
  for (const auto& picture : Pattern)
    if (engine::SceneObject* object = picture.Get()) object->SetActive(false);
}

void ConnectingBoard::ShowPicture(int index) {
  if (index < 0 || index >= static_cast<int>(Pattern.size())) return;
  engine::SceneObject* picture = Pattern[static_cast<size_t>(index)].Get();
  if (!picture) return;
  // Coloured before it is activated, so the picture does not appear in its earlier colour.
  for (engine::SpriteRenderer* renderer : picture->GetComponentsInChildren<engine::SpriteRenderer>(true))
    renderer->SetColor(col);
  picture->SetActive(true);
  GetWorld().GetLog().Infof("{} shows picture {}", Owner().Name(), index);
}

// --- Lines ------------------------------------------------------------------------------------------

void ConnectingBoard::createLine() {
  TracingStatics& statics = Statics();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  engine::SceneObject* object = GetWorld().CreateObject("Line", hub ? &hub->Owner() : nullptr);
  object->transform().SetPosition({0, 0, kLineDepth});
  auto* renderer = object->AddComponent<engine::LineRenderer>();
  renderer->SetPositionCount(2);
  renderer->SetWidth(kLineWidth, kLineWidth);
  // The segment hangs under the interactive system's object, yet its points are given in world
  // coordinates, so the parent's transform must not shift them.
  renderer->useWorldSpace = true;
  renderer->SetColors(col, col);
  // `line` moves on to the new segment, while the earlier ones stay reachable only through
  // LineArray. Setting the drawer lets IUpdate and OnDestroy recognise the stroke as this board's.
  statics.line = renderer;
  statics.LineArray.emplace_back(object);
  statics.drawer = this;
}

void ConnectingBoard::DestroyAllLines() {
  TracingStatics& statics = Statics();
  for (const auto& segment : statics.LineArray)
    if (engine::SceneObject* object = segment.Get()) GetWorld().Destroy(object);
  statics.LineArray.clear();
  // The neighbours go with the lines, so a new stroke must choose its dots after this call. Draw
  // is not changed here; callers clear it themselves.
  NextPoint.Reset();
  PreviousPoint.Reset();
}

engine::Vec3 ConnectingBoard::AtLineDepth(engine::SceneObject* dot) {
  // A missing dot counts as the world origin, still at line depth.
  const engine::Vec3 p = dot ? dot->transform().Position() : engine::Vec3{};
  return {p.x, p.y, kLineDepth};
}

// --- Zoom -------------------------------------------------------------------------------------------

bool ConnectingBoard::OnTap(engine::Vec2, int) {
  // ObjectScale is true only while the board rests at normal size. Taps during a zoom or while
  // zoomed in are taken but start nothing, so a second zoom-in cannot overlap the first.
  if (!ObjectScale) return true;
  a = 0;
  ObjectScale = false;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr) scroll->lockX = true;
  HidePictures();
  DestroyAllLines();
  temp = transform().Position();
  if (engine::Camera* view = hub ? hub->Camera.Get() : nullptr) {
    // Half the pixel size is the middle of the view: 1920 by 1080 gives (960, 540), turned into
    // world coordinates as the zoom's goal. Without a camera the board grows where it stands.
    const engine::Vec3 centre = view->ScreenToWorldPoint(
        {static_cast<float>(view->PixelWidth()) / 2, static_cast<float>(view->PixelHeight()) / 2, 0});
    temp = {centre.x, centre.y, -35};
  }
  const engine::Vec3 local = LocalPosition();
  // The same shift of 40 in z that ZoomINObject applies as it starts, kept so that the way back
  // has a goal at that depth.
  OriginalPosition = {local.x, local.y, local.z - 40};
  StartRoutine(ZoomINObject());
  return true;
}

engine::Routine ConnectingBoard::ZoomINObject() {
  const engine::Vec3 local = LocalPosition();
  SetLocalPosition({local.x, local.y, local.z - 40});
  const engine::Vec3 zoomed{kZoomedScale, kZoomedScale, kZoomedScale};
  while (true) {
    // An exact comparison works because Toward returns the goal itself once the fraction reaches
    // 1; interpolation alone might stop just short of it.
    if (transform().LocalScale() == zoomed) {
      if (engine::SceneObject* back = BackBtn.Get()) back->SetActive(true);
      // The number cycles through the pictures, of which there may be more than shapes; past the
      // last shape the current one is kept.
      if (randomshapeNumber >= 0 && randomshapeNumber < static_cast<int>(shapeTrace.size()))
        currentShape = shapeTrace[static_cast<size_t>(randomshapeNumber)].Get();
      if (engine::SceneObject* shape = currentShape.Get()) shape->SetActive(true);
      GetTracingPoints(currentShape.Get());
      co_return;
    }
    // `a` sums the seconds since the zoom began and is applied to the gap that remains, so the
    // motion ends after about one second. With 0.25 s frames the fractions 0, 0.25, 0.5, 0.75 and
    // 1 leave 100, 75, 37.5, about 9 and 0 percent of the gap.
    const float fraction = std::clamp(a, 0.0f, 1.0f);
    transform().SetLocalScale(Toward(transform().LocalScale(), zoomed, fraction));
    transform().SetPosition(Toward(transform().Position(), temp, fraction));
    a += static_cast<float>(GetWorld().DeltaTime());
    co_await engine::WaitNextFrame();
  }
}

void ConnectingBoard::BackBtnPressed() {
  // Both zooms share this timer, so each start has to reset it.
  a = 0;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr) scroll->lockX = false;
  Statics().Draw = false;
  DestroyAllLines();
  HidePictures();
  // The count must be tested before it is reset below. A finished shape is hidden, its picture
  // shown and the number moved on, wrapping at the end: with three pictures, 2 becomes 0. An
  // unfinished one keeps its number and comes up again at the next zoom-in.
  if (count == DotCount()) {
    if (engine::SceneObject* shape = currentShape.Get()) shape->SetActive(false);
    ShowPicture(randomshapeNumber);
    if (!Pattern.empty()) randomshapeNumber = (randomshapeNumber + 1) % static_cast<int>(Pattern.size());
  }
  count = 0;
  if (engine::SceneObject* back = BackBtn.Get()) back->SetActive(false);
  StartRoutine(ZoomOUTObject());
}

engine::Routine ConnectingBoard::ZoomOUTObject() {
  const engine::Vec3 resting{1, 1, 1};
  while (true) {
    if (transform().LocalScale() == resting) {
      // The motion aimed at the shifted depth, so the board is put back at its exact starting
      // place here.
      SetLocalPosition(startPos);
      // A stroke can still be started while the board shrinks, so its lines are cleared before
      // ObjectScale lets the next tap in.
      DestroyAllLines();
      ObjectScale = true;
      co_return;
    }
    const float fraction = std::clamp(a, 0.0f, 1.0f);
    transform().SetLocalScale(Toward(transform().LocalScale(), resting, fraction));
    SetLocalPosition(Toward(LocalPosition(), OriginalPosition, fraction));
    a += static_cast<float>(GetWorld().DeltaTime());
    co_await engine::WaitNextFrame();
  }
}

// --- Stroke -----------------------------------------------------------------------------------------

bool ConnectingBoard::Contains(engine::SceneObject* dot, engine::Vec2 point) {
  engine::Collider2D* collider = dot ? dot->GetComponent<engine::Collider2D>() : nullptr;
  // A disabled collider or hidden dot cannot be hit. The test uses the collider's bounding box
  // rather than its outline, and a point exactly on the edge is outside.
  if (!collider || !collider->Enabled() || !dot->ActiveInHierarchy()) return false;
  const engine::Bounds2D b = collider->Bounds();
  return point.x > b.min.x && point.x < b.max.x && point.y > b.min.y && point.y < b.max.y;
}

int ConnectingBoard::IndexOfDot(const engine::SceneObject* dot) const {
  for (int i = 0; i < DotCount(); ++i)
    if (PointsArray[static_cast<size_t>(i)].Get() == dot) return i;
  return -1;
}

engine::Vec2 ConnectingBoard::PointerPoint() {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // Without a dragging pointer or an input system, the last known point stands, at first the one
  // from OnPointerDown.
  if (draggingPointerId != EMPTY && hub && hub->iInputSystem())
    lastPoint_ = hub->iInputSystem()->GetCurrentWorldPosition(draggingPointerId);
  return lastPoint_;
}

IObject* ConnectingBoard::OnPointerDown(engine::Vec2 point, int pointerId) {
  engine::Log& log = GetWorld().GetLog();
  log.Info("OnPointerDown ......................");
  TracingStatics& statics = Statics();
  statics.Draw = false;
  // A complete count sends the board back; otherwise the unfinished stroke is thrown away and
  // counting starts again. Either way the old lines and neighbours are gone before new ones are
  // chosen.
  if (count == DotCount()) {
    BackBtnPressed();
  } else {
    count = 0;
    DestroyAllLines();
  }
  lastPoint_ = point;
  const int n = DotCount();
  if (!ObjectScale && n >= 2) {
    for (int k = 0; k < n; ++k) {
      if (!Contains(PointsArray[static_cast<size_t>(k)].Get(), point)) continue;
      // The dots form a ring: of five, dot 0 has next 1 and previous 4, and dot 4 has next 0 and
      // previous 3. Adding n before the subtraction keeps the index from going negative.
      NextPoint = PointsArray[static_cast<size_t>((k + 1) % n)];
      PreviousPoint = PointsArray[static_cast<size_t>((k + n - 1) % n)];
      log.Infof("prev = {} curre = {} next = {}", NameOf(PreviousPoint), k, NameOf(NextPoint));
      createLine();
      statics.Draw = true;
      const engine::Vec3 start = AtLineDepth(PointsArray[static_cast<size_t>(k)].Get());
      // Both ends start on the dot, giving a segment of no length until IUpdate moves end 1 to the
      // finger.
      statics.line->SetPosition(0, start);
      statics.line->SetPosition(1, start);
      break;
    }
  }
  return IObject::OnPointerDown(point, pointerId);
}

void ConnectingBoard::ReachDot(engine::SceneObject* dot, bool forward) {
  TracingStatics& statics = Statics();
  DirectionClockWise = forward;
  const engine::Vec3 at = AtLineDepth(dot);
  // The finished segment is pinned to the dot's centre before createLine replaces `line`; after
  // that call it could no longer be reached this way.
  if (engine::LineRenderer* current = statics.line.Get()) current->SetPosition(1, at);
  createLine();
  statics.line->SetPosition(0, at);
  statics.line->SetPosition(1, at);
  // Counts arrivals, not the starting dot, so the total reaches the number of dots only when the
  // stroke comes back to where it began.
  ++count;
  statics.Draw = false;
}

void ConnectingBoard::IUpdate() {
  IObject::IUpdate();
  TracingStatics* statics = GetWorld().FindSystem<TracingStatics>();
  // The stroke is shared by the world's boards, so one that did not start it must leave it alone.
  if (!statics || !statics->Draw || statics->drawer.Get() != this) return;
  engine::Log& log = GetWorld().GetLog();
  log.Info("Draw,,,,,,,,,,,,,,,,,,,");
  log.Infof("prev = {} next = {} - ", NameOf(PreviousPoint), NameOf(NextPoint));
  const engine::Vec2 p = PointerPoint();
  const int n = DotCount();
  engine::SceneObject* reached = nullptr;
  bool forward = true;
  if (Contains(NextPoint.Get(), p)) {
    log.Info("next pt touch");
    // The first dot reached settles the direction: the neighbour on the other side is replaced by
    // `empty`, and the stroke goes on from the reached side.
    PreviousPoint = empty;
    reached = NextPoint.Get();
    ReachDot(reached, true);
  } else if (Contains(PreviousPoint.Get(), p)) {
    log.Info("previous pt touch");
    NextPoint = empty;
    reached = PreviousPoint.Get();
    forward = false;
    ReachDot(reached, false);
  }
  if (reached && n > 0) {
    statics->line->SetPosition(0, AtLineDepth(reached));
    if (forward) {
      // Looks one dot beyond the one just reached, wrapping at the end: of five, reaching dot 4
      // makes dot 0 the next goal.
      const int next = (IndexOfDot(NextPoint.Get()) + 1) % n;
      log.Infof("{} next", next);
      NextPoint = PointsArray[static_cast<size_t>(next)];
    } else {
      const int old = IndexOfDot(PreviousPoint.Get());
      // The same step backwards: from dot 0 the goal becomes the last dot, n - 1.
      const int previous = old > 0 ? old - 1 : n - 1;
      log.Infof("{} previous{}", previous, old > 0 ? " if" : " else");
      PreviousPoint = PointsArray[static_cast<size_t>(previous)];
    }
    // ReachDot switched drawing off; it goes on again once the next goal is set.
    statics->Draw = true;
  }
  // With five dots and a start at dot 2, the stroke reaches 3, 4, 0, 1 and 2, which makes 5. The
  // count is left untouched here because BackBtnPressed compares it again to treat the shape as
  // finished. The return skips moving a segment that has just been destroyed.
  if (count == n) {
    DestroyAllLines();
    statics->Draw = false;
    ShowPicture(randomshapeNumber);
    BackBtnPressed();
    return;
  }
  if (engine::LineRenderer* current = statics->line.Get()) current->SetPosition(1, {p.x, p.y, kLineDepth});
}

IObject* ConnectingBoard::OnPointerUp(engine::Vec2 point, int pointerId) {
  TracingStatics& statics = Statics();
  statics.Draw = false;
  // Only the segment still following the finger is removed, from the list first and then from the
  // world. Finished segments stay visible until the next press or the zoom back clears them.
  if (engine::LineRenderer* current = statics.line.Get()) {
    engine::SceneObject* segment = &current->Owner();
    std::erase_if(statics.LineArray, [segment](const auto& s) { return s.Get() == segment; });
    GetWorld().Destroy(segment);
    statics.line.Reset();
  }
  return IObject::OnPointerUp(point, pointerId);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::ConnectingBoard, "ConnectingBoard");
