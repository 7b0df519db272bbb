/*
 * Turns the names, paths and label texts of play scripts into objects, points to aim at and
 * yes-or-no answers about the scene. FindOne and FindLabel insist on a single match: otherwise
 * they return nullptr and fill error with candidates, which the helpers above them collect, rank
 * and shorten. AimPoint turns a found object into a screen or world point, while StandsOn and IsOn
 * follow the entity parent, which is separate from the object hierarchy. Nothing is cached, so
 * each call sees the scenes as they are at that moment.
 */
#include "app/lib/SceneLookup.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/entities/IEntity.h"
#include "game/core/scenes/SceneBuilder.h"

namespace runner {

namespace {

// Keeps error messages readable: of 13 candidates Join names ten and adds "and 3 more".
constexpr size_t kMaxNamed = 10;

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for a negative char, which bytes above 127 can be.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Counts the insertions, deletions and replacements that turn a into b, with one row of the usual
// table. After round i, row[j] is the distance between the first i characters of a and the first j
// of b; diagonal saves the previous round's row[j - 1], already overwritten. "table" and "tabel"
// are 2 apart, since a swap counts as two changes.
size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// A misspelling or a different case of the name, or the name as part of it.
bool Similar(std::string_view name, std::string_view wanted) {
  const std::string a = Lower(name), b = Lower(wanted);
  // The minimum lengths keep very short names from matching almost everything. Names of four or
  // five characters may differ by one change, longer ones by two: "botle" finds "Bottle", but
  // "tabel" does not find "Table".
  if (b.size() >= 3 && a.find(b) != std::string::npos) return true;
  return b.size() >= 4 && EditDistance(a, b) <= (b.size() >= 6 ? 2u : 1u);
}

std::string Join(std::vector<std::string> items) {
  std::string out;
  const size_t shown = std::min(items.size(), kMaxNamed);
  for (size_t i = 0; i < shown; ++i) out += (i == 0 ? "" : ", ") + items[i];
  if (items.size() > shown) out += fmt::format(" and {} more", items.size() - shown);
  return out;
}

// Keeps the order of first sight, and stops many objects of one name from filling the message.
void AddUnique(std::vector<std::string>& list, std::string item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(std::move(item));
}

// One walk gathers three kinds of hints, and the closest kind that has any is used: the same last
// name under another path, then similar names, then the entities present.
std::string NoMatch(const engine::World& world, std::string_view name) {
  const bool isPath = name.find('/') != std::string_view::npos;
  // For a path only the last part is compared, so "Room/Tabel" is judged by "Tabel".
  const std::string_view last = isPath ? name.substr(name.rfind('/') + 1) : name;
  std::vector<std::string> sameName, similar, entities;
  world.ForEachObject(
      [&](engine::SceneObject& o) {
        if (isPath && o.Name() == last) AddUnique(sameName, o.Path());
        if (Similar(o.Name(), last)) AddUnique(similar, isPath ? o.Path() : o.Name());
        if (o.GetComponent<Core::Entities::IEntity>()) AddUnique(entities, o.Name());
      },
      false);
  const std::string what = isPath ? fmt::format("no object at '{}'", name) : fmt::format("no object named '{}'", name);
  if (!sameName.empty()) return fmt::format("{}; objects named '{}': {}", what, last, Join(sameName));
  if (!similar.empty()) return fmt::format("{}; similar: {}", what, Join(similar));
  if (!entities.empty()) return fmt::format("{}; the entities here are {} (list shows them)", what, Join(entities));
  return what + "; the loaded scenes hold no entities";
}

std::string Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  // A text of blanks alone has no first character to start from and gives an empty string.
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1));
}

}  // namespace

// One live component of either kind is enough. Whether a selectable is interactable is not asked,
// so a switched-off button still counts.
bool TakesClicks(const engine::SceneObject& object) {
  for (const auto& c : object.Components())
    if (engine::SceneObject::IsLive(*c) &&
        (dynamic_cast<engine::Selectable*>(c.get()) || dynamic_cast<engine::PointerClickHandler*>(c.get())))
      return true;
  return false;
}

std::vector<engine::SceneObject*> FindNamed(const engine::World& world, std::string_view name, bool includeInactive) {
  std::vector<engine::SceneObject*> found;
  if (name.find('/') != std::string_view::npos) {
    std::vector<engine::Scene*> scenes = world.Scenes();
    // Scene paths are also looked up in the persistent scene, which is added to the list by hand.
    scenes.push_back(&world.PersistentScene());
    for (engine::Scene* scene : scenes)
      if (engine::SceneObject* o = scene->FindPath(name); o && (includeInactive || o->ActiveInHierarchy()))
        found.push_back(o);
    return found;
  }
  world.ForEachObject([&](engine::SceneObject& o) { if (o.Name() == name) found.push_back(&o); }, includeInactive);
  return found;
}

// Sets error only when it returns nullptr; on success the caller's string is left as it was.
engine::SceneObject* FindOne(const engine::World& world, std::string_view name, std::string& error) {
  std::vector<engine::SceneObject*> found = FindNamed(world, name);
  if (found.size() == 1) return found[0];
  if (found.empty()) {
    error = NoMatch(world, name);
    return nullptr;
  }
  std::vector<std::string> paths;
  for (engine::SceneObject* o : found) paths.push_back(o->Path());
  error = fmt::format("'{}' names {} objects: {}; give one by its path", name, found.size(), Join(paths));
  return nullptr;
}

engine::SceneObject* FindLabel(const engine::World& world, std::string_view text, std::string& error) {
  std::vector<engine::SceneObject*> found;
  std::vector<std::string> shown;
  // Blanks around the text are ignored on both sides; otherwise the match is exact, including
  // case.
  const std::string wanted = Trim(text);
  world.ForEachObject(
      [&](engine::SceneObject& o) {
        for (engine::Text* label : o.GetComponents<engine::Text>()) {
          // A disabled text is neither matched nor offered as a candidate.
          if (!label->Enabled()) continue;
          const std::string words = Trim(label->ShownText());
          if (words == wanted) found.push_back(&o);
          if (!words.empty()) AddUnique(shown, fmt::format("\"{}\"", words));
        }
      },
      false);
  if (found.size() > 1) {
    std::vector<std::string> paths;
    for (engine::SceneObject* o : found) paths.push_back(o->Path());
    error = fmt::format("{} labels show \"{}\": {}; click one by its path", found.size(), wanted, Join(paths));
    return nullptr;
  }
  if (found.empty()) {
    error = shown.empty() ? fmt::format("no label shows \"{}\": the loaded scenes show no text", wanted)
                          : fmt::format("no label shows \"{}\"; the labels are {}", wanted, Join(shown));
    return nullptr;
  }
  // Climbs from the text towards the root, starting with the text's own object, so a "Play" text
  // below a button gives the button. If nothing on the way takes clicks, the text's object itself
  // is returned.
  for (engine::SceneObject* o = found[0]; o; o = o->Parent())
    if (TakesClicks(*o)) return o;
  return found[0];
}

ScriptPoint AimPoint(engine::SceneObject& object) {
  // A rectangle with no root canvas has no place on the screen here and is treated like a world
  // object.
  if (auto* rect = object.GetComponent<engine::RectTransform>(); rect && rect->RootCanvas()) {
    engine::Vec2 c = rect->ScreenCenter();
    return {PointSpace::Screen, c.x, c.y, {}};
  }
  // The first live, enabled collider wins, and the middle of its bounds can lie away from the
  // object's position: bounds from (1, 1) to (3, 5) give (2, 3), even for an object at (2, 1).
  for (const auto& c : object.Components())
    if (auto* collider = dynamic_cast<engine::Collider2D*>(c.get());
        collider && engine::SceneObject::IsLive(*c) && collider->Enabled()) {
      engine::Vec2 centre = collider->Bounds().Center();
      return {PointSpace::World, centre.x, centre.y, {}};
    }
  engine::Vec3 p = object.transform().Position();
  return {PointSpace::World, p.x, p.y, {}};
}

engine::SceneObject* StandsOn(const engine::SceneObject& object) {
  auto* entity = object.GetComponent<Core::Entities::IEntity>();
  Core::Entities::IEntity* parent = entity ? entity->Parent() : nullptr;
  return parent ? &parent->Owner() : nullptr;
}

// Follows a single entity step, then the hierarchy: a cup on a tray counts as on the table only if
// the tray's object lies below the table's object.
bool IsOn(const engine::SceneObject& object, const engine::SceneObject& target) {
  const engine::SceneObject* under = StandsOn(object);
  return under && under->IsDescendantOf(target);
}

bool IsSceneShown(engine::World& world, std::string_view scene) {
  if (!world.ActiveScene() || world.ActiveSceneName() != scene) return false;
  SceneBuilder* loader = SceneBuilder::Instance();
  // Without a loader there is nothing further to wait for, so the active scene is enough.
  if (!loader) return true;
  // The scene can be active before the loader is done. All three conditions must hold, since a
  // press sent while input is blocked might not reach the game.
  return !loader->IsSceneLoading() && loader->currentConfigData && !world.System<engine::Input>().AllInputBlocked();
}

}  // namespace runner
