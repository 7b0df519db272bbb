#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: plain lines, kept for tests and optionally echoed to standard output.
class Log {
 public:
  void Write(LogLevel level, std::string_view line);
  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }

  template <class... A>
  void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  // Lines as written (warnings and errors carry a "Warning: " or "Error: " prefix).
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }
  void SetEcho(bool echo) { echo_ = echo; }
  // Bounds the kept history; the oldest lines go first. 0 keeps everything.
  void SetCapacity(size_t maxLines) { capacity_ = maxLines; }

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
  size_t capacity_ = 0;
};

}  // namespace engine
