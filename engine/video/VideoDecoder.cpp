/*
 * Reads a video file through FFmpeg and draws the frame due at an asked time into a texture. Open
 * builds a demuxer and a picture decoder; ShowAt then pulls packets and frames forward until the
 * next frame lies in the future, and converts the last one due. One frame is decoded ahead, since
 * a frame's turn ends when the next one's timestamp is reached. Times must grow for this to be
 * cheap: an earlier time seeks to the start and decodes again from there. Sound takes a separate
 * path with its own demuxer, decoder and resampler.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

std::string Describe(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Files are read only from the local disk and only in the containers the content uses: a file may
// not lead the demuxer to an address or to a list of other files.
AVFormatContext* OpenFile(const std::filesystem::path& file, std::string& error) {
  // A static's initialiser runs once, so the level is set at the first opening; it holds for
  // FFmpeg in the whole process.
  static const bool quiet = [] {
    av_log_set_level(AV_LOG_QUIET);  // failures reach the game's log as one line of ours
    return true;
  }();
  (void)quiet;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  av_dict_set(&options, "format_whitelist", "matroska,webm,mov,mp4,ogg", 0);
  AVFormatContext* format = nullptr;
  // The explicit prefix keeps a colon in the path, as after a drive letter, from being read as the
  // end of a protocol name.
  const std::string url = "file:" + std::filesystem::absolute(file).string();
  int r = avformat_open_input(&format, url.c_str(), nullptr, &options);
  // The call leaves the options it did not use in the dictionary, so it is freed on success and
  // failure alike.
  av_dict_free(&options);
  // On failure avformat_open_input has already freed the context, so there is nothing to close
  // here, unlike after the next step.
  if (r < 0) {
    error = Describe(r);
    return nullptr;
  }
  if ((r = avformat_find_stream_info(format, nullptr)) < 0) {
    error = Describe(r);
    avformat_close_input(&format);
    return nullptr;
  }
  return format;
}

// A decoder for the best stream of the type; nullptr (error set) when there is none or it fails.
AVCodecContext* OpenStream(AVFormatContext* format, AVMediaType type, int& stream, std::string& error) {
  const AVCodec* codec = nullptr;
  // The result is the stream's index or a negative error code, and the matching decoder comes back
  // through codec.
  stream = av_find_best_stream(format, type, -1, -1, &codec, 0);
  if (stream < 0 || !codec) {
    error = stream == AVERROR_STREAM_NOT_FOUND ? "no stream of that kind" : Describe(stream);
    return nullptr;
  }
  AVCodecContext* context = avcodec_alloc_context3(codec);
  int r = context ? avcodec_parameters_to_context(context, format->streams[stream]->codecpar) : AVERROR(ENOMEM);
  if (r >= 0) r = avcodec_open2(context, codec, nullptr);
  if (r < 0) {
    error = Describe(r);
    avcodec_free_context(&context);
    return nullptr;
  }
  return context;
}

}  // namespace

// Owns the FFmpeg objects, so an early return from Open frees whatever exists by then; the free
// functions accept null.
struct VideoDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  SwsContext* scaler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* current = nullptr;  // the frame last due
  AVFrame* next = nullptr;     // decoded, not yet due
  int stream = -1;
  std::filesystem::path file;
  bool haveCurrent = false, haveNext = false;
  bool flushed = false;  // the end of the file was handed to the decoder
  double nextTime = 0;
  double lastAsked = 0;
  // Just compared with the next target, never read through.
  const Texture* drawnInto = nullptr;  // where `current` was drawn last, at what size
  int drawnWidth = 0, drawnHeight = 0;

  ~State() {
    sws_freeContext(scaler);
    av_frame_free(&current);
    av_frame_free(&next);
    av_packet_free(&packet);
    avcodec_free_context(&video);
    avformat_close_input(&format);
  }

  double Seconds(const AVFrame& frame) const {
    const AVStream& s = *format->streams[stream];
    int64_t pts = frame.best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = frame.pts;
    // A frame without a timestamp takes the time of the one before it, still in nextTime, so it
    // falls due at once; the first one takes 0.
    if (pts == AV_NOPTS_VALUE) return haveCurrent ? nextTime : 0;
    // Makes the stream's start time zero: with a time base of 1/1000 and a start of 40, a
    // timestamp of 1040 becomes 1000, that is 1.0 seconds.
    if (s.start_time != AV_NOPTS_VALUE) pts -= s.start_time;
    return static_cast<double>(pts) * av_q2d(s.time_base);
  }

  enum class Step { Frame, End, Failed };
  // Decodes the next frame into `next`.
  Step DecodeNext(std::string& error) {
    // Asks the decoder for a frame first and feeds it a packet just when it wants more input,
    // since one packet may yield no frame or several. Called while haveNext is false, as it
    // overwrites `next`.
    for (;;) {
      int r = avcodec_receive_frame(video, next);
      if (r == 0) {
        nextTime = Seconds(*next);
        haveNext = true;
        return Step::Frame;
      }
      if (r == AVERROR_EOF) return Step::End;
      if (r != AVERROR(EAGAIN)) {
        error = Describe(r);
        return Step::Failed;
      }
      if (flushed) return Step::End;
      r = av_read_frame(format, packet);
      if (r == AVERROR_EOF) {
        flushed = true;
        // A null packet starts draining: the decoder gives out the frames it held back for
        // reordering, then reports the end.
        avcodec_send_packet(video, nullptr);
        continue;
      }
      if (r < 0) {
        error = Describe(r);
        return Step::Failed;
      }
      // Packets of other streams, such as the sound, are dropped. The unref below is due either
      // way, as av_read_frame hands over a reference.
      if (packet->stream_index == stream) r = avcodec_send_packet(video, packet);
      av_packet_unref(packet);
      if (r < 0 && r != AVERROR(EAGAIN)) {
        error = Describe(r);
        return Step::Failed;
      }
    }
  }

  bool Restart(std::string& error) {
    const int r = av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
      error = Describe(r);
      return false;
    }
    // Needed after a seek, or the decoder would mix old reference frames with new packets; it also
    // ends draining, so packets are accepted again.
    avcodec_flush_buffers(video);
    flushed = haveCurrent = haveNext = false;
    // Makes the next ShowAt draw even if it lands in the same texture.
    drawnInto = nullptr;
    return true;
  }

  bool Draw(Texture& target, std::string& error) {
    const int width = target.Width(), height = target.Height();
    // Leaves error as it is; ShowAt takes an empty error to mean that nothing was drawn rather
    // than that something failed.
    if (width <= 0 || height <= 0) return false;
    // Keeps the scaler while sizes and format stay the same and replaces it when one changes, so a
    // resized target needs no special case.
    scaler = sws_getCachedContext(scaler, current->width, current->height, static_cast<AVPixelFormat>(current->format),
                                  width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) {
      error = "the frame's pixel format cannot be converted";
      return false;
    }
    // Written from the last row up with a negative stride: the texture's rows run from the bottom.
    std::vector<Color32>& pixels = target.MutableData();
    // With width 4 and height 3 the rows written start at pixels 8, 4 and 0, so the picture's top
    // row ends up last in the array.
    uint8_t* rows[1] = {reinterpret_cast<uint8_t*>(pixels.data() + static_cast<size_t>(height - 1) * width)};
    const int strides[1] = {-width * static_cast<int>(sizeof(Color32))};
    sws_scale(scaler, current->data, current->linesize, 0, current->height, rows, strides);
    drawnInto = &target;
    drawnWidth = width;
    drawnHeight = height;
    return true;
  }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> state) : state_(std::move(state)) {}

VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string& error) {
  // Filled step by step; a failure returns with the reason in error while the state cleans up
  // after itself.
  auto state = std::make_unique<State>();
  state->file = file;
  state->format = OpenFile(file, error);
  if (!state->format) return nullptr;
  state->video = OpenStream(state->format, AVMEDIA_TYPE_VIDEO, state->stream, error);
  if (!state->video) {
    error = "no video in it (" + error + ")";
    return nullptr;
  }
  state->packet = av_packet_alloc();
  state->current = av_frame_alloc();
  state->next = av_frame_alloc();
  if (!state->packet || !state->current || !state->next) {
    error = "out of memory";
    return nullptr;
  }
  return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(state)));
}

double VideoDecoder::Duration() const {
  const AVFormatContext& f = *state_->format;
  // The container's duration is in units of AV_TIME_BASE, a millionth of a second: 2500000 is 2.5
  // s. Failing that, the video stream's own is used, and 0 means unknown.
  if (f.duration > 0) return static_cast<double>(f.duration) / AV_TIME_BASE;
  const AVStream& s = *f.streams[state_->stream];
  return s.duration > 0 ? static_cast<double>(s.duration) * av_q2d(s.time_base) : 0;
}

int VideoDecoder::Width() const { return state_->video->width; }

int VideoDecoder::Height() const { return state_->video->height; }

VideoDecoder::Frame VideoDecoder::ShowAt(double seconds, Texture& target, std::string& error) {
  State& s = *state_;
  if (!std::isfinite(seconds)) seconds = 0;
  // Equal times do not restart, so asking twice for one moment costs no decoding from the start.
  if (seconds < s.lastAsked && !s.Restart(error)) return Frame::Failed;
  s.lastAsked = seconds;
  bool advanced = false;
  // With frames at 0, 0.04 and 0.08, asking for 0.05 swaps in 0 and then 0.04, and keeps 0.08 in
  // `next`. Frames passed on the way are decoded but not drawn. At the end of the file the loop
  // leaves the last frame in `current`.
  for (;;) {
    if (!s.haveNext) {
      const State::Step step = s.DecodeNext(error);
      if (step == State::Step::Failed) return Frame::Failed;
      if (step == State::Step::End) break;
    }
    // A tiny slack lets a frame-stepped clock that lands on a timestamp show that frame.
    if (s.nextTime > seconds + 1e-9) break;
    // Swaps pointers, not pictures; the old current frame becomes the buffer for the next decode.
    std::swap(s.current, s.next);
    s.haveCurrent = true;
    s.haveNext = false;
    advanced = true;
  }
  if (!s.haveCurrent) return Frame::Same;
  // The frame has to be drawn again, though no new one is due, when the target is another texture
  // or has changed its size.
  const bool stale = s.drawnInto != &target || s.drawnWidth != target.Width() || s.drawnHeight != target.Height();
  if (!advanced && !stale) return Frame::Same;
  if (!s.Draw(target, error)) return error.empty() ? Frame::Same : Frame::Failed;
  return Frame::New;
}

bool VideoDecoder::DecodeSound(int sampleRate, std::vector<float>& samples, std::string& error) const {
  samples.clear();
  // A reader of its own, so that the pictures' reader keeps its place.
  AVFormatContext* format = OpenFile(state_->file, error);
  if (!format) return false;
  int stream = -1;
  std::string none;
  AVCodecContext* audio = OpenStream(format, AVMEDIA_TYPE_AUDIO, stream, none);
  if (!audio) {
    avformat_close_input(&format);
    return true;  // a video without sound
  }
  SwrContext* resampler = nullptr;
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  // Errors are carried in r from here on: a failed step makes the later ones skip, and control
  // still reaches the cleanup at the end.
  int r = swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_FLT, sampleRate, &audio->ch_layout,
                              audio->sample_fmt, audio->sample_rate, 0, nullptr);
  if (r >= 0) r = swr_init(resampler);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  if (!packet || !frame) r = AVERROR(ENOMEM);
  // Converts what the frame holds (nothing: what the resampler still keeps) onto the samples.
  auto convert = [&](const AVFrame* from) {
    // An upper bound, so the vector is grown by it first and cut to the count really written
    // afterwards. Without input the call drains what the resampler has left.
    const int room = swr_get_out_samples(resampler, from ? from->nb_samples : 0);
    if (room <= 0) return 0;
    const size_t at = samples.size();
    samples.resize(at + static_cast<size_t>(room));
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data() + at)};
    const int got = swr_convert(resampler, out, room, from ? const_cast<const uint8_t**>(from->extended_data) : nullptr,
                                from ? from->nb_samples : 0);
    samples.resize(at + static_cast<size_t>(std::max(got, 0)));
    return got;
  };
  bool flushed = false;
  // Runs while r is not negative. The good way out is AVERROR_EOF, once the decoder has been
  // drained; another negative code is a failure. A sample count from convert is not negative, so
  // it keeps the loop going.
  while (r >= 0) {
    r = avcodec_receive_frame(audio, frame);
    if (r == 0) {
      r = convert(frame);
      continue;
    }
    if (r == AVERROR_EOF) break;
    if (r != AVERROR(EAGAIN)) break;
    if (flushed) {
      r = AVERROR_EOF;
      break;
    }
    r = av_read_frame(format, packet);
    if (r == AVERROR_EOF) {
      flushed = true;
      r = avcodec_send_packet(audio, nullptr);
      continue;
    }
    if (r < 0) break;
    if (packet->stream_index == stream) r = avcodec_send_packet(audio, packet);
    av_packet_unref(packet);
    // The decoder wants its output taken first; that is no failure, so the loop goes on to
    // receive.
    if (r == AVERROR(EAGAIN)) r = 0;
  }
  const bool ok = r == AVERROR_EOF;
  if (ok) convert(nullptr);
  else error = Describe(r);
  av_frame_free(&frame);
  av_packet_free(&packet);
  swr_free(&resampler);
  avcodec_free_context(&audio);
  avformat_close_input(&format);
  // A failure part way leaves no half of a sound behind.
  if (!ok) samples.clear();
  return ok;
}

}  // namespace engine
