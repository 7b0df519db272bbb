/*
 * Adds the level's prefix before echoing and storing a line, so the searches match prefixed text
 * too.
 */
#include "engine/log/Log.h"

#include <cstdio>

namespace engine {

void Log::Write(LogLevel level, std::string_view line) {
  std::string text;
  if (level == LogLevel::Warning) text = "Warning: ";
  if (level == LogLevel::Error) text = "Error: ";
  text += line;
  if (echo_) std::printf("%s\n", text.c_str());
  // Dropping half at once saves shifting the vector on each write; at capacity 100, the write that
  // finds 100 lines leaves 51.
  if (capacity_ && lines_.size() >= capacity_) lines_.erase(lines_.begin(), lines_.begin() + capacity_ / 2);
  lines_.push_back(std::move(text));
}

bool Log::Contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

int Log::Count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace engine
