#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/window/SdlAudioOutput.h"
#include "engine/video/VideoDecoder.h"

namespace {

namespace fs = std::filesystem;

struct MediaRecord {
  std::string where;  // file of the pack and the clip's path
  nlohmann::json record;
};

// The asset records of that kind in every JSON file of the shipped pack, wherever they are nested.
void Collect(const nlohmann::json& node, std::string_view kind, const std::string& file,
             std::vector<MediaRecord>& out) {
  if (node.is_object()) {
    if (node.value("kind", "") == kind) out.push_back({file + ": " + node.value("path", "?"), node});
    for (const auto& [key, value] : node.items()) Collect(value, kind, file, out);
  } else if (node.is_array()) {
    for (const auto& value : node) Collect(value, kind, file, out);
  }
}

std::vector<MediaRecord> ShippedRecords(std::string_view kind) {
  const fs::path root = TOVIK_CONTENT;
  std::vector<MediaRecord> records;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    const nlohmann::json file = nlohmann::json::parse(std::ifstream(entry.path()), nullptr, false);
    if (!file.is_discarded()) Collect(file, kind, fs::relative(entry.path(), root).string(), records);
  }
  return records;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string list;
  for (const std::string& s : lines) list += "\n  " + s;
  return list;
}

std::vector<uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every audio clip of the shipped pack is heard: it names a sound file of the pack that decodes, and
// the sound lasts what the clip's length says (play timing goes by the length).
TEST(ContentMediaTest, EveryClipOfTheShippedPackHasASoundFileOfItsLength) {
  const fs::path root = TOVIK_CONTENT;
  const std::vector<MediaRecord> clips = ShippedRecords("audio");
  ASSERT_GT(clips.size(), 10u) << "the walk found the pack's clips";
  std::vector<std::string> silent, wrong;
  for (const MediaRecord& clip : clips) {
    const std::string file = clip.record.value("file", "");
    const fs::path sound = root / file;
    std::vector<float> samples;
    std::string error;
    if (file.empty() || !fs::is_regular_file(sound) ||
        !engine::SdlAudioOutput::DecodeWav(Bytes(sound), engine::SdlAudioOutput::kSampleRate, samples, error)) {
      silent.push_back(clip.where + (file.empty() ? " (no file)" : " ('" + file + "' " + error + ")"));
      continue;
    }
    const double seconds = static_cast<double>(samples.size()) / engine::SdlAudioOutput::kSampleRate;
    const double length = clip.record.value("length", 0.0);
    if (std::fabs(seconds - length) > 0.02 + length * 0.01)
      wrong.push_back(clip.where + ": '" + file + "' lasts " + std::to_string(seconds) + " s, the clip says " +
                      std::to_string(length));
  }
  EXPECT_TRUE(silent.empty()) << silent.size() << " clips without a sound file:" << Lines(silent);
  EXPECT_TRUE(wrong.empty()) << Lines(wrong);
}

// Every video of the shipped pack plays a file of the pack that opens, as long as its record says.
TEST(ContentMediaTest, EveryVideoOfTheShippedPackHasAFileOfItsLength) {
  const fs::path root = TOVIK_CONTENT;
  const std::vector<MediaRecord> videos = ShippedRecords("video");
  ASSERT_FALSE(videos.empty());
  std::vector<std::string> faults;
  for (const MediaRecord& video : videos) {
    const std::string file = video.record.value("file", "");
    std::string error = "no file";
    const auto decoder = file.empty() ? nullptr : engine::VideoDecoder::Open(root / file, error);
    if (!decoder) {
      faults.push_back(video.where + ": " + error);
      continue;
    }
    const double length = video.record.value("length", 0.0);
    if (std::fabs(decoder->Duration() - length) > 0.05)
      faults.push_back(video.where + ": '" + file + "' lasts " + std::to_string(decoder->Duration()) +
                       " s, the clip says " + std::to_string(length));
    if (fs::file_size(root / file) > 512 * 1024) faults.push_back(video.where + ": '" + file + "' is over 512 kB");
  }
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

}  // namespace
