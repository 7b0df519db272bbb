#include "engine/physics/ParkedGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cells are counted in 32 bits; fixtures beyond this many cells from the origin are kept as wide.
constexpr float kFarthestCell = 1e9f;

// Also false for numbers that are not numbers.
bool Near(float cell) { return cell >= -kFarthestCell && cell <= kFarthestCell; }

void InsertSorted(std::vector<ParkedGrid::Item>& list, const ParkedGrid::Item& item) {
  // Most fixtures arrive with the largest key yet (new objects have the newest ids).
  if (list.empty() || list.back() < item) {
    list.push_back(item);
    return;
  }
  list.insert(std::lower_bound(list.begin(), list.end(), item), item);
}

ParkedGrid::Item* Find(std::vector<ParkedGrid::Item>& list, const ParkedGrid::Item& item) {
  auto at = std::lower_bound(list.begin(), list.end(), item);
  return at != list.end() && at->key == item.key && at->place == item.place ? &*at : nullptr;
}

}  // namespace

ParkedGrid::Cell ParkedGrid::CellOf(const b2AABB& box) {
  const b2Vec2 size = box.upperBound - box.lowerBound;
  if (!(size.x <= kCell && size.y <= kCell && size.x >= 0 && size.y >= 0)) return {};
  const float x = std::floor(0.5f * (box.lowerBound.x + box.upperBound.x) / kCell);
  const float y = std::floor(0.5f * (box.lowerBound.y + box.upperBound.y) / kCell);
  if (!Near(x) || !Near(y)) return {};
  return {static_cast<int32_t>(x), static_cast<int32_t>(y), false};
}

void ParkedGrid::Insert(const Item& item) {
  ++size_;
  const Cell cell = CellOf(item.box);
  if (!cell.wide) {
    const b2Vec2 half = 0.5f * (item.box.upperBound - item.box.lowerBound);
    reach_ = b2Max(reach_, half);
  }
  InsertSorted(ListOf(cell), item);
}

void ParkedGrid::Erase(const Item& item) {
  if (size_ > 0) --size_;
  std::vector<Item>& list = ListOf(CellOf(item.box));
  if (Item* at = Find(list, item)) list.erase(list.begin() + (at - list.data()));
  // Cells stay for the fixtures that come back to them; once all are gone, so are they.
  if (size_ == 0) {
    cells_.clear();
    wide_.clear();
    reach_ = {0, 0};
  }
}

void ParkedGrid::Update(const Item& was, const Item& now) {
  const Cell cell = CellOf(now.box);
  if (was.key != now.key || !(CellOf(was.box) == cell)) {
    Erase(was);
    Insert(now);
    return;
  }
  // Same cell, same place in it: only the box changes.
  if (!cell.wide) reach_ = b2Max(reach_, 0.5f * (now.box.upperBound - now.box.lowerBound));
  if (Item* at = Find(ListOf(cell), was)) at->box = now.box;
}

bool ParkedGrid::Gather(const b2AABB& box, std::vector<std::span<const Item>>& lists) const {
  // A fixture centred in a cell reaches at most reach_ from its centre.
  const float x0 = std::floor((box.lowerBound.x - reach_.x) / kCell), x1 = std::floor((box.upperBound.x + reach_.x) / kCell);
  const float y0 = std::floor((box.lowerBound.y - reach_.y) / kCell), y1 = std::floor((box.upperBound.y + reach_.y) / kCell);
  if (!Near(x0) || !Near(x1) || !Near(y0) || !Near(y1) || x1 < x0 || y1 < y0) return false;
  if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<float>(kMaxCellsPerQuery)) return false;
  if (!wide_.empty()) lists.emplace_back(wide_);
  if (cells_.empty()) return true;
  for (auto x = static_cast<int32_t>(x0); x <= static_cast<int32_t>(x1); ++x)
    for (auto y = static_cast<int32_t>(y0); y <= static_cast<int32_t>(y1); ++y)
      if (auto it = cells_.find(CellKey(x, y)); it != cells_.end() && !it->second.empty())
        lists.emplace_back(it->second);
  return true;
}

}  // namespace engine
