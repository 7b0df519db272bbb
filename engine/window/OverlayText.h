#pragma once

#include <string_view>
#include <vector>

namespace engine {

// A filled block of an overlay line, in pixels from the line's top left corner.
struct OverlayBlock {
  int x, y, width, height;
};

// The blocks that draw a short status line ("60 fps 4.2 ms 12% cpu") in a built-in 3 x 5 pixel
// font, each font pixel `scale` window pixels wide. Digits, '.', ' ', '%', 'c', 'f', 'm', 'p', 's',
// 'u' and 'x' are drawn; other characters leave a gap.
std::vector<OverlayBlock> OverlayTextBlocks(std::string_view text, int scale);

}  // namespace engine
