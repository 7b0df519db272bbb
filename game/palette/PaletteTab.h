#pragma once

#include <string>
#include <vector>

namespace Core::Systems::Palette {

// The GUIDs one palette tab shows, in order and without duplicates.
class PaletteTab {
 public:
  std::vector<std::string> characters;

  // Appends unless present; true when it appended.
  bool Add(const std::string& guid);
  bool AddAll(const std::vector<std::string>& guids);
  // Removes the first equal entry; false when there was none.
  bool Remove(const std::string& guid);
  void RemoveAll(const std::vector<std::string>& guids);
};

}  // namespace Core::Systems::Palette
