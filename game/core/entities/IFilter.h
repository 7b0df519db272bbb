#pragma once

#include <initializer_list>
#include <span>
#include <unordered_set>

namespace Core {

// The entity type ids an entity accepts as drop or hover partners. No order, no duplicates.
class IFilter {
 public:
  std::unordered_set<int> interactors;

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
