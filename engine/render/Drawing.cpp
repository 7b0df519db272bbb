/*
 * Turns SVG bytes into pixels and keeps the results as textures. RenderSvg checks the size and the
 * input, lets librsvg draw through cairo into an image surface, then converts that surface row by
 * row into straight-alpha, bottom-up pixels. DrawingCache::Get calls it at most once per path and
 * size and stores either a texture or the text of the failure. SvgParts owns the library objects
 * of one draw, so RenderSvg can return early at any step.
 */
#include "engine/render/Drawing.h"

#include <algorithm>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <fmt/format.h>

#include "engine/platform/FileSystem.h"

namespace engine {

namespace {

// Frees what librsvg and cairo hand out on every way out of a draw.
struct SvgParts {
  RsvgHandle* handle = nullptr;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  GError* error = nullptr;
  ~SvgParts() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    if (handle) g_object_unref(handle);
    if (error) g_error_free(error);
  }
  // librsvg's message on one line, without the line end it may carry.
  std::string Reason(const char* fallback) const {
    // GLib fills the error only when a call reports one, so a failure without it uses the fallback
    // text.
    std::string reason = error && error->message ? error->message : fallback;
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    while (!reason.empty() && reason.back() == ' ') reason.pop_back();
    return reason;
  }
};

// One pixel of cairo's ARGB32 (colour multiplied by alpha) as straight-alpha bytes.
Color32 Straight(uint32_t argb) {
  // Cairo stores the pixel as one native 32-bit number, so shifts find the channels whatever the
  // byte order. Adding a / 2 rounds the division to nearest: alpha 128 with a stored 64 gives (64
  // * 255 + 64) / 128 = 128.
  const uint32_t a = argb >> 24;
  if (a == 0) return {0, 0, 0, 0};
  auto channel = [a](uint32_t premultiplied) {
    return static_cast<uint8_t>(std::min<uint32_t>(255, (premultiplied * 255 + a / 2) / a));
  };
  return {channel((argb >> 16) & 0xFF), channel((argb >> 8) & 0xFF), channel(argb & 0xFF), static_cast<uint8_t>(a)};
}

}  // namespace

bool RenderSvg(std::span<const uint8_t> bytes, int width, int height, std::vector<Color32>& pixels,
               std::string& error) {
  if (width < 1 || height < 1 || width > Texture::kMaxSize || height > Texture::kMaxSize) {
    error = fmt::format("size {} x {} is out of range", width, height);
    return false;
  }
  if (bytes.empty()) {
    error = "the file is empty";
    return false;
  }
  SvgParts parts;
  parts.handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &parts.error);
  if (!parts.handle) {
    error = parts.Reason("not an SVG document");
    return false;
  }
  parts.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo returns a surface in an error state rather than null, so the status has to be asked for.
  if (cairo_surface_status(parts.surface) != CAIRO_STATUS_SUCCESS) {
    error = "no memory for the picture";
    return false;
  }
  parts.cr = cairo_create(parts.surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  if (!rsvg_handle_render_document(parts.handle, parts.cr, &viewport, &parts.error)) {
    error = parts.Reason("the document cannot be drawn");
    return false;
  }
  // Finishes any drawing cairo still holds back; the pixel memory may only be read directly after
  // this.
  cairo_surface_flush(parts.surface);
  const unsigned char* data = cairo_image_surface_get_data(parts.surface);
  const int stride = cairo_image_surface_get_stride(parts.surface);
  // Resized only once the drawing has succeeded, so a failed call leaves the caller's pixels as
  // they were.
  pixels.resize(static_cast<size_t>(width) * height);
  // Cairo's rows run from the top; ours from the bottom.
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(height - 1 - y) * stride);
    Color32* out = pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) out[x] = Straight(row[x]);
  }
  return true;
}

Texture2D* DrawingCache::Get(const FileSystem& files, const std::filesystem::path& file, int width, int height,
                             std::string& error) {
  // The path is normalised by its text alone, so "a/../b.svg" and "b.svg" share an entry. The
  // entry exists before the file is looked at, which is how a failure gets remembered.
  auto [it, added] = entries_.try_emplace({file.lexically_normal().string(), width, height});
  Entry& entry = it->second;
  if (added) {
    ++renders_;
    std::vector<Color32> pixels;
    if (!files.Exists(file)) {
      entry.error = "does not exist";  // said here only, not by the file system as well
    } else if (auto bytes = files.ReadAllBytes(file); !bytes) {
      entry.error = "cannot be read";
    } else if (std::string reason; !RenderSvg(*bytes, width, height, pixels, reason)) {
      entry.error = "is not a drawing: " + reason;
    } else {
      entry.texture = std::make_unique<Texture2D>(width, height);
      entry.texture->MutableData() = std::move(pixels);
      entry.texture->SetIdentity(file.stem().string(), file.string());
    }
  }
  // A remembered failure hands out its reason again on each ask; on success error is not touched.
  if (!entry.texture) error = entry.error;
  return entry.texture.get();
}

}  // namespace engine
