// Laying out and drawing the home screen's labels, the target being under 1 ms a frame: a still
// frame (layouts and glyphs from the caches), and a frame whose labels all changed (shaped and set
// again, glyphs from the cache). The floor is HarfBuzz shaping and FreeType drawing of the same
// strings at the same sizes into a plain buffer, with nothing kept from one frame to the next.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/lib/ContentStart.h"
#include "app/lib/SceneLookup.h"
#include "bench/FloorTimer.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

struct HomeScreen {
  fs::path data;
  std::unique_ptr<engine::World> world;
  std::vector<engine::Text*> labels;  // those with something to draw
};

HomeScreen OpenHomeScreen() {
  HomeScreen home;
  home.data = fs::temp_directory_path() / ("tovik-text-bench-" + std::to_string(::getpid()));
  fs::remove_all(home.data);
  fs::create_directories(home.data / "Storage");
  engine::WorldOptions options;
  options.contentRoot = TOVIK_CONTENT;
  options.dataRoot = home.data;
  home.world = std::make_unique<engine::World>(options);
  runner::LoadContentBundles(*home.world);
  runner::LoadFirstScene(*home.world);
  for (int i = 0; i < 20000 && !runner::IsSceneShown(*home.world, "HomeScreen01"); ++i) home.world->Step();
  home.world->StepFrames(30);
  for (engine::Graphic* g : home.world->System<engine::UiSystem>().OrderedGraphics())
    if (auto* label = dynamic_cast<engine::Text*>(g); label && label->GetRectTransform() &&
                                                      label->Layout(label->GetRectTransform()->Size()))
      home.labels.push_back(label);
  return home;
}

// The floor: each label's shown text shaped by HarfBuzz in the primary face and each glyph drawn by
// FreeType at the label's pixel size into a plain coverage buffer of the screen's size.
struct Floor {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t* font = nullptr;
  hb_buffer_t* buffer = hb_buffer_create();
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;

  Floor(const std::string& file, int w, int h) : pixels(static_cast<size_t>(w) * h), width(w), height(h) {
    FT_Init_FreeType(&library);
    FT_New_Face(library, file.c_str(), 0, &face);
    font = hb_ft_font_create_referenced(face);
  }
  ~Floor() {
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
  }

  void Draw(const std::string& text, int pixelSize, int penX, int penY) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    hb_ft_font_changed(font);
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.c_str(), static_cast<int>(text.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    int x = penX * 64;
    for (unsigned i = 0; i < count; ++i) {
      if (FT_Load_Glyph(face, info[i].codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) == 0) {
        const FT_Bitmap& b = face->glyph->bitmap;
        const int left = x / 64 + face->glyph->bitmap_left, top = penY - face->glyph->bitmap_top;
        for (unsigned row = 0; row < b.rows; ++row)
          for (unsigned col = 0; col < b.width; ++col) {
            const int px = left + static_cast<int>(col), py = top + static_cast<int>(row);
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            uint8_t& d = pixels[static_cast<size_t>(py) * width + px];
            d = std::max(d, b.buffer[row * b.pitch + col]);
          }
      }
      x += pos[i].x_advance;
    }
  }
};

std::string PrimaryFile(HomeScreen& home) {
  const engine::FontFace* face =
      home.world->System<engine::RenderSystem>().Texts().Faces().Primary({});
  return face ? face->file : std::string();
}

void RunFrames(benchmark::State& state, bool relayout) {
  HomeScreen home = OpenHomeScreen();
  if (home.labels.empty()) return state.SkipWithError("the home screen shows no labels");
  auto& render = home.world->System<engine::RenderSystem>();
  engine::Texture& screen = render.ScreenPicture();
  Floor floor(PrimaryFile(home), screen.Width(), screen.Height());
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  std::vector<std::string> texts;
  for (engine::Text* label : home.labels) texts.push_back(label->text);
  // What the floor draws, read from the labels outside the timing: each label's shown text (as the
  // frames alternate it), pixel size and place.
  struct Line {
    std::string shown[2];
    int size, x, y;
  };
  std::vector<Line> lines;
  for (size_t i = 0; i < home.labels.size(); ++i) {
    engine::Text* label = home.labels[i];
    const engine::Rect r = label->GetRectTransform()->ScreenRect();
    const float scale = r.height / label->GetRectTransform()->Size().y;
    Line line{{}, static_cast<int>(std::lround(label->fontSize * scale)), static_cast<int>(r.x),
              screen.Height() - static_cast<int>(r.Center().y)};
    for (int variant = 0; variant < 2; ++variant) {
      label->text = texts[i] + (relayout && variant == 0 ? "1" : "");
      line.shown[variant] = label->ShownText();
    }
    label->text = texts[i];
    lines.push_back(std::move(line));
  }
  int frame = 0;
  for (auto _ : state) {
    if (relayout)  // every label's text changes from one frame to the next: a digit comes and goes
      for (size_t i = 0; i < home.labels.size(); ++i) home.labels[i]->text = texts[i] + (frame % 2 ? "" : "1");
    timer.Work([&] {
      for (engine::Text* label : home.labels) engine::PaintText(*label, screen);
    });
    timer.Floor([&] {
      for (const Line& line : lines) floor.Draw(line.shown[frame % 2], line.size, line.x, line.y);
    });
    benchmark::DoNotOptimize(screen.Data().data());
    benchmark::DoNotOptimize(floor.pixels.data());
    ++frame;
  }
  timer.Report();
  size_t characters = 0;
  for (engine::Text* label : home.labels) characters += label->ShownText().size();
  state.counters["labels"] = static_cast<double>(home.labels.size());
  state.counters["characters"] = static_cast<double>(characters);
  home.world.reset();
  fs::remove_all(home.data);
}

void BM_HomeScreenLabelsStillFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_HomeScreenLabelsStillFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HomeScreenLabelsChangedFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_HomeScreenLabelsChangedFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
