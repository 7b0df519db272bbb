/*
 * Steps animators through small controllers from the anim bundle and checks the states, events and
 * log lines that come out. Most tests call Make, which puts an Animator and a probe on one object;
 * the probe writes what it receives as text stamped with the frame, so order and timing are
 * compared together. A step is 1/60 s. Parameters set between steps act in the next step, while
 * Play acts at once. A state reached by a transition stands at time 0 at the end of that step, so
 * a 0.5 s clip needs 30 further steps.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateListener.h"
#include "engine/content/Content.h"
#include "support/TestWorld.h"

namespace {

using engine::Animator;
using engine::AnimatorStateInfo;
using testing::ElementsAre;

// Notes every animation event and state notice it gets, with the frame it came in.
class AnimProbe : public engine::Component, public engine::AnimatorStateListener {
 public:
  // Events read name(text,number,integer)@frame, so "OnTick(,1.5,7)@61" carries an empty text, 1.5
  // and 7 in frame 61. State notices read enter:state:layer@frame or exit:state:layer@frame.
  std::vector<std::string> notes;
  // Optional. It runs after the note is stored, and nothing behind the call touches a member,
  // because the handler may have destroyed the probe.
  std::function<void(std::string_view)> onEvent;

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override {
    notes.push_back(fmt::format("{}({},{},{})@{}", name, arg.text, arg.number, arg.integer, GetWorld().FrameCount()));
    if (auto handler = onEvent) handler(name);  // a copy: the handler may destroy this probe
    return true;
  }
  void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override {
    notes.push_back(fmt::format("enter:{}:{}@{}", s.name, layer, GetWorld().FrameCount()));
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override {
    notes.push_back(fmt::format("exit:{}:{}@{}", s.name, layer, GetWorld().FrameCount()));
  }
};

class AnimatorTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Make looks its controllers up by path in this bundle, so it has to be loaded before a test
    // body runs.
    ASSERT_NE(world().GetContent().LoadBundle("bundles/anim"), nullptr);
  }

  // An object with an animator playing the controller (none when path is empty) and a probe.
  Animator* Make(const std::string& path) {
    engine::SceneObject* o = world().CreateObject("Rig");
    auto* a = o->AddComponent<Animator>();
    if (!path.empty()) {
      auto* c = world().GetContent().FindAsset<engine::AnimatorController>(path);
      EXPECT_NE(c, nullptr) << path;
      a->SetController(c);
    }
    probe = o->AddComponent<AnimProbe>();
    return a;
  }

  // Gives an empty name when the animator has no controller or the layer does not exist.
  std::string State(Animator* a, int layer = 0) { return a->GetCurrentStateInfo(layer).name; }

  // The probe of the latest Make, null before the first. A second Make in one test leaves the
  // earlier object in the world, but its notes are no longer reached from here.
  AnimProbe* probe = nullptr;
};

TEST_F(AnimatorTest, TransitionsFollowTriggersBoolsFloatsAndInts) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> set;
    const char* expected;
  } cases[] = {
      {"nothing set", [](Animator&) {}, "Idle"},
      {"float above the threshold", [](Animator& a) { a.SetFloat("run", 0.6f); }, "Run"},
      {"float at the threshold (greater is strict)", [](Animator& a) { a.SetFloat("run", 0.5f); }, "Idle"},
      {"int equal", [](Animator& a) { a.SetInteger("mode", 2); }, "Mode2"},
      {"int not equal", [](Animator& a) { a.SetInteger("mode", 3); }, "Idle"},
      {"bool true", [](Animator& a) { a.SetBool("sit", true); }, "Sit"},
      {"trigger", [](Animator& a) { a.SetTrigger("jump"); }, "Jump"},
      {"trigger set and reset",
       [](Animator& a) {
         // Both calls come before the step, so no step sees the trigger set.
         a.SetTrigger("jump");
         a.ResetTrigger("jump");
       },
       "Idle"},
      {"by hash", [](Animator& a) { a.SetTrigger(Animator::StringToHash("jump")); }, "Jump"},
  };
  for (const Case& c : cases) {
    // A new rig for each case keeps the parameters of one case out of the next.
    Animator* a = Make("Controllers/Mover");
    c.set(*a);
    // One step is enough: it enters the default state and also follows a transition whose
    // condition already holds.
    Step();
    EXPECT_EQ(State(a), c.expected) << c.what;
  }
}

TEST_F(AnimatorTest, FloatLessAndBoolFalseLeadBack) {
  Animator* a = Make("Controllers/Mover");
  a->SetFloat("run", 1);
  a->SetBool("sit", false);
  Step();
  ASSERT_EQ(State(a), "Run");
  a->SetFloat("run", 0.05f);
  Step();
  EXPECT_EQ(State(a), "Idle");
  a->SetBool("sit", true);
  Step();
  ASSERT_EQ(State(a), "Sit");
  Step(3);
  EXPECT_EQ(State(a), "Sit") << "an Any transition does not re-enter the state it leads to";
  // Sit was entered at time 0, so three steps on its 1 s clip give 3/60. Had the Any transition
  // entered it again on the way, the clock would have gone back to 0.
  EXPECT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 3 / 60.f);
  a->SetBool("sit", false);
  Step();
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesIt) {
  Animator* a = Make("Controllers/Door");
  a->SetTrigger("open");
  a->SetTrigger("close");  // only the Open state listens for it
  Step();
  EXPECT_EQ(State(a), "Opening");
  EXPECT_FALSE(a->IsTriggerSet("open"));
  EXPECT_TRUE(a->IsTriggerSet("close"));
  Step(30);  // the 0.5 s opening clip ends and Open is entered
  EXPECT_EQ(State(a), "Open");
  // The waiting "close" did not take the animator out of Open in the step that entered it by
  // transition; the next step does.
  Step();
  EXPECT_EQ(State(a), "Closing");
  EXPECT_FALSE(a->IsTriggerSet("close"));
}

TEST_F(AnimatorTest, ExitTimeIsReachedOnTheFixedClock) {
  Animator* a = Make("Controllers/Mover");
  a->SetTrigger("jump");
  Step();
  ASSERT_EQ(State(a), "Jump");  // 0.5 s, leaves at normalized time 1
  // Jump stands at time 0 after the step that enters it, so 29 steps reach 29/30 and the thirtieth
  // reaches 1.
  Step(29);
  EXPECT_EQ(State(a), "Jump");
  EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 29 / 30.f, 1e-5);
  Step();
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, SpeedScalesTheClock) {
  Animator* a = Make("Controllers/Mover");
  a->speed = 2;
  a->SetTrigger("jump");
  Step();
  // At speed 2 a step moves the clock 2/60 s, so the 0.5 s clip takes 15 steps: 14 leave it at
  // 14/15.
  Step(14);
  EXPECT_EQ(State(a), "Jump");
  Step();
  EXPECT_EQ(State(a), "Idle");
}

TEST_F(AnimatorTest, LoopingExitTimeIsCheckedOncePerLoop) {
  Animator* a = Make("Controllers/Mover");
  // The step that enters the default state also moves its clock, unlike an entry by transition, so
  // 42 steps make 42/60.
  Step(42);  // Idle (1 s loop) at 0.7, past its 0.5 exit time
  a->SetBool("blink", true);
  // 42 + 47 = 89 steps, just short of 90/60 = 1.5. If an exit time already passed in this loop
  // still counted, Blink would have come in the first of these steps.
  Step(47);  // normalized 1.49
  EXPECT_EQ(State(a), "Idle");
  Step();  // 1.5: the second loop's exit time
  EXPECT_EQ(State(a), "Blink");
}

TEST_F(AnimatorTest, EventsFireAtTheirTimesIncludingTheClipEnd) {
  Animator* a = Make("Controllers/Door");
  a->SetTrigger("open");
  Step();  // frame 1: Opening entered at time 0
  Step(60);
  // Opening is at time 0 in frame 1, so its event at 0.25 s comes 15 steps later in frame 16 and
  // the clip's end at 0.5 s in frame 31. The end event is sent before the exit notice. Open starts
  // in frame 31, and its tick 0.5 s in lands in frame 61.
  EXPECT_THAT(probe->notes,
              ElementsAre("enter:Closed:0@1", "exit:Closed:0@1", "enter:Opening:0@1", "OnHalf(half,0,0)@16",
                          "OnOpened(,0,0)@31", "exit:Opening:0@31", "enter:Open:0@31", "OnTick(,1.5,7)@61"));
  probe->notes.clear();
  // Two more loops of the 1 s clip, hence ticks 60 frames apart.
  Step(120);
  EXPECT_THAT(probe->notes, ElementsAre("OnTick(,1.5,7)@121", "OnTick(,1.5,7)@181"))
      << "a looping state fires each loop";
}

TEST_F(AnimatorTest, EndEventOfAHeldNonLoopingStateFiresOnce) {
  // Broken's state B: 1 s, not looping, no way out, its event "Late" moved to the clip's end.
  Animator* a = Make("Controllers/Broken");
  a->SetTrigger("go");
  Step();
  ASSERT_EQ(State(a), "B");
  // B was entered in frame 1, so this stops at 59/60, one step before the end event.
  Step(59);
  EXPECT_THAT(probe->notes, testing::Not(testing::Contains(testing::StartsWith("Late"))));
  Step();
  EXPECT_EQ(probe->notes.back(), "Late(,0,0)@61");
  Step(120);
  EXPECT_EQ(probe->notes.back(), "Late(,0,0)@61") << "a held end fires once";
  // 60 + 120 = 180 steps since the entry, on a 1 s clip, make 3.
  EXPECT_NEAR(a->GetCurrentStateInfo(0).normalizedTime, 3, 1e-4) << "normalized time runs on past the end";
}

TEST_F(AnimatorTest, StateNoticesGoToListenersAndEvents) {
  Animator* a = Make("Controllers/Mover");
  std::vector<std::string> seen;
  // Subscribed before the first step, so that the entry into the default state is seen as well.
  a->StateEntered.Add(
      [&](Animator&, const AnimatorStateInfo& s, int layer) { seen.push_back("+" + s.name + std::to_string(layer)); });
  a->StateExited.Add([&](Animator&, const AnimatorStateInfo& s, int) { seen.push_back("-" + s.name); });
  Step();
  a->SetTrigger("jump");
  Step();
  EXPECT_THAT(seen, ElementsAre("+Idle0", "-Idle", "+Jump0"));
  EXPECT_THAT(probe->notes, ElementsAre("enter:Idle:0@1", "exit:Idle:0@2", "enter:Jump:0@2"));
}

TEST_F(AnimatorTest, PlayAtNormalizedTime) {
  Animator* a = Make("Controllers/Door");
  // Played before any step, the state is entered at once, in frame 0, and takes the place of the
  // default: Closed never appears in the notes.
  a->Play("Opening", 0, 0.6f);
  AnimatorStateInfo info = a->GetCurrentStateInfo(0);
  EXPECT_TRUE(info.IsName("Opening"));
  EXPECT_EQ(info.nameHash, Animator::StringToHash("Opening"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.6f);
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_FALSE(info.loop);
  // 0.6 of the 0.5 s clip is 0.3 s; the remaining 0.2 s are 12 steps.
  Step(11);
  Step();  // 0.3 s + 12 frames = the clip's end
  EXPECT_THAT(probe->notes,
              ElementsAre("enter:Opening:0@0", "OnOpened(,0,0)@12", "exit:Opening:0@12", "enter:Open:0@12"))
      << "the event at 0.25 s lies before the start and does not fire";
}

TEST_F(AnimatorTest, PlayKeepsACurrentStateUnlessATimeIsGiven) {
  Animator* a = Make("Controllers/Mover");
  Step(30);
  // Without a time, playing the current state changes nothing: the clock stays at 30/60 and no
  // notice is sent.
  a->Play("Idle");
  EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 0.5f);
  // A given time, even 0, restarts the state, with an exit and an enter notice in the same frame.
  a->Play("Idle", 0, 0.f);
  EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).normalizedTime, 0.f);
  EXPECT_THAT(probe->notes, ElementsAre("enter:Idle:0@1", "exit:Idle:0@30", "enter:Idle:0@30"));
  a->Play(1168775091);  // the hash of "Idle" never changes
  EXPECT_EQ(Animator::StringToHash("Idle"), 1168775091);
  // The call by hash named the state already playing and gave no time, so the three notes stay
  // three.
  EXPECT_EQ(probe->notes.size(), 3u);
}

TEST_F(AnimatorTest, LayerWeights) {
  Animator* a = Make("Controllers/Hands");
  ASSERT_EQ(a->LayerCount(), 3);
  EXPECT_EQ(a->GetLayerIndex("RightHand"), 2);
  EXPECT_EQ(a->GetLayerWeight(0), 1);
  EXPECT_EQ(a->GetLayerWeight(1), 0) << "layers other than the base start at 0 unless the content says";
  EXPECT_EQ(a->GetLayerWeight(2), 0.25f);
  a->SetLayerWeight(1, 0.7f);
  EXPECT_EQ(a->GetLayerWeight(1), 0.7f);
  a->SetLayerWeight(2, 5);
  // Weights are capped at 1, so 5 is stored as 1.
  EXPECT_EQ(a->GetLayerWeight(2), 1);
  a->SetLayerWeight(0, 0);
  EXPECT_EQ(a->GetLayerWeight(0), 1) << "the base layer always weighs 1";
  // No step has run yet; a layer reports its default state even so.
  EXPECT_EQ(State(a, 1), "Hold");

  // Back to 0, so that the left hand's event is held back while the right hand, at weight 1, sends
  // its own.
  a->SetLayerWeight(1, 0);
  Step(60);
  EXPECT_THAT(probe->notes, testing::Contains("OnGrip(right,0,0)@30"));
  EXPECT_THAT(probe->notes, testing::Not(testing::Contains(testing::StartsWith("OnGrip(left"))))
      << "a layer of weight 0 sends no events";
  a->SetLayerWeight(1, 0.5f);
  Step(60);
  // The left event arrives 30 steps after its layer gets a weight, in frame 90.
  EXPECT_THAT(probe->notes, testing::Contains("OnGrip(left,0,0)@90"));
}

TEST_F(AnimatorTest, MissingStatesParametersAndLayersAreLoggedOnce) {
  Animator* a = Make("Controllers/Mover");
  a->Play("Nope");
  a->Play("Nope");
  a->SetBool("missing", true);
  // The type is checked as well as the name: "sit" exists, but as a bool, so the float is refused
  // and logged.
  a->SetFloat("sit", 1);
  EXPECT_FALSE(a->GetBool("missing"));
  // An unknown layer gives an empty state info and a log line.
  EXPECT_EQ(a->GetCurrentStateInfo(9).name, "");
  a->SetLayerWeight(4, 1);
  Step();
  // None of the bad calls disturbs the machine, which enters its default state as usual.
  EXPECT_EQ(State(a), "Idle");
  EXPECT_EQ(world().GetLog().Count("no state 'Nope'"), 1);
  EXPECT_TRUE(LogHas("Animator on 'Rig': no parameter 'missing'"));
  EXPECT_TRUE(LogHas("parameter 'sit' is a bool, not a float"));
  EXPECT_TRUE(LogHas("no layer 9"));
  EXPECT_TRUE(LogHas("no layer 4"));
  EXPECT_FALSE(a->HasState("Nope"));
  EXPECT_TRUE(a->HasState("Jump", 0));
  EXPECT_TRUE(a->HasParameter("blink"));
}

TEST_F(AnimatorTest, AnAnimatorWithoutControllerIsQuiet) {
  Animator* a = Make("");
  a->Play("Idle");
  a->SetTrigger("x");
  Step(3);
  EXPECT_EQ(State(a), "");
  EXPECT_EQ(a->LayerCount(), 0);
  // One line covers the Play, the trigger and the three steps together.
  EXPECT_EQ(world().GetLog().Count("has no controller"), 1);
}

TEST_F(AnimatorTest, AnEventWithNoReceiverIsLoggedOnce) {
  // Built by hand because Make would add a probe, and the probe would take the event.
  engine::SceneObject* o = world().CreateObject("Bare");
  auto* a = o->AddComponent<Animator>();
  a->SetController(world().GetContent().FindAsset<engine::AnimatorController>("Controllers/Door"));
  a->Play("Open");
  // Open loops each second with its tick half a second in, so the event comes up more than once in
  // 150 steps but is logged once.
  Step(150);
  EXPECT_EQ(world().GetLog().Count("no component takes animation event 'OnTick'"), 1);
}

TEST_F(AnimatorTest, BrokenControllerEntriesAreLoggedAndSkipped) {
  auto* c = world().GetContent().FindAsset<engine::AnimatorController>("Controllers/Broken");
  ASSERT_NE(c, nullptr);
  for (const char* line : {"parameter 1 needs a \"name\" and a \"type\"", "parameter 'go' appears twice",
                           "state 'A': clip length must be a positive number", "state 'A' appears twice",
                           "state 'B': speed must be 0 or more", "event 'Late' at 9 s lies past the clip's end",
                           "event 1 needs a \"function\"", "no state 'Nowhere'", "no state 'Missing'",
                           "condition on unknown parameter 'unknown'", "condition mode 'greater' does not fit",
                           "has neither conditions nor an exit time", "layer 'Empty': has no states"})
    EXPECT_TRUE(LogHas(line)) << line;
  // What is left after the bad entries: the empty layer and the second 'A' are gone, and one
  // transition remains. B stays although its speed was refused.
  ASSERT_EQ(c->layers.size(), 1u);
  EXPECT_EQ(c->layers[0].states.size(), 2u);
  EXPECT_EQ(c->layers[0].transitions.size(), 1u);

  Animator* a = Make("Controllers/Broken");
  a->SetTrigger("go");
  Step();
  EXPECT_EQ(State(a), "B");
  EXPECT_FLOAT_EQ(a->GetCurrentStateInfo(0).length, 1);
}

TEST_F(AnimatorTest, DestroyingTheObjectFromAnEventIsSafe) {
  Animator* a = Make("Controllers/Door");
  // A Ref rather than a plain pointer, since it turns empty when the object is destroyed, which
  // the last check relies on.
  engine::Ref<engine::SceneObject> owner(&a->Owner());
  probe->onEvent = [this, owner](std::string_view name) {
    // This runs inside the animator's own event call, and the animator and the probe both belong
    // to the object being destroyed.
    if (name == "OnHalf") world().DestroyNow(owner.Get());
  };
  a->Play("Opening");
  // The event comes at step 15, so the other 25 steps run with the object gone.
  Step(40);
  EXPECT_FALSE(owner);
}

TEST_F(AnimatorTest, PlayFromAnEventWins) {
  Animator* a = Make("Controllers/Door");
  probe->onEvent = [a](std::string_view name) {
    if (name == "OnHalf") a->Play("Closed");
  };
  a->Play("Opening");
  // Left alone, Opening would reach its end event at step 30, well within these 40, so its absence
  // shows that the Play took hold.
  Step(40);
  EXPECT_EQ(State(a), "Closed");
  EXPECT_THAT(probe->notes, testing::Not(testing::Contains(testing::StartsWith("OnOpened"))));
}

TEST_F(AnimatorTest, DisablingForgetsStateUnlessAskedToKeepIt) {
  for (bool keep : {false, true}) {
    Animator* a = Make("Controllers/Door");
    a->keepStateOnDisable = keep;
    a->SetTrigger("open");
    Step();
    ASSERT_EQ(State(a), "Opening");
    a->Owner().SetActive(false);
    Step(5);
    a->Owner().SetActive(true);
    // Read before any further step: the return to the default state is already in place once the
    // object is active again.
    EXPECT_EQ(State(a), keep ? "Opening" : "Closed") << keep;
  }
}

TEST_F(AnimatorTest, TemplateCopiesCarryTheControllerAndRunApart) {
  auto* tpl = world().GetContent().FindAsset<engine::SceneObject>("Templates/DoorObject");
  ASSERT_NE(tpl, nullptr);
  engine::SceneObject* first = world().Instantiate(*tpl);
  engine::SceneObject* second = world().Instantiate(*tpl);
  auto* a = first->GetComponent<Animator>();
  auto* b = second->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  // The speed comes from the template, not from this test.
  EXPECT_EQ(a->speed, 2);
  EXPECT_NE(a->Controller(), nullptr);
  // Only the first copy is triggered. The second staying in Closed shows that parameters and
  // current state belong to each copy.
  a->SetTrigger("open");
  Step();
  EXPECT_EQ(State(a), "Opening");
  EXPECT_EQ(State(b), "Closed");
  Step(15);  // 0.5 s at speed 2
  EXPECT_EQ(State(a), "Open");
}

TEST_F(AnimatorTest, TimeScaleSlowsAnimators) {
  Animator* a = Make("Controllers/Mover");
  world().SetTimeScale(0.5);
  a->SetTrigger("jump");
  Step();
  // At half time scale a step is worth 1/120 s, so the 0.5 s jump takes 60 steps after its entry,
  // and 59 are one too few.
  Step(59);
  EXPECT_EQ(State(a), "Jump");
  Step();
  EXPECT_EQ(State(a), "Idle");
}

}  // namespace
