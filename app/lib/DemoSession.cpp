/*
 * Plays a fixed tour of the game and reports it line by line. User actions are built as
 * play-script lines, parsed by ParsePlayScript and run by player_, so they take the same road as a
 * written script; between them the code looks straight into the world to check what came of it.
 * The steps build on each other: each needs the scene and the objects that the ones before it
 * left, and the first failure stores its reason and ends the run. The room's save file is read
 * after both visits, so that the two texts can be compared.
 */
#include "app/lib/DemoSession.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/lib/SceneLookup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"

namespace runner {

namespace {

// Given after a scene is shown, a drop or the Radio tap, so that what these set off can play out
// before the next check.
constexpr int kSettleFrames = 90;
constexpr double kRoomSilenceSeconds = 3;

// Parsing is told not to throw: a broken file gives a discarded value, which is no object, and so
// counts as 0 like a file without an "items" array.
int CountItems(const std::string& sceneFile) {
  nlohmann::json data = nlohmann::json::parse(sceneFile, nullptr, false);
  if (!data.is_object() || !data.contains("items") || !data["items"].is_array()) return 0;
  return static_cast<int>(data["items"].size());
}

// Joins names as in prose: "A", "A and B", "A, B and C", and "nothing" for an empty list.
std::string Names(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return out.empty() ? "nothing" : out;
}

}  // namespace

// A null account function is replaced by one that does nothing, so Run can call account_ without a
// check.
DemoSession::DemoSession(engine::World& world, ScriptDevice& device, AccountFn account)
    : world_(world),
      player_(world, device, world.Files().DataRoot(), nullptr),
      account_(account ? std::move(account) : [](std::string_view) {}) {}

bool DemoSession::Fail(std::string reason) {
  failure_ = std::move(reason);
  return false;
}

// The condition is tested before each step and once more after the last, so one that already holds
// costs no frame and one met by the final step still counts.
bool DemoSession::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world_.Step();
  }
  return done();
}

// A parse error is reported with the line itself, since the line was put together in code and
// appears in no script the reader could look up.
bool DemoSession::Do(const std::string& line) {
  ParsedScript script = ParsePlayScript(line);
  if (script.error) return Fail(fmt::format("'{}': {}", line, script.error->message));
  if (auto failed = player_.Run(script.commands)) return Fail(failed->message);
  return true;
}

bool DemoSession::WaitForScene(std::string_view scene) {
  // The name goes in without quotes: the parser joins the words after the keyword, so "Level
  // Selection Scene" arrives whole.
  if (!Do(fmt::format("expect scene {}", scene))) return false;
  world_.StepFrames(kSettleFrames);
  return true;
}

engine::SceneObject* DemoSession::Find(std::string_view name) { return world_.FindByName(name); }

// Here the quotes are needed, because the parser takes a single token as an object's name.
bool DemoSession::Tap(std::string_view objectName) { return Do(fmt::format("tap object \"{}\"", objectName)); }

bool DemoSession::Drop(std::string_view objectName, std::string_view target) {
  if (!Do(fmt::format("drop object \"{}\" on object \"{}\"", objectName, target))) return false;
  world_.StepFrames(kSettleFrames);
  return true;
}

bool DemoSession::Back(std::string_view expectedScene) { return Do("back") && WaitForScene(expectedScene); }

// A file that cannot be opened gives an empty string, which Run takes to mean that no save was
// written.
std::string DemoSession::ReadRoomFile() {
  std::ifstream in(world_.Files().DataRoot() / "Storage" / kRoomFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// firstPlay is the length of the play list noted before an action: with 4 plays then and 6 now,
// entries 4 and 5 are named.
std::string DemoSession::SoundsSince(size_t firstPlay) const {
  const auto& plays = world_.System<engine::AudioSystem>().Plays();
  std::vector<std::string> names;
  for (size_t i = firstPlay; i < plays.size(); ++i) names.push_back("'" + plays[i].clip + "'");
  return Names(names);
}

bool DemoSession::Run() {
  account_("the game starts: the shell and the scene loader come up in 'Boot'");
  if (!WaitForScene("HomeScreen01")) return false;
  account_("home screen 'HomeScreen01' with the world tiles Tile_Home and Tile_Garden");

  if (!Tap("Tile_Home") || !WaitForScene("Level Selection Scene")) return false;
  account_("tapped the Home world tile: its scene selection 'Level Selection Scene' opened");

  if (!Tap("Tile_Bedroom") || !WaitForScene(kRoom)) return false;
  // Read after WaitForScene has run its settling frames, so the silence awaited before the Radio
  // tap is counted from here, not from the moment the scene appeared.
  const double roomOpened = world_.UnscaledTime();
  Core::Systems::InteractiveSystem* hub = SceneBuilder::Instance()->GetInteractiveSystem();
  if (!hub) return Fail("the room has no interaction hub");
  std::vector<std::string> props;
  // The Parent test keeps direct children of the hub only; scrolling objects are left out of the
  // list although they sit there too.
  for (auto* object : Core::Systems::InteractiveSystem::GetChildTransforms(hub->transform()))
    if (object->Parent() == &hub->transform() && object->Owner().GetComponent<Core::Entities::IObject>() &&
        !object->Owner().GetComponent<Core::Entities::IOScrollingObject>())
      props.push_back(object->Owner().Name());
  account_(fmt::format("tapped the Bedroom tile: room '{}' opened in play mode with {}", kRoom, Names(props)));

  auto onTable = [&](engine::SceneObject* object) {
    engine::SceneObject* table = Find("Table");
    return object && table && IsOn(*object, *table);
  };
  engine::SceneObject* ball = Find("Ball");
  if (onTable(ball)) {
    account_("the Ball still stands on the table, where an earlier session left it");
  } else {
    if (!Drop("Ball", "Table")) return false;
    // Looked up afresh, since many frames have run since the pointer was taken.
    ball = Find("Ball");
    if (!onTable(ball)) return Fail("the Ball did not land on the table");
    engine::Vec3 p = ball->transform().Position();
    account_(fmt::format(
        "dragged the Ball onto the table: it stands on the table top at ({:.2f}, {:.2f}), depth {:.3f}", p.x, p.y, p.z));
  }

  // A room's sound player is silent for its first seconds; a child would have been busy that long.
  StepUntil([&] { return world_.UnscaledTime() - roomOpened >= kRoomSilenceSeconds; }, ScriptRunner::kExpectFrames);
  // Noted right before the tap, so that earlier sounds of the room are not put down to the Radio.
  size_t sounds = world_.System<engine::AudioSystem>().Plays().size();
  if (!Tap("Radio")) return false;
  world_.StepFrames(kSettleFrames);
  account_(fmt::format("tapped the Radio: it was lifted and set down again (sounds {})", SoundsSince(sounds)));

  engine::SceneObject* tomato = Find("Tomato");
  if (!tomato && Find("Salad")) {
    account_("the Salad an earlier session made of the Cheese and the Tomato is still there");
  } else {
    if (!tomato) return Fail("the room has no Tomato");
    if (!Drop("Cheese", "Tomato")) return false;
    // A merge must bring the Salad and take both ingredients away; any other mix of the three is a
    // failure.
    if (!Find("Salad") || Find("Cheese") || Find("Tomato")) return Fail("the Cheese and the Tomato did not merge");
    account_("dropped the Cheese on the Tomato: they merged into a Salad");
  }

  if (!Back("Level Selection Scene")) return false;
  // Has to be read now: leaving the room a second time writes the same file again.
  firstSave_ = ReadRoomFile();
  if (firstSave_.empty())
    return Fail(fmt::format("leaving the room wrote no {}", (world_.Files().DataRoot() / "Storage" / kRoomFile).string()));
  account_(fmt::format("back: the room was saved ({} with {} objects) and the scene selection is shown again",
                       kRoomFile, CountItems(firstSave_)));

  if (!Tap("Tile_Bedroom") || !WaitForScene(kRoom)) return false;
  account_(fmt::format("opened the room again: it was rebuilt from its save file ({} on the table, {} there)",
                       onTable(Find("Ball")) ? "the Ball is" : "the Ball is NOT",
                       Find("Salad") ? "the Salad is" : "no Salad"));

  if (!Do("click GameManager/Canvas/FloorButtons/Up") || !WaitForScene("Home_Floor2")) return false;
  secondSave_ = ReadRoomFile();
  // A difference between the two saves is told in the account but does not fail the run.
  account_(fmt::format("floor up: 'Home_Floor2' opened; the room below was saved again {}",
                       secondSave_ == firstSave_ ? "exactly as before" : "DIFFERENTLY"));

  if (!Back("Level Selection Scene") || !Back("PreSelectionScreen") || !Back("HomeScreen01")) return false;
  account_("back, back, back: through the scene selection and the world selection home to 'HomeScreen01'");
  return true;
}

}  // namespace runner
