#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

// One video file read with FFmpeg, frame by frame, on the thread that calls it. Frames are asked
// for by time: the frame shown at t is the last one whose timestamp is at or before t, so a player
// stepped by the game's clock shows the same frames on every run. The file's sound, if it has one,
// is decoded whole on request (the content's clips are short).
class VideoDecoder {
 public:
  enum class Frame { Same, New, Failed };

  // The decoder of a file's first video stream, or none with the reason in error.
  static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // Seconds from the first frame to the end of the longer stream.
  double Duration() const;
  int Width() const;
  int Height() const;

  // Draws the frame due at `seconds` into target, scaled to its size (rows from the bottom, as
  // textures keep them): New when it drew one, Same when that frame is already drawn (or none is due
  // yet), Failed with the reason when the file cannot be read on. Going back in time starts over
  // from the first frame. After the last frame, that frame stays.
  Frame ShowAt(double seconds, Texture& target, std::string& error);

  // The file's sound, mono float samples at the rate; empty when it has none. False with the reason
  // when its sound cannot be decoded.
  bool DecodeSound(int sampleRate, std::vector<float>& samples, std::string& error) const;

 private:
  struct State;
  explicit VideoDecoder(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
