/*
 * Plays written scripts against the shipped pack's bedroom and a small UI menu, and checks how the
 * names in commands are resolved, reported and waited for. The text goes through the parser, then
 * a runner drives the engine device on the world, and the lines it reports gather in an account
 * that the tests search. An empty result from a run means success, so ASSERT_FALSE around it
 * demands that no command failed. The world keeps its state between runs within a test, so a later
 * script starts from what an earlier one moved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/SceneLookup.h"
#include "app/lib/ScriptRunner.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

// Scripts that name things, played through the real device in the shipped pack's bedroom.
class RoomScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = shipped_pack::Start();
    ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
    ASSERT_FALSE(Play("expect scene HomeScreen01\ntap object Tile_Home\nexpect scene Level Selection Scene\n"
                      "tap object Tile_Bedroom\nexpect scene Home_Floor1"));
    // The walk to the bedroom also writes lines; dropping them lets a test match only what its own
    // scripts reported.
    account.clear();
  }

  // Each call builds a new device and runner on the same world, while the account goes on growing
  // until a test clears it. A script that does not parse is recorded as a test failure here; an
  // error from running it is returned, so that a test can expect it.
  std::optional<runner::ScriptError> Play(const std::string& text) {
    auto parsed = runner::ParsePlayScript(text);
    EXPECT_FALSE(parsed.error) << text;
    runner::EngineDevice device(*world);
    runner::ScriptRunner player(*world, device, world->Files().DataRoot(),
                                [this](std::string_view line) { account.emplace_back(line); });
    return player.Run(parsed.commands);
  }

  // The name has to match exactly one object, since the result is a reference; the lookup's own
  // explanation is printed when it does not.
  engine::SceneObject& Object(std::string_view name) {
    std::string error;
    engine::SceneObject* object = runner::FindOne(*world, name, error);
    EXPECT_NE(object, nullptr) << error;
    return *object;
  }

  bool HasLine(std::string_view text) const {
    for (const auto& line : account)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<engine::World> world;
  std::vector<std::string> account;
};

// A lifted object floats above the finger and trails it: a finger dragged to the table lets the
// ball go over the wall, while drop brings the ball itself onto the table top.
TEST_F(RoomScriptTest, DropBringsTheObjectItselfOntoTheTargetWhereTheFingersDragDoesNot) {
  // The drag spreads over 60 frames, and the wait gives the released ball 60 more to come to rest
  // before its place is checked.
  ASSERT_FALSE(Play("drag 0 object Ball to object Table over 60\nwait 60"));
  EXPECT_FALSE(runner::IsOn(Object("Ball"), Object("Table")));
  EXPECT_TRUE(HasLine("let go of 'Ball' at world")) << testing::PrintToString(account);

  // Both expectations hold for one resting place: the ball stands on TableTop, and being on a part
  // of Table counts as being on Table. StandsOn below names the part itself, not the whole table.
  ASSERT_FALSE(Play("drop object Ball on object Table\nexpect object Ball on Table\nexpect object Ball on TableTop\n"
                    "expect log \"Ball handled By TableTop\""));
  EXPECT_EQ(runner::StandsOn(Object("Ball"))->Path(), "Bedroom/Table/TableTop");
  EXPECT_TRUE(HasLine("it stands on Bedroom/Table/TableTop")) << testing::PrintToString(account);

  // Dropping one food on the other makes a Salad appear and uses up the Cheese, so its name must
  // then find nothing.
  ASSERT_FALSE(Play("drop object Cheese on object Tomato\nexpect object Salad"));
  EXPECT_TRUE(runner::FindNamed(*world, "Cheese").empty());
}

TEST_F(RoomScriptTest, ListShowsEntitiesWithPathPositionIdAndWhatTheyStandOn) {
  ASSERT_FALSE(Play("drop object Ball on object Table\nlist\nlist ui"));
  // Gives the first reported line with that start, or an empty string. The names passed in end
  // with a space, so that a longer path with the same beginning cannot match.
  auto row = [&](std::string_view start) -> std::string {
    for (const auto& line : account)
      if (line.starts_with(start)) return line;
    return "";
  };
  // The count covers the whole room of the shipped pack, so adding or removing an entity there
  // changes this number.
  EXPECT_TRUE(HasLine("25 entities in 'Home_Floor1':")) << testing::PrintToString(account);
  EXPECT_NE(row("  path "), "");
  EXPECT_TRUE(row("  path ").ends_with("stands on"));
  // The ball is listed below TableTop, not at its first path Bedroom/Ball: the drop also changed
  // its parent.
  const std::string ball = row("  Bedroom/Table/TableTop/Ball ");
  EXPECT_NE(ball.find("(-4.00, -1.40, "), std::string::npos) << ball;
  EXPECT_TRUE(ball.ends_with("  8     Bedroom/Table/TableTop")) << ball;
  // A dash in the last column marks an entity that stands on nothing.
  EXPECT_TRUE(row("  Bedroom/Radio ").ends_with("  -")) << row("  Bedroom/Radio ");
  EXPECT_TRUE(row("  GameManager/Canvas/FloorButtons/Up ").ends_with("clickable"));
}

TEST_F(RoomScriptTest, NamesThatMatchNothingOrSeveralThingsFailNamingTheCandidates) {
  struct Case {
    std::string line;
    std::string message;
  };
  // The messages are compared as beginnings only, so a long list of candidates may run on after
  // the part given here. All cases share one world: the last one still finds the ball at
  // Bedroom/Ball, which shows that the failed drags and drops before it left the ball in place.
  const Case cases[] = {
      {"tap object Bal", "no object named 'Bal'; similar: Ball"},
      {"tap object Lamp", "no object named 'Lamp'; the entities here are CharacterPalette, MainGround, Wall, Bed,"},
      {"tap object Look", "'Look' names 2 objects: Bedroom/Table/Look, Bedroom/Shelf/Look; give one by its path"},
      {"drag 0 object Ball to object Chair", "no object named 'Chair'"},
      {"drop object Ball on object Look", "'Look' names 2 objects"},
      {"drop object Wall on object Table", "'Bedroom/Wall' cannot be picked up: it is no movable object"},
      {"drop object Table on object Wall", "'Bedroom/Table' cannot be picked up"},
      {"drop object Ball on object Ball", "'Ball' cannot be dropped on itself or its own parts"},
      {"click Canvas/Panel/Button", "no object at 'Canvas/Panel/Button'; similar: GameManager/Canvas/BackButton"},
      {"click GameManager/Canvas/Up", "no object at 'GameManager/Canvas/Up'; objects named 'Up': "
                                      "GameManager/Canvas/FloorButtons/Up"},
      {"click label \"Play\"", "no label shows \"Play\"; the labels are \"50\", \"1\", \"Home\", \"Quests\""},
      {"expect object Bedroom/Table/Ball", "no object at 'Bedroom/Table/Ball'; objects named 'Ball': Bedroom/Ball"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const int64_t frame = world->FrameCount();
    auto failed = Play(c.line);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message.substr(0, c.message.size()), c.message) << failed->message;
    // A command that acts must fail within one frame of being reached, before a drag or drop
    // spends frames on moving. Expectations are left out because they wait for their condition
    // first.
    if (!c.line.starts_with("expect")) {
      EXPECT_LE(world->FrameCount() - frame, 1);
    }
  }
}

// Expectations wait for their condition (at most 20 s of frames) and then fail with a plain line.
TEST_F(RoomScriptTest, ExpectationsWaitForTheirConditionThenFailWithAClearLine) {
  ASSERT_FALSE(Play("expect scene Home_Floor1\nexpect object Ball\nexpect object Bedroom/Radio"));

  struct Case {
    std::string line;
    std::string message;
  };
  // A name that matches nothing waits as long as a false condition does, since the object could
  // still appear. The 1200 frames in the messages are 20 s at 60 frames per second, and the check
  // below wants exactly that many to have passed.
  const Case cases[] = {
      {"expect object Ball on Table", "expected 'Ball' on 'Table', but it stands on nothing"},
      {"expect object Ball on Chair", "no object named 'Chair'"},
      {"expect object Salad", "no object named 'Salad'"},
      {"expect scene Home_Floor2", "expected scene 'Home_Floor2', but after 1200 frames the active scene is 'Home_Floor1'"},
      {"expect log \"a line nobody writes\"", "expected a log line with \"a line nobody writes\", but none came in 1200 frames"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const int64_t frame = world->FrameCount();
    auto failed = Play(c.line);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->message.substr(0, c.message.size()), c.message) << failed->message;
    EXPECT_EQ(world->FrameCount() - frame, runner::ScriptRunner::kExpectFrames);
  }

  // One that comes true later passes then: the room opens again after back.
  account.clear();
  // The expectations after back and after the tap start before the scene change is through, so
  // they have to wait, and the account then says how long.
  ASSERT_FALSE(Play("back\nexpect scene Level Selection Scene\ntap object Tile_Bedroom\nexpect scene Home_Floor1"));
  EXPECT_TRUE(HasLine("came true after")) << testing::PrintToString(account);
}

// Labels are found by the text they show, and the click goes to the button that holds the text.
class LabelScriptTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NE(world().GetContent().LoadBundle("bundles/ui"), nullptr);
    ASSERT_NE(LoadScene("UIMenu"), nullptr);
  }
  std::optional<runner::ScriptError> Play(const std::string& text) {
    auto parsed = runner::ParsePlayScript(text);
    EXPECT_FALSE(parsed.error) << text;
    runner::EngineDevice device(world());
    runner::ScriptRunner player(world(), device, world().Files().DataRoot(),
                                [this](std::string_view line) { account.emplace_back(line); });
    return player.Run(parsed.commands);
  }
  std::vector<std::string> account;
};

TEST_F(LabelScriptTest, ClickLabelClicksTheButtonShowingTheText) {
  ASSERT_FALSE(Play("click label \"Play\"\nlist ui"));
  // This log line is the proof that the click arrived: the button sent its message to Receiver,
  // which has no handler of that name.
  EXPECT_TRUE(LogHas("nothing on Receiver handles click message \"Unknown\""));
  bool listed = false;
  for (const auto& line : account) listed = listed || (line.starts_with("  Canvas/Panel/Play ") &&
                                                       line.find("\"Play\"") != std::string::npos);
  EXPECT_TRUE(listed) << testing::PrintToString(account);

  auto failed = Play("click label \"Stop\"");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message, "no label shows \"Stop\"; the labels are \"Play\"");

  // A second text with the same words makes the label ambiguous. The message gives the paths of
  // the objects that hold the text, so the first is the Label inside the Play button and the
  // second is Locked itself. The label is written without quotes here, which works for a single
  // word.
  world().FindByPath("Canvas/Panel/Locked")->AddComponent<engine::Text>()->text = "Play";
  failed = Play("click label Play");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message, "2 labels show \"Play\": Canvas/Panel/Play/Label, Canvas/Panel/Locked; click one by its path");
}

}  // namespace
