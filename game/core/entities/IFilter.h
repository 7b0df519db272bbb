#pragma once

#include <algorithm>
#include <initializer_list>
#include <span>
#include <unordered_set>
#include <vector>

namespace Core {

// A few dozen entity type ids at most, kept sorted in one block: every object of a room holds a
// filter, so a node per id would cost more to make and free than the search saves.
class IdSet {
 public:
  using const_iterator = std::vector<int>::const_iterator;
  using iterator = const_iterator;
  using value_type = int;

  IdSet() = default;
  IdSet(std::initializer_list<int> ids) { insert(ids.begin(), ids.end()); }
  template <class It>
  IdSet(It first, It last) {
    insert(first, last);
  }

  bool insert(int id) {
    auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (at != ids_.end() && *at == id) return false;
    ids_.insert(at, id);
    return true;
  }
  template <class It>
  void insert(It first, It last) {
    ids_.insert(ids_.end(), first, last);
    std::sort(ids_.begin(), ids_.end());
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
  }
  size_t erase(int id) {
    auto at = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (at == ids_.end() || *at != id) return 0;
    ids_.erase(at);
    return 1;
  }
  bool contains(int id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }
  size_t size() const { return ids_.size(); }
  bool empty() const { return ids_.empty(); }
  void clear() { ids_.clear(); }
  const_iterator begin() const { return ids_.begin(); }
  const_iterator end() const { return ids_.end(); }

  bool operator==(const IdSet&) const = default;
  // The same ids, whatever order the other set keeps them in.
  bool operator==(const std::unordered_set<int>& other) const {
    return size() == other.size() && std::all_of(other.begin(), other.end(), [this](int id) { return contains(id); });
  }

 private:
  std::vector<int> ids_;
};

// The entity type ids an entity accepts as drop or hover partners. No order, no duplicates.
class IFilter {
 public:
  IdSet interactors;

  void Reset() { interactors.clear(); }
  void AddInteractors(std::span<const int> ids);
  void AddInteractors(std::initializer_list<int> ids) { AddInteractors(std::span<const int>(ids.begin(), ids.size())); }
  void RemoveInteractors(std::span<const int> ids);
  void RemoveInteractors(std::initializer_list<int> ids) {
    RemoveInteractors(std::span<const int>(ids.begin(), ids.size()));
  }
  bool IsMatch(int id) const { return interactors.contains(id); }
  bool IsEmpty() const { return interactors.empty(); }
};

}  // namespace Core
