/*
 * Builds the two listings as lines of text and leaves the printing to the caller. Each listing
 * walks the active objects once, turns those that qualify into rows of strings and gives them to
 * Table, which measures the columns and puts a title with the row count on top. The paths shown
 * have the form that path lookups in SceneLookup take.
 */
#include "app/lib/SceneListing.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "app/lib/SceneLookup.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/entities/IEntity.h"

namespace runner {

namespace {

// The column count is part of the type, so a row that does not fit its header fails to compile.
template <size_t N>
using Row = std::array<std::string, N>;

// Left-aligned columns two blanks apart, each as wide as its widest cell, indented under the title.
template <size_t N>
std::vector<std::string> Table(std::string title, const Row<N>& header, const std::vector<Row<N>>& rows) {
  // A header "id" over the cells "7" and "1024" gives width 4, so "7" is padded to four places
  // before the two blanks.
  std::array<size_t, N> width{};
  for (size_t i = 0; i < N; ++i) width[i] = header[i].size();
  for (const auto& row : rows)
    for (size_t i = 0; i < N; ++i) width[i] = std::max(width[i], row[i].size());
  auto line = [&](const Row<N>& row) {
    std::string out = "  ";
    // The last column is left unpadded, so lines carry no trailing blanks from padding.
    for (size_t i = 0; i < N; ++i) out += i + 1 < N ? fmt::format("{:<{}}  ", row[i], width[i]) : row[i];
    return out;
  };
  std::vector<std::string> out{std::move(title)};
  // Without rows the title stands alone, with no header under it.
  if (rows.empty()) return out;
  out.push_back(line(header));
  for (const auto& row : rows) out.push_back(line(row));
  return out;
}

std::string SceneNames(const engine::World& world) {
  std::string names;
  for (engine::Scene* s : world.Scenes()) names += (names.empty() ? "'" : ", '") + s->Name() + "'";
  return names.empty() ? "no scene" : names;
}

}  // namespace

std::vector<std::string> EntityTable(const engine::World& world) {
  std::vector<Row<4>> rows;
  world.ForEachObject(
      [&](engine::SceneObject& o) {
        auto* entity = o.GetComponent<Core::Entities::IEntity>();
        // Objects without an entity component of their own are left out.
        if (!entity) return;
        engine::Vec3 p = o.transform().Position();
        engine::SceneObject* under = StandsOn(o);
        rows.push_back({o.Path(), fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z), std::to_string(entity->id),
                        under ? under->Path() : "-"});
      },
      false);
  return Table(fmt::format("{} entities in {}:", rows.size(), SceneNames(world)),
               Row<4>{"path", "position", "id", "stands on"}, rows);
}

std::vector<std::string> UiTable(const engine::World& world) {
  std::vector<Row<3>> rows;
  world.ForEachObject(
      [&](engine::SceneObject& o) {
        if (!TakesClicks(o)) return;
        // The label may sit on a child of the object that takes the click.
        auto* label = o.GetComponentInChildren<engine::Text>();
        // An object with only a click handler has no selectable to switch it off, so it is listed
        // as clickable.
        auto* selectable = o.GetComponent<engine::Selectable>();
        rows.push_back({o.Path(), label ? fmt::format("\"{}\"", label->ShownText()) : "-",
                        selectable && !selectable->IsInteractable() ? "not interactable" : "clickable"});
      },
      false);
  return Table(fmt::format("{} UI objects that take a click in {}:", rows.size(), SceneNames(world)),
               Row<3>{"path", "label", "state"}, rows);
}

}  // namespace runner
