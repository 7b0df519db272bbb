/*
 * Turns the text of a play script into a list of commands, and a command back into a short
 * readable phrase. ParsePlayScript cuts the text into lines, Tokenize splits a line into words,
 * and LineParser picks a parse method by the first word and fills in one ScriptCommand. A method
 * that cannot read its line returns false with a message; the first such line ends the parse, and
 * the commands read before it are returned along with the error and its line number. No command is
 * run here, but output file names are already checked.
 */
#include "app/lib/PlayScript.h"

#include <cmath>

#include <fmt/format.h>

#include "app/lib/DataFolder.h"
#include "engine/json/JsonUtil.h"

namespace runner {

namespace {

// quoted records that the text stood in double quotes, which makes it plain data: it is then not
// taken for a keyword, a number or a pointer. It also tells an empty quoted text from no text at
// all.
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

// \r counts as a blank, so lines ending in \r\n read the same as lines ending in \n.
std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// Splits on blanks; "double quotes" group words (with \" and \\ escapes); '#' outside quotes ends the line.
bool Tokenize(std::string_view text, Line& out, std::string& error) {
  size_t i = 0, n = text.size();
  // Both positions start at the end of the line: without a comment the rest runs to the end, and
  // without a word it stays empty.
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
    // A quote opens quoted text only at the start of a token; inside a bare word it is an ordinary
    // character. The closing quote ends the token at once, so "a"b gives two tokens.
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
        // A backslash before any other character is kept, so "a\b" stays three characters long.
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
    // The rest begins after the first word and stops at a comment: for log a   b # c it is "a
    // b", with the inner blanks that joining the tokens would lose.
    if (out.tokens.size() == 1) restFrom = i;
  }
  if (restFrom < commentAt) out.rest = std::string(Trim(text.substr(restFrom, commentAt - restFrom)));
  return true;
}

std::optional<double> Number(const Token& t) {
  if (t.quoted) return std::nullopt;
  return engine::ParseNumber(t.text);
}

// Accepts whole numbers from 0 to 10,000,000. NaN fails the comparison with its floor, and the
// upper bound is tested before the cast, which would be undefined for a value an int cannot hold.
std::optional<int> Count(const Token& t) {
  auto v = Number(t);
  if (!v || *v < 0 || *v != std::floor(*v) || *v > 1e7) return std::nullopt;
  return static_cast<int>(*v);
}

// Pointers are numbered 0 to 9, and the mouse is -1; PointerText turns the number back into the
// word.
std::optional<int> Pointer(const Token& t) {
  if (!t.quoted && t.text == "mouse") return -1;
  auto v = Count(t);
  if (!v || *v > 9) return std::nullopt;
  return *v;
}

// "object" is not known here, since no coordinates follow it; Place and Tap test for that word
// themselves.
std::optional<PointSpace> Space(const Token& t) {
  if (t.quoted) return std::nullopt;
  if (t.text == "world") return PointSpace::World;
  if (t.text == "screen") return PointSpace::Screen;
  return std::nullopt;
}

// Reads one tokenized line into a command. It holds references to the line, the command and the
// error text, so it must not outlive them; ParsePlayScript uses it as a temporary. A failed parse
// may leave the command half filled, so the command has to be dropped then.
class LineParser {
 public:
  LineParser(const Line& line, ScriptCommand& command, std::string& error)
      : tokens_(line.tokens), rest_(line.rest), cmd_(command), error_(error) {}

  // Reads the first token unchecked, so the line must have at least one; ParsePlayScript skips
  // empty lines before it gets here.
  bool Parse() {
    const std::string& word = tokens_[0].text;
    if (tokens_[0].quoted) return Fail(fmt::format("a line must start with a command, not quoted text"));
    if (word == "wait") return Wait();
    if (word == "press") return PointerAt(ScriptCommand::Kind::Press, "press <pointer> <place>");
    if (word == "move") return PointerAt(ScriptCommand::Kind::Move, "move <pointer> <place>");
    if (word == "release") return Release();
    if (word == "drag") return Drag();
    if (word == "drop") return Drop();
    if (word == "tap") return Tap();
    if (word == "back") return Bare(ScriptCommand::Kind::Back);
    if (word == "pause") return Bare(ScriptCommand::Kind::Pause);
    if (word == "resume") return Bare(ScriptCommand::Kind::Resume);
    if (word == "click") return Click();
    if (word == "expect") return Expect();
    if (word == "list") return List();
    if (word == "screenshot") return File(ScriptCommand::Kind::Screenshot, "screenshot <file.png>");
    if (word == "state") return File(ScriptCommand::Kind::State, "state <file.json>");
    if (word == "log") return Text(ScriptCommand::Kind::Log, "log \"text\"");
    if (word == "services") return Text(ScriptCommand::Kind::Services, "services <outcomes.json>");
    if (word == "open") return Open();
    return Fail(fmt::format("unknown command '{}'", word));
  }

 private:
  // A place is "world <x> <y>", "screen <x> <y>" or "object <name>".
  static constexpr std::string_view kPlace = "; a place is world <x> <y>, screen <x> <y> or object <name>";

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }
  bool Usage(std::string_view usage) { return Fail(fmt::format("expected '{}'", usage)); }
  bool PlaceUsage(std::string_view usage) { return Fail(fmt::format("expected '{}'{}", usage, kPlace)); }

  // False past the end of the line, so callers can test a position without checking the length
  // first.
  bool Word(size_t i, std::string_view word) const {
    return i < tokens_.size() && !tokens_[i].quoted && tokens_[i].text == word;
  }
  bool AtEnd(size_t i) const { return i == tokens_.size(); }

  bool Wait() {
    constexpr std::string_view usage = "wait <frames> or wait <seconds>s (e.g. wait 30, wait 1.5s)";
    if (tokens_.size() != 2 || tokens_[1].quoted) return Usage(usage);
    const std::string& arg = tokens_[1].text;
    // "1.5s" loses its last letter and is read as 1.5 seconds. A lone "s" is too short for this
    // branch and is refused by Count below.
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

  // <x> <y> at token i, in the given space; moves i past them.
  bool Numbers(size_t& i, PointSpace space, ScriptPoint& out) {
    if (i + 2 > tokens_.size()) return false;
    auto x = Number(tokens_[i]);
    auto y = Number(tokens_[i + 1]);
    if (!x || !y) return false;
    out = {space, static_cast<float>(*x), static_cast<float>(*y), {}};
    // i moves only when both numbers were read, so a failed call leaves it where it was.
    i += 2;
    return true;
  }

  // A place at token i; moves i past it.
  bool Place(size_t& i, ScriptPoint& out) {
    if (Word(i, "object")) {
      // The name is one token, bare or quoted, so a name with blanks needs quotes; an empty quoted
      // name is refused.
      if (i + 1 >= tokens_.size() || tokens_[i + 1].text.empty()) return false;
      out = {PointSpace::Object, 0, 0, tokens_[i + 1].text};
      i += 2;
      return true;
    }
    if (i >= tokens_.size()) return false;
    auto space = Space(tokens_[i]);
    if (!space) return false;
    ++i;
    return Numbers(i, *space, out);
  }

  // "over <frames>" at token i when there is one; frames stays as it is otherwise.
  bool Over(size_t& i) {
    // Nothing left on the line is fine and keeps the caller's default. Otherwise "over" and its
    // number must be the last two tokens, so callers need no AtEnd test of their own.
    if (AtEnd(i)) return true;
    if (!Word(i, "over") || i + 2 != tokens_.size()) return false;
    auto frames = Count(tokens_[i + 1]);
    if (!frames || *frames < 1) return false;
    cmd_.frames = *frames;
    i += 2;
    return true;
  }

  bool PointerAt(ScriptCommand::Kind kind, std::string_view usage) {
    // Token 0 is the command and token 1 the pointer, so the place starts at 2.
    size_t i = 2;
    auto p = tokens_.size() > 1 ? Pointer(tokens_[1]) : std::nullopt;
    if (!p || !Place(i, cmd_.from) || !AtEnd(i)) return PlaceUsage(usage);
    cmd_.kind = kind;
    cmd_.pointer = *p;
    return true;
  }

  bool Release() {
    constexpr std::string_view usage = "release <pointer> [<place>]";
    auto p = tokens_.size() > 1 ? Pointer(tokens_[1]) : std::nullopt;
    if (!p) return PlaceUsage(usage);
    size_t i = 2;
    // With no place given, from keeps its initial value and must not be read as a position;
    // Describe looks at hasPoint before it prints one.
    cmd_.hasPoint = !AtEnd(i);
    if (cmd_.hasPoint && (!Place(i, cmd_.from) || !AtEnd(i))) return PlaceUsage(usage);
    cmd_.kind = ScriptCommand::Kind::Release;
    cmd_.pointer = *p;
    return true;
  }

  // The drag's end: a place, or bare numbers in the space of the start.
  bool DragEnd(size_t& i) {
    // In drag 0 world 1 2 to 3 4 the end is a bare number, so 3 4 are read as world coordinates
    // like the start. A drag that starts at an object has no space to borrow and needs a full
    // place here.
    if (cmd_.from.space != PointSpace::Object && i < tokens_.size() && Number(tokens_[i]))
      return Numbers(i, cmd_.from.space, cmd_.to);
    return Place(i, cmd_.to);
  }

  bool Drag() {
    constexpr std::string_view usage = "drag <pointer> <place> to <place> [over <frames>]";
    auto p = tokens_.size() > 1 ? Pointer(tokens_[1]) : std::nullopt;
    size_t i = 2;
    // The default has to be set before Over runs, which replaces it only when the line gives a
    // number of frames.
    cmd_.frames = 10;
    // The tests run from left to right and each moves i on. For drag 0 world 1 2 to 3 4 over 5 the
    // start is read at 2, "to" at 5, the end at 6 and "over" at 8, which leaves i at 10, the end
    // of the line.
    if (!p || !Place(i, cmd_.from) || !Word(i++, "to") || !DragEnd(i) || !Over(i)) return PlaceUsage(usage);
    cmd_.kind = ScriptCommand::Kind::Drag;
    cmd_.pointer = *p;
    return true;
  }

  bool Drop() {
    constexpr std::string_view usage = "drop [<pointer>] object <name> on object <name> | world <x> <y> [over <frames>]";
    size_t i = 1;
    std::optional<int> p = 0;
    // The pointer may be left out: when "object" follows the command directly, pointer 0 is used
    // and i stays at 1. Otherwise token 1 must be a pointer and i moves to 2.
    if (!Word(i, "object")) p = tokens_.size() > 1 ? Pointer(tokens_[i++]) : std::nullopt;
    cmd_.frames = 20;
    // Place would take any kind of place as the start, so "object" is tested first; Word does not
    // move i, and Place reads the same token again. The target may be an object or a world point,
    // but not a screen point.
    if (!p || !Word(i, "object") || !Place(i, cmd_.from) || !Word(i++, "on") || !Place(i, cmd_.to) ||
        cmd_.to.space == PointSpace::Screen || !Over(i))
      return Usage(usage);
    cmd_.kind = ScriptCommand::Kind::Drop;
    cmd_.pointer = *p;
    return true;
  }

  bool Tap() {
    constexpr std::string_view usage = "tap [<pointer>] <place>";
    size_t i = 1;
    std::optional<int> p = 0;
    // A place word right after the command means that no pointer was given, and pointer 0 is used.
    // Anything else there must be a pointer, as in tap mouse object Ball.
    if (tokens_.size() > 1 && !Space(tokens_[1]) && !Word(1, "object")) p = Pointer(tokens_[i++]);
    if (!p || !Place(i, cmd_.from) || !AtEnd(i)) return PlaceUsage(usage);
    cmd_.kind = ScriptCommand::Kind::Tap;
    cmd_.pointer = *p;
    return true;
  }

  bool Bare(ScriptCommand::Kind kind) {
    if (tokens_.size() != 1) return Fail(fmt::format("'{}' takes no arguments", tokens_[0].text));
    cmd_.kind = kind;
    return true;
  }

  bool Click() {
    // "label" is a keyword only when another token follows it; click label alone falls through and
    // is taken as the object path "label".
    if (Word(1, "label") && tokens_.size() > 2) {
      cmd_.kind = ScriptCommand::Kind::ClickLabel;
      cmd_.text = tokens_[2].text;
      return (tokens_.size() == 3 && !cmd_.text.empty()) || Usage("click label \"<text>\"");
    }
    return Text(ScriptCommand::Kind::Click, "click <object path> or click label \"<text>\"");
  }

  bool Expect() {
    constexpr std::string_view usage =
        "expect object <name> [on <name>], expect scene <name> or expect log \"<text>\"";
    if (tokens_.size() < 3 || tokens_[1].quoted) return Usage(usage);
    const std::string& what = tokens_[1].text;
    if (what == "object") {
      cmd_.kind = ScriptCommand::Kind::ExpectObject;
      cmd_.text = tokens_[2].text;
      if (tokens_.size() == 5 && Word(3, "on")) cmd_.on = tokens_[4].text;
      // Without "on" exactly three tokens are allowed. With it there must be five; any other count
      // leaves cmd_.on empty and ends in the usage message.
      return (tokens_.size() == 3 || !cmd_.on.empty()) && !cmd_.text.empty() ? true : Usage(usage);
    }
    if (what != "scene" && what != "log") return Usage(usage);
    cmd_.kind = what == "scene" ? ScriptCommand::Kind::ExpectScene : ScriptCommand::Kind::ExpectLog;
    // Bare words are joined by single blanks below, so a text with wider gaps must be quoted to
    // keep them.
    if (tokens_[2].quoted && tokens_.size() != 3) return Usage(usage);
    // Scene names and log texts may hold spaces: the words after the keyword, or one quoted text.
    for (size_t i = 2; i < tokens_.size(); ++i) cmd_.text += (i == 2 ? "" : " ") + tokens_[i].text;
    return !cmd_.text.empty() || Usage(usage);
  }

  bool Open() {
    // As in Expect, a name that starts with quoted text must be that one token alone.
    if (!Word(1, "scene") || tokens_.size() < 3 || (tokens_[2].quoted && tokens_.size() != 3))
      return Usage("open scene <name>");
    // Scene names may hold spaces: the words after the keyword, or one quoted text.
    cmd_.kind = ScriptCommand::Kind::OpenScene;
    for (size_t i = 2; i < tokens_.size(); ++i) cmd_.text += (i == 2 ? "" : " ") + tokens_[i].text;
    return !cmd_.text.empty() || Usage("open scene <name>");
  }

  bool List() {
    if (tokens_.size() == 1 || (tokens_.size() == 2 && Word(1, "ui"))) {
      cmd_.kind = ScriptCommand::Kind::List;
      // The text field doubles as the choice between the two lists; Describe reads it back the
      // same way.
      cmd_.text = tokens_.size() == 2 ? "ui" : "";
      return true;
    }
    return Usage("list or list ui");
  }

  // The rest of the line, or one quoted text.
  bool Text(ScriptCommand::Kind kind, std::string_view usage) {
    if (tokens_.size() < 2) return Usage(usage);
    if (tokens_[1].quoted) {
      if (tokens_.size() != 2) return Usage(usage);
      cmd_.text = tokens_[1].text;
    } else {
      // Taken from the raw rest and not from the tokens, so blanks and quote marks inside a path
      // stay as written.
      cmd_.text = rest_;
    }
    // Only log may have an empty text, written as log ""; a bare log was already refused for
    // having too few tokens.
    if (kind != ScriptCommand::Kind::Log && cmd_.text.empty()) return Usage(usage);
    cmd_.kind = kind;
    return true;
  }

  bool File(ScriptCommand::Kind kind, std::string_view usage) {
    // On a bad name CheckOutputName writes its own reason to error_, so the script's author learns
    // what is wrong with the name instead of seeing the usage.
    if (!Text(kind, usage)) return false;
    return CheckOutputName(cmd_.text, error_);
  }

  const std::vector<Token>& tokens_;
  const std::string& rest_;
  ScriptCommand& cmd_;
  std::string& error_;
};

std::string PointText(const ScriptPoint& p) {
  if (p.space == PointSpace::Object) return fmt::format("object '{}'", p.object);
  return fmt::format("{} ({}, {})", p.space == PointSpace::World ? "world" : "screen", engine::FormatFloat(p.x),
                     engine::FormatFloat(p.y));
}

// Any negative number reads as the mouse, which Pointer gives as -1.
std::string PointerText(int pointer) { return pointer < 0 ? "mouse" : std::to_string(pointer); }

}  // namespace

ParsedScript ParsePlayScript(std::string_view text) {
  ParsedScript out;
  int lineNumber = 0;
  size_t pos = 0;
  // A text that ends in a newline gets one more pass with an empty line, which is skipped below.
  // The last pass sets pos to one past the size, which ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // line in the script.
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
    // The outside services take their outcomes when the game starts, before any other command.
    if (command.kind == ScriptCommand::Kind::Services && !out.commands.empty()) {
      // A second services line ends up here too, since the first one is already in the list.
      out.error = ScriptError{lineNumber, "services must come before every other command: the outcomes are set when the game starts"};
      return out;
    }
    out.commands.push_back(std::move(command));
  }
  return out;
}

// Words a command for messages. The result is meant for reading and is not always valid script
// text: a drop, for one, names its pointer last.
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
      return fmt::format("drag {} from {} to {} over {} frames", PointerText(c.pointer), PointText(c.from),
                         PointText(c.to), c.frames);
    case K::Drop:
      return fmt::format("drop '{}' on {} with {} over {} frames", c.from.object, PointText(c.to),
                         PointerText(c.pointer), c.frames);
    case K::Tap: return fmt::format("tap {} at {}", PointerText(c.pointer), PointText(c.from));
    case K::Back: return "back key";
    case K::Pause: return "pause the app";
    case K::Resume: return "resume the app";
    case K::Click: return fmt::format("click '{}'", c.text);
    case K::Screenshot: return fmt::format("screenshot to {}", c.text);
    case K::State: return fmt::format("state to {}", c.text);
    case K::Log: return fmt::format("log \"{}\"", c.text);
    case K::ClickLabel: return fmt::format("click the label \"{}\"", c.text);
    case K::ExpectObject:
      return c.on.empty() ? fmt::format("expect '{}'", c.text) : fmt::format("expect '{}' on '{}'", c.text, c.on);
    case K::ExpectScene: return fmt::format("expect scene '{}'", c.text);
    case K::ExpectLog: return fmt::format("expect a log line with \"{}\"", c.text);
    case K::List: return c.text == "ui" ? "list the UI objects" : "list the entities";
    case K::Services: return fmt::format("service outcomes from {}", c.text);
    case K::OpenScene: return fmt::format("open scene '{}' through the tiles", c.text);
  }
  // Reached only for a kind that has no case above.
  return "?";
}

}  // namespace runner
