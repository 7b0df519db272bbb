/*
 * Keeps a tab's GUIDs unique by searching the whole list before each append. Removal stops at the
 * first match, which is the only one as long as entries arrive through Add.
 */
#include "game/palette/PaletteTab.h"

#include <algorithm>

namespace Core::Systems::Palette {

bool PaletteTab::Add(const std::string& guid) {
  if (std::find(characters.begin(), characters.end(), guid) != characters.end()) return false;
  characters.push_back(guid);
  return true;
}

// The result is true even when nothing was appended, so it does not tell whether the list changed.
bool PaletteTab::AddAll(const std::vector<std::string>& guids) {
  for (const std::string& guid : guids) Add(guid);
  return true;
}

bool PaletteTab::Remove(const std::string& guid) {
  auto it = std::find(characters.begin(), characters.end(), guid);
  if (it == characters.end()) return false;
  characters.erase(it);
  return true;
}

void PaletteTab::RemoveAll(const std::vector<std::string>& guids) {
  for (const std::string& guid : guids) Remove(guid);
}

}  // namespace Core::Systems::Palette
