/*
 * Checks the play script parser on strings alone, with no world or device started. Good lines go
 * one at a time through ParseOne, which expects exactly one command and hands it back so that its
 * fields can be compared. Tables cover the plain commands and those that name objects, while
 * waits, releases and drags have checks of their own. Bad lines are planted inside a small script,
 * so that both the message and the reported line number are tested. The tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>

#include "app/lib/PlayScript.h"

using runner::ParsePlayScript;
using runner::PointSpace;
using K = runner::ScriptCommand::Kind;

namespace {

// Uses EXPECT because ASSERT returns without a value and won't compile in a function that returns
// one. When nothing was parsed the caller gets a default command, so its comparisons still run
// instead of indexing an empty list.
runner::ScriptCommand ParseOne(const std::string& line) {
  auto parsed = ParsePlayScript(line);
  EXPECT_FALSE(parsed.error) << line << ": " << (parsed.error ? parsed.error->message : "");
  EXPECT_EQ(parsed.commands.size(), 1u) << line;
  return parsed.commands.empty() ? runner::ScriptCommand{} : parsed.commands[0];
}

TEST(PlayScriptTest, ParsesEveryCommand) {
  // A row states just the fields its command sets and leaves the rest at these defaults. They are
  // compared too: "back" must leave pointer at 0 and text empty.
  struct Case {
    std::string line;
    K kind;
    int pointer = 0;
    PointSpace space = PointSpace::World;
    float x = 0, y = 0;
    std::string text = "";
  };
  // A tap without a pointer gets 0, and "mouse" becomes pointer -1. An unquoted # starts a
  // comment: "log plain words  here # a comment" gives "plain words  here", with the double space
  // kept and the space before the # dropped. Inside quotes the # is ordinary text and \" stands
  // for a quote.
  const Case cases[] = {
      {"press 0 world 1.0 2.0", K::Press, 0, PointSpace::World, 1, 2},
      {"press 9 screen 100 200", K::Press, 9, PointSpace::Screen, 100, 200},
      {"press mouse screen 5 6", K::Press, -1, PointSpace::Screen, 5, 6},
      {"move 0 world 3 -2.5", K::Move, 0, PointSpace::World, 3, -2.5f},
      {"tap world 1 2", K::Tap, 0, PointSpace::World, 1, 2},
      {"tap 3 screen 10 20", K::Tap, 3, PointSpace::Screen, 10, 20},
      {"back", K::Back},
      {"pause", K::Pause},
      {"resume", K::Resume},
      {"click Canvas/Panel/Button", K::Click, 0, PointSpace::World, 0, 0, "Canvas/Panel/Button"},
      {"click Canvas/Play Button", K::Click, 0, PointSpace::World, 0, 0, "Canvas/Play Button"},
      {"click \"Canvas/Odd#Name\"", K::Click, 0, PointSpace::World, 0, 0, "Canvas/Odd#Name"},
      {"screenshot shot.png", K::Screenshot, 0, PointSpace::World, 0, 0, "shot.png"},
      {"state /tmp/out/state.json", K::State, 0, PointSpace::World, 0, 0, "/tmp/out/state.json"},
      {"log \"free # text \\\"quoted\\\"\"", K::Log, 0, PointSpace::World, 0, 0, "free # text \"quoted\""},
      {"log plain words  here # a comment", K::Log, 0, PointSpace::World, 0, 0, "plain words  here"},
  };
  for (const auto& c : cases) {
    // All rows share the same check lines, so the trace adds the script line that tells which row
    // failed.
    SCOPED_TRACE(c.line);
    auto cmd = ParseOne(c.line);
    EXPECT_EQ(cmd.kind, c.kind);
    EXPECT_EQ(cmd.pointer, c.pointer);
    EXPECT_EQ(cmd.text, c.text);
    // The other kinds in this table have no place, and the x and y in their rows are mere fillers.
    if (c.kind == K::Press || c.kind == K::Move || c.kind == K::Tap) {
      EXPECT_EQ(cmd.from.space, c.space);
      EXPECT_FLOAT_EQ(cmd.from.x, c.x);
      EXPECT_FLOAT_EQ(cmd.from.y, c.y);
    }
  }
}

TEST(PlayScriptTest, WaitTakesFramesOrSeconds) {
  // The suffix picks the kind. A bare whole number counts frames; a trailing s means seconds and
  // allows a fraction. "wait 1.5" without the s is refused in the table of bad lines.
  auto frames = ParseOne("wait 30");
  EXPECT_EQ(frames.kind, K::WaitFrames);
  EXPECT_EQ(frames.frames, 30);
  auto seconds = ParseOne("wait 1.5s");
  EXPECT_EQ(seconds.kind, K::WaitSeconds);
  EXPECT_DOUBLE_EQ(seconds.seconds, 1.5);
}

TEST(PlayScriptTest, ReleaseAndDragForms) {
  auto bare = ParseOne("release 0");
  EXPECT_EQ(bare.kind, K::Release);
  // The place is optional for a release. Coordinates can't show by themselves whether they were
  // given, so hasPoint has to tell the two forms apart.
  EXPECT_FALSE(bare.hasPoint);
  auto at = ParseOne("release 2 screen 7 8");
  EXPECT_TRUE(at.hasPoint);
  EXPECT_EQ(at.pointer, 2);
  EXPECT_FLOAT_EQ(at.from.x, 7);

  auto drag = ParseOne("drag 0 world 1 2 to 3 4 over 20");
  EXPECT_EQ(drag.kind, K::Drag);
  EXPECT_EQ(drag.frames, 20);
  EXPECT_FLOAT_EQ(drag.from.x, 1);
  EXPECT_FLOAT_EQ(drag.from.y, 2);
  // "to 3 4" names no space of its own and takes the one of the first place, world in this line.
  EXPECT_EQ(drag.to.space, PointSpace::World);
  EXPECT_FLOAT_EQ(drag.to.x, 3);
  EXPECT_FLOAT_EQ(drag.to.y, 4);
  // A drag without "over" lasts 10 frames.
  EXPECT_EQ(ParseOne("drag 1 screen 0 0 to 10 10").frames, 10);
}

// Commands that name objects, labels and expectations.
TEST(PlayScriptTest, ParsesNamedPlacesAndExpectations) {
  struct Case {
    std::string line;
    K kind;
    int pointer = 0;
    std::string from = "";  // the object named first ("" for none)
    std::string to = "";    // the object named second ("" for none)
    std::string text = "";
    std::string on = "";
  };
  // Small differences decide the kind: "click label" followed by quoted text is a ClickLabel, but
  // "click label/Play" is a plain click on a path. An object name with spaces needs quotes,
  // because more words may follow it. A scene name runs to the end of the line, so it can stand
  // bare, and both spellings give the same text.
  const Case cases[] = {
      {"tap object Ball", K::Tap, 0, "Ball"},
      {"tap 2 object \"Big Tree\"", K::Tap, 2, "Big Tree"},
      {"press mouse object Bedroom/Ball", K::Press, -1, "Bedroom/Ball"},
      {"release 1 object Table", K::Release, 1, "Table"},
      {"drag 0 object Ball to object Table over 5", K::Drag, 0, "Ball", "Table"},
      {"drag 3 world 1 2 to object Table", K::Drag, 3, "", "Table"},
      {"drop object Ball on object Table", K::Drop, 0, "Ball", "Table"},
      {"drop 4 object Cheese on object Tomato over 40", K::Drop, 4, "Cheese", "Tomato"},
      {"click label \"Play\"", K::ClickLabel, 0, "", "", "Play"},
      {"click label/Play", K::Click, 0, "", "", "label/Play"},
      {"expect object Ball", K::ExpectObject, 0, "", "", "Ball"},
      {"expect object Ball on Table", K::ExpectObject, 0, "", "", "Ball", "Table"},
      {"expect object \"Big Tree\" on \"Front Yard\"", K::ExpectObject, 0, "", "", "Big Tree", "Front Yard"},
      {"expect scene Level Selection Scene", K::ExpectScene, 0, "", "", "Level Selection Scene"},
      {"expect scene \"Home_Floor1\"", K::ExpectScene, 0, "", "", "Home_Floor1"},
      {"expect log \"Ball handled By TableTop\"", K::ExpectLog, 0, "", "", "Ball handled By TableTop"},
      {"expect log saved the room  # words", K::ExpectLog, 0, "", "", "saved the room"},
      {"list", K::List},
      {"list ui", K::List, 0, "", "", "ui"},
      {"open scene Home_Kitchen", K::OpenScene, 0, "", "", "Home_Kitchen"},
      {"open scene Level Selection Scene", K::OpenScene, 0, "", "", "Level Selection Scene"},
      {"open scene \"Level Selection Scene\"", K::OpenScene, 0, "", "", "Level Selection Scene"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto cmd = ParseOne(c.line);
    EXPECT_EQ(cmd.kind, c.kind);
    EXPECT_EQ(cmd.pointer, c.pointer);
    // Tested in both directions: a row with a name must give the Object space, and a row without
    // one must not. For "drag 3 world 1 2 to object Table" that means from is outside Object and
    // to is inside it.
    EXPECT_EQ(cmd.from.space == PointSpace::Object, !c.from.empty());
    EXPECT_EQ(cmd.from.object, c.from);
    EXPECT_EQ(cmd.to.space == PointSpace::Object, !c.to.empty());
    EXPECT_EQ(cmd.to.object, c.to);
    EXPECT_EQ(cmd.text, c.text);
    EXPECT_EQ(cmd.on, c.on);
  }
  // A drop without "over" lasts 20 frames, where a drag lasts 10.
  EXPECT_EQ(ParseOne("drop object Ball on object Table").frames, 20);
  // After an object there are no coordinates whose space could carry over, so the second place
  // must name its own. "drag 0 object Ball to 3 4" is refused below.
  auto mixed = ParseOne("drag 0 object Ball to world 3 4");
  EXPECT_EQ(mixed.to.space, PointSpace::World);
  EXPECT_FLOAT_EQ(mixed.to.x, 3);
  auto onFloor = ParseOne("drop object Ball on world 2 -3");
  EXPECT_EQ(onFloor.to.space, PointSpace::World);
  EXPECT_FLOAT_EQ(onFloor.to.y, -3);
}

TEST(PlayScriptTest, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  auto parsed = ParsePlayScript("# a play script\r\n\r\n   wait 2   # two frames\r\n\tback\r\n#end");
  ASSERT_FALSE(parsed.error);
  ASSERT_EQ(parsed.commands.size(), 2u);
  EXPECT_EQ(parsed.commands[0].line, 3);
  EXPECT_EQ(parsed.commands[0].frames, 2);
  EXPECT_EQ(parsed.commands[1].line, 4);
  EXPECT_EQ(parsed.commands[1].kind, K::Back);
  EXPECT_TRUE(ParsePlayScript("").commands.empty());
}

TEST(PlayScriptTest, ReportsTheFirstBadLineWithItsNumber) {
  struct Case {
    std::string line;
    // A fragment that the reported message must contain, so a row needn't repeat the whole usage
    // text.
    std::string message;
  };
  // A number must be used up whole: "2x" and "1,5s" fail rather than being read as 2 or 1. Limits
  // are tried just outside their edge, with pointer 10 where 9 is accepted and "over 0" where a
  // drag needs at least one frame. Empty quoted text is refused for labels and log expectations,
  // as are output paths that contain ".." or end in a slash.
  const Case cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"wait", "expected 'wait <frames>"},
      {"wait -1", "expected 'wait"},
      {"wait 1.5", "expected 'wait"},
      {"wait 2x", "expected 'wait"},
      {"wait 1,5s", "expected 'wait"},
      {"press 10 world 1 2", "expected 'press <pointer>"},
      {"press 0 sky 1 2", "expected 'press"},
      {"press 0 world 1", "expected 'press"},
      {"press 0 world one 2", "expected 'press"},
      {"release", "expected 'release"},
      {"release 0 world 1", "expected 'release"},
      {"drag 0 world 1 2 3 4", "expected 'drag"},
      {"drag 0 world 1 2 to 3 4 over 0", "expected 'drag"},
      {"drag 0 world 1 2 to 3 4 during 5", "expected 'drag"},
      {"tap 1 2", "expected 'tap"},
      {"back now", "'back' takes no arguments"},
      {"pause 5", "'pause' takes no arguments"},
      {"click", "expected 'click"},
      {"click \"a\" b", "expected 'click"},
      {"screenshot ../up.png", "must not contain '..'"},
      {"state out/../../x.json", "must not contain '..'"},
      {"state out/", "not a file name"},
      {"log \"open", "unterminated quoted text"},
      {"tap object", "expected 'tap"},
      {"tap object Ball Table", "expected 'tap"},
      {"press 0 thing Ball", "a place is world <x> <y>, screen <x> <y> or object <name>"},
      {"drag 0 object Ball to 3 4", "expected 'drag"},
      {"drag 0 object Ball object Table", "expected 'drag"},
      {"drop object Ball", "expected 'drop"},
      {"drop Ball on object Table", "expected 'drop"},
      {"drop object Ball on screen 1 2", "expected 'drop"},
      {"drop object Ball on object Table over 0", "expected 'drop"},
      {"drop world 1 2 on object Table", "expected 'drop"},
      {"click label \"Play\" now", "expected 'click label"},
      {"click label \"\"", "expected 'click label"},
      {"expect", "expected 'expect"},
      {"expect object", "expected 'expect"},
      {"expect object Ball under Table", "expected 'expect"},
      {"expect object Ball on", "expected 'expect"},
      {"expect weather sunny", "expected 'expect"},
      {"expect scene \"a\" b", "expected 'expect"},
      {"expect log \"\"", "expected 'expect"},
      {"open Home_Kitchen", "expected 'open scene <name>'"},
      {"open scene", "expected 'open scene <name>'"},
      {"open scene \"a\" b", "expected 'open scene <name>'"},
      {"list all", "expected 'list"},
      {"\"wait\" 3", "must start with a command"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The bad line is third, behind a command and a comment. A parser that counted commands would
    // report 2, and one that counted from 0 would also report 2.
    auto parsed = ParsePlayScript("wait 1\n# note\n" + c.line + "\nwait 2\n");
    // Must be ASSERT, since the next checks read through error.
    ASSERT_TRUE(parsed.error);
    EXPECT_EQ(parsed.error->line, 3);
    EXPECT_NE(parsed.error->message.find(c.message), std::string::npos) << parsed.error->message;
  }
}

}  // namespace
