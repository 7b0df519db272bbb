#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class FileSystem;

// Draws an SVG document to fill width x height pixels (its view box stretched or fitted as the
// document's preserveAspectRatio says): straight-alpha RGBA, row 0 at the bottom. False, with the
// reason in error, for bytes that are not a drawing or a size out of range.
bool RenderSvg(std::span<const uint8_t> bytes, int width, int height, std::vector<Color32>& pixels,
               std::string& error);

// The drawings of the content as textures, each drawn once per pixel size it is asked for: sprites
// sharing a drawing and a size share one texture. Owns the textures for the world's lifetime.
class DrawingCache {
 public:
  // The texture of the SVG file at width x height, drawn on the first ask. nullptr, with the reason
  // in error, when the file cannot be read or is not a drawing; the failure is remembered too.
  Texture2D* Get(const FileSystem& files, const std::filesystem::path& file, int width, int height,
                 std::string& error);
  // How many times a file was read and drawn (hits of the cache do neither).
  int RenderCount() const { return renders_; }

 private:
  struct Entry {
    std::unique_ptr<Texture2D> texture;  // nullptr: the file failed, for the reason in error
    std::string error;
  };
  std::map<std::tuple<std::string, int, int>, Entry> entries_;
  int renders_ = 0;
};

}  // namespace engine
