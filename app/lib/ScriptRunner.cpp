/*
 * Plays a parsed script against a world, one command at a time: Run hands each command to Execute,
 * which steps the world itself or goes through a helper to the device. Pointer commands resolve a
 * script point, turn it into pixels, send the event and step one frame; Drag, Drop and OpenScene
 * are built from those same calls. The pointer table they share remembers whether each pointer is
 * down and where it last was. A failure travels back as false with its reason in error, and ends
 * the run.
 */
#include "app/lib/ScriptRunner.h"

#include <chrono>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <thread>

#include "app/lib/DataFolder.h"
#include "app/lib/SceneListing.h"
#include "app/lib/SceneLookup.h"
#include "app/lib/SceneState.h"
#include "app/lib/TileWay.h"
#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/services/Http.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IObject.h"

namespace runner {

using Core::Entities::IObject;

namespace {
// A lifted object trails the finger: after the moves the finger waits this long, then makes up
// what is left between the object and its goal, at most kDropCorrections times.
constexpr int kDropSettleFrames = 30;
constexpr int kDropCorrections = 3;
constexpr float kDropTolerance = 0.02f;

std::string PointerName(int pointer) { return pointer < 0 ? "the mouse" : fmt::format("pointer {}", pointer); }

// Keeps the space of a and drops object names, so both points must already be resolved and share
// one space. With t = 0.25, an x going from 2 to 6 gives 3.
ScriptPoint Lerp(const ScriptPoint& a, const ScriptPoint& b, float t) {
  return {a.space, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, {}};
}

ScriptPoint WorldPoint(engine::Vec2 p) { return {PointSpace::World, p.x, p.y, {}}; }

engine::Vec2 Centre(Core::Entities::IEntity& entity) {
  return {(entity.Left() + entity.Right()) / 2, (entity.Bottom() + entity.Top()) / 2};
}

std::string Format(engine::Vec2 p) { return fmt::format("({:.2f}, {:.2f})", p.x, p.y); }
}  // namespace

ScriptRunner::ScriptRunner(engine::World& world, ScriptDevice& device, std::filesystem::path dataRoot,
                           AccountFn account)
    : world_(world), device_(device), dataRoot_(std::move(dataRoot)), account_(std::move(account)) {}

std::optional<ScriptError> ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  for (const auto& c : commands) {
    Account(fmt::format("line {}: {}", c.line, Describe(c)));
    std::string error;
    if (!Execute(c, error)) return ScriptError{c.line, error};
  }
  return std::nullopt;
}

void ScriptRunner::Account(std::string_view line) {
  if (account_) account_(line);
}

bool ScriptRunner::Execute(const ScriptCommand& c, std::string& error) {
  using K = ScriptCommand::Kind;
  switch (c.kind) {
    case K::WaitFrames:
      world_.StepFrames(c.frames);
      return true;
    case K::WaitSeconds:
      world_.StepSeconds(c.seconds);
      return true;
    case K::Press:
      return Press(c.pointer, c.from, error);
    case K::Move:
      return Move(c.pointer, c.from, error);
    case K::Release:
      return Release(c.pointer, c.hasPoint ? &c.from : nullptr, error);
    case K::Drag:
      return Drag(c, error);
    case K::Drop:
      return Drop(c, error);
    case K::Tap:
      // A failed press sends no release; the null point lifts the pointer where the press landed.
      return Press(c.pointer, c.from, error) && Release(c.pointer, nullptr, error);
    case K::Back:
      if (!device_.Back(error)) return false;
      world_.Step();
      return true;
    case K::Click:
      return Click(c.text, error);
    case K::ClickLabel: {
      engine::SceneObject* target = FindLabel(world_, c.text, error);
      return target && Click(target->Path(), error);
    }
    case K::ExpectObject:
      return ExpectObject(c, error);
    case K::ExpectScene:
      return ExpectScene(c.text, error);
    case K::ExpectLog:
      return ExpectLog(c.text, error);
    case K::List:
      for (const auto& line : c.text == "ui" ? UiTable(world_) : EntityTable(world_)) Account(line);
      return true;
    case K::Pause:
      world_.PauseApplication();
      world_.Step();
      return true;
    case K::Resume:
      world_.ResumeApplication();
      world_.Step();
      return true;
    case K::Screenshot:
      return Screenshot(c.text, error);
    case K::State:
      return WriteState(c.text, error);
    case K::Log:
      world_.GetLog().Info(c.text);
      return true;
    case K::Services:
      return true;  // applied by the runner when the game started
    case K::OpenScene:
      return OpenScene(c.text, error);
  }
  // The switch has no default label, so a compiler with switch warnings on can point out a kind
  // added without a case; at run time such a kind ends here.
  error = "unknown command";
  return false;
}

// World and screen points pass through unchanged. A named object is looked up now, so the result
// is where it stands at this moment and does not follow it later.
bool ScriptRunner::Resolve(const ScriptPoint& at, ScriptPoint& out, std::string& error) {
  if (at.space != PointSpace::Object) {
    out = at;
    return true;
  }
  engine::SceneObject* object = FindOne(world_, at.object, error);
  if (!object) return false;
  out = AimPoint(*object);
  return true;
}

bool ScriptRunner::Press(int pointer, const ScriptPoint& at, std::string& error) {
  PointerState& state = State(pointer);
  if (state.pressed) {
    error = fmt::format("{} is already pressed", PointerName(pointer));
    return false;
  }
  ScriptPoint point;
  engine::Vec2 screen;
  if (!Resolve(at, point, error) || !device_.ToScreen(point, screen, error) || !device_.Press(pointer, screen, error))
    return false;
  // Marked as pressed only once the device took the event, so a failed press leaves the pointer
  // free.
  state = {true, screen};
  world_.Step();
  return true;
}

// Unlike Press and Release, this does not ask whether the pointer is down. The position is stored
// in pixels, the form in which Release reuses it and HoldOn compares it.
bool ScriptRunner::Move(int pointer, const ScriptPoint& at, std::string& error) {
  ScriptPoint point;
  engine::Vec2 screen;
  if (!Resolve(at, point, error) || !device_.ToScreen(point, screen, error) || !device_.Move(pointer, screen, error))
    return false;
  State(pointer).position = screen;
  world_.Step();
  return true;
}

bool ScriptRunner::Release(int pointer, const ScriptPoint* at, std::string& error) {
  PointerState& state = State(pointer);
  if (!state.pressed) {
    error = fmt::format("{} is not pressed", PointerName(pointer));
    return false;
  }
  // Without a point the pointer lifts where it last was. If a given point cannot be placed, the
  // pointer stays marked as pressed.
  engine::Vec2 screen = state.position;
  ScriptPoint point;
  if (at && (!Resolve(*at, point, error) || !device_.ToScreen(point, screen, error))) return false;
  if (!device_.Release(pointer, screen, error)) return false;
  state = {false, screen};
  world_.Step();
  return true;
}

bool ScriptRunner::Drag(const ScriptCommand& c, std::string& error) {
  // Both ends are placed when the drag starts; ends in different spaces are joined on the screen.
  ScriptPoint from, to;
  if (!Resolve(c.from, from, error) || !Resolve(c.to, to, error)) return false;
  if (from.space != to.space) {
    engine::Vec2 a, b;
    if (!device_.ToScreen(from, a, error) || !device_.ToScreen(to, b, error)) return false;
    from = {PointSpace::Screen, a.x, a.y, {}};
    to = {PointSpace::Screen, b.x, b.y, {}};
  }
  if (!Press(c.pointer, from, error)) return false;
  // Asked after the press, whose frame step lets the object be picked up. It is kept as a Ref and
  // read again after the moves, since the world runs on in between and the object may be gone.
  engine::Ref<IObject> carried = HeldBy(c.pointer);
  // Counting starts at 1 because the press already stands at the start, and the last step has t =
  // 1, exactly the end point. Four frames stop at 0.25, 0.5, 0.75 and 1; with no frames the finger
  // is let go where it was pressed.
  for (int i = 1; i <= c.frames; ++i)
    if (!Move(c.pointer, Lerp(from, to, static_cast<float>(i) / static_cast<float>(c.frames)), error)) return false;
  // A lifted object floats above the finger and trails it: say where it was let go, since that is
  // where it lands, not where the finger is.
  std::string name;
  engine::Vec2 at, finger;
  // Read before the release, because the frame that follows it can already move the object. A name
  // left empty means nothing was carried, and then nothing is accounted.
  if (IObject* item = carried.Get()) {
    name = item->Owner().Name();
    at = Centre(*item);
    finger = item->touchPoint;
  }
  if (!Release(c.pointer, nullptr, error)) return false;
  if (!name.empty())
    Account(fmt::format("let go of '{}' at world {} with the finger at {} (drop aims the object itself); {}", name,
                        Format(at), Format(finger), Whereabouts(name)));
  return true;
}

// What can be refused beforehand is checked before the press: a static object, a target that gives
// no goal, an aim point outside the world. Such a failure leaves the pointer up.
bool ScriptRunner::Drop(const ScriptCommand& c, std::string& error) {
  engine::SceneObject* object = FindOne(world_, c.from.object, error);
  if (!object) return false;
  auto* item = object->GetComponent<IObject>();
  if (!item || item->IsStatic()) {
    error = fmt::format("'{}' cannot be picked up: it is no movable object", object->Path());
    return false;
  }
  engine::Vec2 goal;
  if (!DropGoal(*item, c.to, goal, error)) return false;
  const std::string name = object->Name();
  const ScriptPoint aim = AimPoint(*object);
  if (aim.space != PointSpace::World) {
    error = fmt::format("'{}' is not in the world", object->Path());
    return false;
  }
  const engine::Vec2 start = Centre(*item);
  engine::Ref<IObject> held = item;
  if (!Press(c.pointer, aim, error)) return false;
  if (HeldBy(c.pointer) != held.Get()) {
    // Lifts the pointer before failing. The release can write a reason of its own into error, so
    // the message is set after it.
    Release(c.pointer, nullptr, error);
    error = fmt::format("pressing at world {} did not pick up '{}' (something else is over it, or it is busy)",
                        Format({aim.x, aim.y}), name);
    return false;
  }
  engine::Vec2 finger{aim.x, aim.y};
  // The finger rests on the aim point, which need not be the object's centre, so it travels by the
  // offset the centre has to cover. With the centre at (1, 1), the goal at (4, 3) and the finger
  // at (1, 1.5), it ends at (4, 3.5).
  const engine::Vec2 first = finger, last = finger + (goal - start);
  for (int i = 1; i <= c.frames; ++i) {
    finger = first + (last - first) * (static_cast<float>(i) / static_cast<float>(c.frames));
    if (!Move(c.pointer, WorldPoint(finger), error)) return false;
  }
  // Each round lets the object settle, measures what its centre still lacks and shifts the finger
  // by that much. If the centre rests at (4, 3.3) and the goal is (4, 3), the finger's y changes
  // by -0.3. After the shift of the last round only the frame of that move passes before the
  // release.
  for (int round = 0; round < kDropCorrections; ++round) {
    if (!HoldOn(c.pointer, finger, kDropSettleFrames, error)) return false;
    // The object can disappear while the world steps; the pointer must still be released below.
    if (!held) break;
    const engine::Vec2 left = goal - Centre(*held);
    if (left.Length() < kDropTolerance) break;
    finger = finger + left;
    if (!Move(c.pointer, WorldPoint(finger), error)) return false;
  }
  if (!Release(c.pointer, nullptr, error)) return false;
  Account(fmt::format("let go of '{}' over world {}; {}", name, Format(goal), Whereabouts(name)));
  return true;
}

// The world point is turned into pixels anew for each frame and compared with the stored position;
// less than half a pixel counts as standing still. Either branch steps the world once, so a
// successful call takes exactly the given number of frames.
bool ScriptRunner::HoldOn(int pointer, engine::Vec2 finger, int frames, std::string& error) {
  for (int i = 0; i < frames; ++i) {
    engine::Vec2 screen;
    if (!device_.ToScreen(WorldPoint(finger), screen, error)) return false;
    // Where the view stood still the finger simply stays; where it scrolled, the finger follows.
    if ((screen - State(pointer).position).Length() < 0.5f) world_.Step();
    else if (!Move(pointer, WorldPoint(finger), error)) return false;
  }
  return true;
}

bool ScriptRunner::DropGoal(IObject& item, const ScriptPoint& on, engine::Vec2& goal, std::string& error) {
  if (on.space == PointSpace::World) {
    goal = {on.x, on.y};
    return true;
  }
  engine::SceneObject* target = FindOne(world_, on.object, error);
  if (!target) return false;
  if (target->IsDescendantOf(item.Owner())) {
    error = fmt::format("'{}' cannot be dropped on itself or its own parts", item.Owner().Name());
    return false;
  }
  if (auto* surface = target->GetComponentInChildren<Core::Entities::IEGroundSurface>()) {
    const float middle = (surface->Bottom() + surface->Top()) / 2;
    // Half the item's height is added so that its lower edge, not its centre, meets the middle of
    // the surface. A surface from 2 to 3 and an item 1 high give a y of 2.5 + 0.5 = 3.
    goal = {(surface->Left() + surface->Right()) / 2, middle + item.Height() / 2};
    return true;
  }
  ScriptPoint centre = AimPoint(*target);
  if (centre.space != PointSpace::World) {
    error = fmt::format("'{}' is not in the world: objects are dropped on objects of the scene", target->Path());
    return false;
  }
  goal = {centre.x, centre.y};
  return true;
}

// Asks the objects rather than the pointer table, since a pressed pointer need not hold anything.
// The first object with a matching id is returned.
IObject* ScriptRunner::HeldBy(int pointer) const {
  for (IObject* item : world_.FindObjectsOfType<IObject>())
    if (item->draggingPointerId == pointer) return item;
  return nullptr;
}

// Looks the name up afresh, because the frame after a release may have removed the object or added
// another of that name. Only a single match can be placed.
std::string ScriptRunner::Whereabouts(std::string_view name) const {
  std::vector<engine::SceneObject*> found = FindNamed(world_, name);
  if (found.size() != 1) return fmt::format("'{}' is {}", name, found.empty() ? "gone" : "one of several now");
  engine::SceneObject* under = StandsOn(*found[0]);
  return under ? fmt::format("it stands on {}", under->Path()) : "it stands on nothing";
}

bool ScriptRunner::Click(std::string_view path, std::string& error) {
  if (!device_.Click(path, error)) return false;
  world_.Step();
  return true;
}

// The condition is tested before the first step, so one that already holds costs no frame and is
// not accounted. It is tested once more after the last step, which may have made it true.
bool ScriptRunner::StepUntil(const std::function<bool()>& holds) {
  const engine::Http* http = world_.FindSystem<engine::Http>();
  for (int frame = 0; frame < kExpectFrames; ++frame) {
    if (holds()) {
      if (frame > 0) Account(fmt::format("came true after {} frames", frame));
      return true;
    }
    // Frames run far faster than a device's; while a request is out, give its worker real time so the
    // frame budget of an expectation is not spent before an answer could come.
    if (http && http->InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    world_.Step();
  }
  return holds();
}

bool ScriptRunner::ExpectObject(const ScriptCommand& c, std::string& error) {
  // Lookup errors are discarded while waiting, since an object missing now may still appear. Both
  // objects are found anew at each test, so no pointer is kept across a step.
  auto holds = [&] {
    std::string ignored;
    engine::SceneObject* object = FindOne(world_, c.text, ignored);
    if (!object || c.on.empty()) return object != nullptr;
    engine::SceneObject* target = FindOne(world_, c.on, ignored);
    return target && IsOn(*object, *target);
  };
  if (StepUntil(holds)) return true;
  // Looks again only to put the right reason into error: object missing, target missing or wrong
  // place. Without a target the wait can only have failed for the object itself.
  engine::SceneObject* object = FindOne(world_, c.text, error);
  if (!object) return false;
  if (!FindOne(world_, c.on, error)) return false;
  engine::SceneObject* under = StandsOn(*object);
  error = fmt::format("expected '{}' on '{}', but it stands on {}", c.text, c.on, under ? under->Path() : "nothing");
  return false;
}

bool ScriptRunner::ExpectScene(const std::string& scene, std::string& error) {
  if (StepUntil([&] { return IsSceneShown(world_, scene); })) return true;
  engine::Scene* active = world_.ActiveScene();
  // A scene can be active and still not count as shown, so the two cases get different messages.
  error = active && active->Name() == scene
              ? fmt::format("expected scene '{}' to be shown, but it is still loading after {} frames", scene,
                            kExpectFrames)
              : fmt::format("expected scene '{}', but after {} frames the active scene is '{}'", scene, kExpectFrames,
                            active ? active->Name() : "none");
  return false;
}

bool ScriptRunner::OpenScene(const std::string& scene, std::string& error) {
  engine::Scene* active = world_.ActiveScene();
  const std::string from = active ? active->Name() : "";
  std::optional<std::vector<TileStep>> way = FindTileWay(world_.GetContent(), from, scene, error);
  if (!way) return false;
  Account(way->empty() ? fmt::format("already in '{}'", scene) : "the way: " + DescribeWay(from, *way));
  for (const TileStep& step : *way) {
    ScriptPoint tile{PointSpace::Object, 0, 0, step.tile};
    // The tile is looked up by its path at the press, so its scene has to be shown first. The
    // scene opened by the last tap is awaited by the final ExpectScene, which is also the only
    // check when the way is empty.
    if (!ExpectScene(step.scene, error) || !Press(0, tile, error) || !Release(0, nullptr, error)) return false;
  }
  return ExpectScene(scene, error);
}

bool ScriptRunner::ExpectLog(const std::string& text, std::string& error) {
  if (StepUntil([&] { return world_.GetLog().Contains(text); })) return true;
  error = fmt::format("expected a log line with \"{}\", but none came in {} frames", text, kExpectFrames);
  return false;
}

bool ScriptRunner::WriteState(const std::string& name, std::string& error) {
  auto file = ResolveOutputFile(dataRoot_, name, error);
  if (!file) return false;
  if (!world_.Files().WriteAllText(*file, DumpSceneState(world_).dump(2) + "\n")) {
    error = fmt::format("cannot write '{}'", file->string());
    return false;
  }
  Account(fmt::format("wrote the state to {}", file->string()));
  return true;
}

// No frame is stepped here, so the picture shows the world as the previous command left it.
bool ScriptRunner::Screenshot(const std::string& name, std::string& error) {
  auto file = ResolveOutputFile(dataRoot_, name, error);
  if (!file || !device_.Screenshot(*file, error)) return false;
  Account(fmt::format("wrote a screenshot to {}", file->string()));
  return true;
}

}  // namespace runner
