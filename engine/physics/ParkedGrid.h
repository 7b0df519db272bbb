#pragma once

// Parked fixtures by place: a grid of cells, each listing the fixtures whose boxes are centred in it,
// in the order shape queries hand results out (depth, then instance id). A query that wants only the
// nearest few merges the lists of the cells around it and stops once it has them, where a walk of
// the tree would visit every fixture overlapping it (in a crowded room, hundreds). Internal to the
// physics module.

#include <box2d/box2d.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class ParkedGrid {
 public:
  // Cell side in world units: about twice a prop's size, so a query around a prop merges few cells.
  static constexpr float kCell = 2.0f;
  // Queries around more cells than this are left to the tree.
  static constexpr int kMaxCellsPerQuery = 16;

  struct Item {
    uint64_t key;   // depth, then instance id
    int32_t place;  // the fixture's place among its tree's parked shapes
    b2AABB box;     // around the fixture, so that a walk passes by those far off without reaching them
    bool operator<(const Item& o) const { return key < o.key || (key == o.key && place < o.place); }
  };

  void Insert(const Item& item);
  // Forgets the item as it was inserted or last updated.
  void Erase(const Item& item);
  // Moves an item from was to now (same place).
  void Update(const Item& was, const Item& now);

  // Appends the lists that may hold fixtures touching box, each in key order: the cells whose
  // fixtures could reach box, and the list of wide fixtures. False (nothing appended) when box
  // needs more than kMaxCellsPerQuery cells.
  bool Gather(const b2AABB& box, std::vector<std::span<const Item>>& lists) const;

  size_t Size() const { return size_; }

 private:
  // The cell an item is kept in, or none: wide (larger than a cell either way, grounds and walls
  // that span a room, kept in one list merged into every query) or not placed by finite numbers.
  struct Cell {
    int32_t x = 0, y = 0;
    bool wide = true;
    bool operator==(const Cell&) const = default;
  };
  static Cell CellOf(const b2AABB& box);
  static uint64_t CellKey(int32_t x, int32_t y) {
    return (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(y);
  }
  std::vector<Item>& ListOf(const Cell& cell) { return cell.wide ? wide_ : cells_[CellKey(cell.x, cell.y)]; }

  std::unordered_map<uint64_t, std::vector<Item>> cells_;
  std::vector<Item> wide_;
  // How far any fixture kept in a cell reaches from its centre, at most (half a cell at most; never
  // shrinks while the grid holds anything).
  b2Vec2 reach_{0, 0};
  size_t size_ = 0;
};

}  // namespace engine
