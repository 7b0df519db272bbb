#include "app/lib/PlayScript.h"

#include <cmath>

#include <fmt/format.h>

#include "app/lib/DataFolder.h"
#include "engine/json/JsonUtil.h"

namespace runner {

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

// One line split into words, with the raw text after the command word kept for the commands that
// take free text (paths and messages may hold spaces).
struct Line {
  std::vector<Token> tokens;
  std::string rest;
};

std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits on blanks; "double quotes" group words (with \" and \\ escapes); '#' outside quotes ends the line.
bool Tokenize(std::string_view text, Line& out, std::string& error) {
  size_t i = 0, n = text.size();
  size_t commentAt = n;
  size_t restFrom = n;
  while (i < n) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') {
      commentAt = i;
      break;
    }
    Token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        char q = text[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\' && i < n && (text[i] == '"' || text[i] == '\\')) q = text[i++];
        t.text += q;
      }
      if (!closed) {
        error = "unterminated quoted text";
        return false;
      }
    } else {
      while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '#') t.text += text[i++];
    }
    out.tokens.push_back(std::move(t));
    if (out.tokens.size() == 1) restFrom = i;
  }
  if (restFrom < commentAt) out.rest = std::string(Trim(text.substr(restFrom, commentAt - restFrom)));
  return true;
}

std::optional<double> Number(const Token& t) {
  if (t.quoted) return std::nullopt;
  return engine::ParseNumber(t.text);
}

std::optional<int> Count(const Token& t) {
  auto v = Number(t);
  if (!v || *v < 0 || *v != std::floor(*v) || *v > 1e7) return std::nullopt;
  return static_cast<int>(*v);
}

std::optional<int> Pointer(const Token& t) {
  if (!t.quoted && t.text == "mouse") return -1;
  auto v = Count(t);
  if (!v || *v > 9) return std::nullopt;
  return *v;
}

std::optional<PointSpace> Space(const Token& t) {
  if (t.quoted) return std::nullopt;
  if (t.text == "world") return PointSpace::World;
  if (t.text == "screen") return PointSpace::Screen;
  return std::nullopt;
}

class LineParser {
 public:
  LineParser(const Line& line, ScriptCommand& command, std::string& error)
      : tokens_(line.tokens), rest_(line.rest), cmd_(command), error_(error) {}

  bool Parse() {
    const std::string& word = tokens_[0].text;
    if (tokens_[0].quoted) return Fail(fmt::format("a line must start with a command, not quoted text"));
    if (word == "wait") return Wait();
    if (word == "press") return PointerAt(ScriptCommand::Kind::Press, "press <pointer> world|screen <x> <y>");
    if (word == "move") return PointerAt(ScriptCommand::Kind::Move, "move <pointer> world|screen <x> <y>");
    if (word == "release") return Release();
    if (word == "drag") return Drag();
    if (word == "tap") return Tap();
    if (word == "back") return Bare(ScriptCommand::Kind::Back);
    if (word == "pause") return Bare(ScriptCommand::Kind::Pause);
    if (word == "resume") return Bare(ScriptCommand::Kind::Resume);
    if (word == "click") return Text(ScriptCommand::Kind::Click, "click <object path>");
    if (word == "screenshot") return File(ScriptCommand::Kind::Screenshot, "screenshot <file.png>");
    if (word == "state") return File(ScriptCommand::Kind::State, "state <file.json>");
    if (word == "log") return Text(ScriptCommand::Kind::Log, "log \"text\"");
    return Fail(fmt::format("unknown command '{}'", word));
  }

 private:
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  bool Usage(std::string_view usage) { return Fail(fmt::format("expected '{}'", usage)); }

  bool Wait() {
    constexpr std::string_view usage = "wait <frames> or wait <seconds>s (e.g. wait 30, wait 1.5s)";
    if (tokens_.size() != 2 || tokens_[1].quoted) return Usage(usage);
    const std::string& arg = tokens_[1].text;
    if (arg.size() > 1 && arg.back() == 's') {
      auto s = engine::ParseNumber(std::string_view(arg).substr(0, arg.size() - 1));
      if (!s || *s < 0 || *s > 1e6) return Usage(usage);
      cmd_.kind = ScriptCommand::Kind::WaitSeconds;
      cmd_.seconds = *s;
      return true;
    }
    auto frames = Count(tokens_[1]);
    if (!frames) return Usage(usage);
    cmd_.kind = ScriptCommand::Kind::WaitFrames;
    cmd_.frames = *frames;
    return true;
  }

  // <space> <x> <y> starting at token i.
  bool Point(size_t i, ScriptPoint& out) {
    if (i + 3 > tokens_.size()) return false;
    auto space = Space(tokens_[i]);
    auto x = Number(tokens_[i + 1]);
    auto y = Number(tokens_[i + 2]);
    if (!space || !x || !y) return false;
    out = {*space, static_cast<float>(*x), static_cast<float>(*y)};
    return true;
  }

  bool PointerAt(ScriptCommand::Kind kind, std::string_view usage) {
    if (tokens_.size() != 5) return Usage(usage);
    auto p = Pointer(tokens_[1]);
    if (!p || !Point(2, cmd_.from)) return Usage(usage);
    cmd_.kind = kind;
    cmd_.pointer = *p;
    return true;
  }

  bool Release() {
    constexpr std::string_view usage = "release <pointer> [world|screen <x> <y>]";
    if (tokens_.size() != 2 && tokens_.size() != 5) return Usage(usage);
    auto p = Pointer(tokens_[1]);
    if (!p) return Usage(usage);
    cmd_.hasPoint = tokens_.size() == 5;
    if (cmd_.hasPoint && !Point(2, cmd_.from)) return Usage(usage);
    cmd_.kind = ScriptCommand::Kind::Release;
    cmd_.pointer = *p;
    return true;
  }

  bool Drag() {
    constexpr std::string_view usage = "drag <pointer> world|screen <x> <y> to <x> <y> [over <frames>]";
    if (tokens_.size() != 8 && tokens_.size() != 10) return Usage(usage);
    auto p = Pointer(tokens_[1]);
    if (!p || !Point(2, cmd_.from) || tokens_[5].quoted || tokens_[5].text != "to") return Usage(usage);
    auto x = Number(tokens_[6]);
    auto y = Number(tokens_[7]);
    if (!x || !y) return Usage(usage);
    cmd_.to = {cmd_.from.space, static_cast<float>(*x), static_cast<float>(*y)};
    cmd_.frames = 10;
    if (tokens_.size() == 10) {
      auto frames = Count(tokens_[9]);
      if (tokens_[8].quoted || tokens_[8].text != "over" || !frames || *frames < 1) return Usage(usage);
      cmd_.frames = *frames;
    }
    cmd_.kind = ScriptCommand::Kind::Drag;
    cmd_.pointer = *p;
    return true;
  }

  bool Tap() {
    constexpr std::string_view usage = "tap [<pointer>] world|screen <x> <y>";
    size_t at = tokens_.size() == 5 ? 2 : 1;
    if (tokens_.size() != 4 && tokens_.size() != 5) return Usage(usage);
    std::optional<int> p = 0;
    if (at == 2) p = Pointer(tokens_[1]);
    if (!p || !Point(at, cmd_.from)) return Usage(usage);
    cmd_.kind = ScriptCommand::Kind::Tap;
    cmd_.pointer = *p;
    return true;
  }

  bool Bare(ScriptCommand::Kind kind) {
    if (tokens_.size() != 1) return Fail(fmt::format("'{}' takes no arguments", tokens_[0].text));
    cmd_.kind = kind;
    return true;
  }

  // The rest of the line, or one quoted text.
  bool Text(ScriptCommand::Kind kind, std::string_view usage) {
    if (tokens_.size() < 2) return Usage(usage);
    if (tokens_[1].quoted) {
      if (tokens_.size() != 2) return Usage(usage);
      cmd_.text = tokens_[1].text;
    } else {
      cmd_.text = rest_;
    }
    if (kind != ScriptCommand::Kind::Log && cmd_.text.empty()) return Usage(usage);
    cmd_.kind = kind;
    return true;
  }

  bool File(ScriptCommand::Kind kind, std::string_view usage) {
    if (!Text(kind, usage)) return false;
    return CheckOutputName(cmd_.text, error_);
  }

  const std::vector<Token>& tokens_;
  const std::string& rest_;
  ScriptCommand& cmd_;
  std::string& error_;
};

std::string PointText(const ScriptPoint& p) {
  return fmt::format("{} ({}, {})", p.space == PointSpace::World ? "world" : "screen", engine::FormatFloat(p.x),
                     engine::FormatFloat(p.y));
}

std::string PointerText(int pointer) { return pointer < 0 ? "mouse" : std::to_string(pointer); }

}  // namespace

ParsedScript ParsePlayScript(std::string_view text) {
  ParsedScript out;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    Line line;
    std::string error;
    if (!Tokenize(raw, line, error)) {
      out.error = ScriptError{lineNumber, error};
      return out;
    }
    if (line.tokens.empty()) continue;
    ScriptCommand command;
    command.line = lineNumber;
    if (!LineParser(line, command, error).Parse()) {
      out.error = ScriptError{lineNumber, error};
      return out;
    }
    out.commands.push_back(std::move(command));
  }
  return out;
}

std::string Describe(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  switch (c.kind) {
    case K::WaitFrames: return fmt::format("wait {} frame{}", c.frames, c.frames == 1 ? "" : "s");
    case K::WaitSeconds: return fmt::format("wait {} s", engine::FormatNumber(c.seconds));
    case K::Press: return fmt::format("press {} at {}", PointerText(c.pointer), PointText(c.from));
    case K::Move: return fmt::format("move {} to {}", PointerText(c.pointer), PointText(c.from));
    case K::Release:
      return c.hasPoint ? fmt::format("release {} at {}", PointerText(c.pointer), PointText(c.from))
                        : fmt::format("release {}", PointerText(c.pointer));
    case K::Drag:
      return fmt::format("drag {} from {} to ({}, {}) over {} frames", PointerText(c.pointer), PointText(c.from),
                         engine::FormatFloat(c.to.x), engine::FormatFloat(c.to.y), c.frames);
    case K::Tap: return fmt::format("tap {} at {}", PointerText(c.pointer), PointText(c.from));
    case K::Back: return "back key";
    case K::Pause: return "pause the app";
    case K::Resume: return "resume the app";
    case K::Click: return fmt::format("click '{}'", c.text);
    case K::Screenshot: return fmt::format("screenshot to {}", c.text);
    case K::State: return fmt::format("state to {}", c.text);
    case K::Log: return fmt::format("log \"{}\"", c.text);
  }
  return "?";
}

}  // namespace runner
