/*
 * Drives the hospital props through the calls a drag would make and checks what they do to the
 * patient, to their own parts and to the objects they hang on. A test builds a prop, fills in its
 * part references, hands it the hub through SetISystem, and then either calls the hover, pointer
 * and update methods directly or steps the world when the effect takes time. The two fixtures
 * supply the shared builders for parts, beds and syringes. Order matters throughout: a hover comes
 * before the update that reacts to it, and a press before the release that undoes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/town/IOSalinePack.h"
#include "game/bases/town/IOWrapper.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterMouth.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/town/IOCheckUPLight.h"
#include "game/objects/town/IODentalTool.h"
#include "game/objects/town/IOInjection.h"
#include "game/objects/town/IOSalineStand.h"
#include "game/objects/town/Rope.h"
#include "game/objects/town/XRayRotator.h"
#include "game/characters/CharacterFixture.h"

namespace character_test {
namespace {

using ID = Core::ID;
using _Brindlewood::Scripts::Cat_Character;
using Core::Entities::IEBed;
using Core::Entities::IObject;
using Core::Entities::IOCheckUPLight;
using Core::Entities::IODentalTool;
using Core::Entities::IOInjection;
using Core::Entities::IOSalinePack;
using Core::Entities::IOSalineStand;
using Core::Entities::Rope;
using Core::Entities::XRayRotator;

// Reads layer 0, and gives an empty string for a null animator, so a missing one shows up as a
// failed comparison rather than a crash.
std::string StateOf(engine::Animator* animator) { return animator ? animator->GetCurrentStateInfo(0).name : ""; }

class HospitalToolsTest : public CharacterTest {
 protected:
  // The offset is local to the owner, so a part made under a prop moves with it, while one made
  // under the hub's object stays put when the prop is dragged.
  engine::SceneObject* Part(engine::SceneObject& owner, const char* name, engine::Vec3 local = {}) {
    engine::SceneObject* part = world().CreateObject(name, &owner);
    part->transform().SetLocalPosition(local);
    return part;
  }
  IEBed* MakeBed(engine::Vec3 at) {
    auto* bed = Add<IEBed>("XRayBed", at, {3, 1});
    bed->SetISystem(hub);
    return bed;
  }
};

// The scanner over the X-ray bed shows, per occupant, the skeleton that fits; an empty bed keeps
// the plain screen, no sound and no coming to the front.
TEST_F(HospitalToolsTest, TheXRayShowsTheSkeletonOfWhoeverLiesOnTheBed) {
  // The adult and child columns are compared only in rows that scan, so their values in the
  // empty-bed row have no effect.
  struct Case {
    const char* occupant;  // "", "kid", "cat"
    bool scans;
    bool adult, child;
  };
  const Case cases[] = {{"", false, false, false}, {"kid", true, true, false}, {"cat", true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.occupant);
    IEBed* bed = MakeBed({-4, -2, -1});
    if (std::string(c.occupant) == "kid") ASSERT_TRUE(bed->OnHandleInteractee(SpawnKid({-4, -2, -2})));
    if (std::string(c.occupant) == "cat") ASSERT_TRUE(bed->OnHandleInteractee(Spawn<Cat_Character>("demo-cat", {-4, -2, -2})));
    auto* xray = Add<XRayRotator>("XRay", {-4, 1, -1});
    xray->Owner().AddComponent<engine::SpriteRenderer>();
    xray->xraybed = bed;
    xray->reference = Part(xray->Owner(), "Reference");
    // Movement and the screen hang under the hub, not the scanner, so dragging the head does not
    // carry them along. The two skeleton images sit under Movement and follow it.
    xray->movement = Part(hub->Owner(), "Movement", {-4, -2, -1.5f});
    xray->screen = Part(hub->Owner(), "Screen");
    xray->adultImage = Part(*xray->movement, "Adult");
    xray->childImage = Part(*xray->movement, "Child");
    xray->scanSound = {"ding", false, 1};
    xray->SetISystem(hub);
    EXPECT_EQ(xray->id, ID::SLEEPING_XRAY);
    EXPECT_TRUE(xray->onReleaseFilter.IsMatch(ID::CHARACTER));
    EXPECT_FALSE(xray->onReleaseFilter.IsMatch(ID::GROUND));

    // The view and the plain screen are opposites: with a kid on the bed hovering returns true,
    // Movement is active and the screen is not; with nobody there it is the other way round.
    EXPECT_EQ(xray->OnHoverEnter(bed), c.scans);
    EXPECT_EQ(xray->movement->ActiveSelf(), c.scans);
    EXPECT_EQ(xray->screen->ActiveSelf(), !c.scans);
    if (c.scans) {
      EXPECT_EQ(xray->adultImage->ActiveSelf(), c.adult);
      EXPECT_EQ(xray->childImage->ActiveSelf(), c.child);
    }
    // Pressing raises the sorting order to 15 only while there is something to scan. Releasing
    // must undo all of it in every row: order back to 0, sound silent, plain screen showing.
    xray->OnPointerDown(xray->Position().xy(), 0);
    EXPECT_EQ(xray->Owner().GetComponent<engine::SpriteRenderer>()->SortingOrder(), c.scans ? 15 : 0);
    xray->OnPointerUp(xray->Position().xy(), 0);
    EXPECT_EQ(xray->Owner().GetComponent<engine::SpriteRenderer>()->SortingOrder(), 0);
    EXPECT_FALSE(xray->audioS->IsPlaying());
    EXPECT_TRUE(xray->screen->ActiveSelf());
    // The empty bed has no character, hence the null check; the casts give the list one common
    // element type. The bed is destroyed last because its occupant is looked up through it.
    for (IObject* thing : {static_cast<IObject*>(bed->GetCharacter()), static_cast<IObject*>(xray)})
      if (thing) world().Destroy(&thing->Owner());
    world().Destroy(&bed->Owner());
    Step();
  }
}

// Dragged, the head stays in its range and the skeleton view mirrors it about the reference line.
TEST_F(HospitalToolsTest, TheXRayHeadStaysInItsRangeAndTheViewMirrorsIt) {
  auto* xray = Add<XRayRotator>("XRay", {0, 1, -1});
  xray->area = Part(hub->Owner(), "Range", {0, 1, 0})->AddComponent<engine::BoxCollider2D>();
  // Centred on (0, 1) with size 4 by 2, the range runs from -2 to 2 in x and from 0 to 2 in y, so
  // the request for (6, 5) below is cut to (2, 2).
  xray->area->SetSize({4, 2});
  xray->reference = Part(hub->Owner(), "Reference", {1, 0, 0});
  xray->movement = Part(hub->Owner(), "Movement", {0, -2, -1.5f});
  xray->SetISystem(hub);
  xray->OnPointerDown({0, 1}, 0);
  const engine::Vec3 applied = xray->OnPositionUpdate({6, 5, 3});
  EXPECT_NEAR(applied.x, 2, 1e-3);
  EXPECT_NEAR(applied.y, 2, 1e-3);
  EXPECT_NEAR(applied.z, xray->Position().z, 1e-3) << "the head keeps its depth";
  // The returned position is written to the transform by hand, and a second update then places the
  // view from a head standing at x = 2. That is 1 right of the reference at x = 1, so the view
  // lands 1 left of it, at 0.
  xray->transform().SetPosition(applied);
  xray->OnPositionUpdate(applied);
  EXPECT_NEAR(xray->movement->transform().Position().x, 1 - (2 - 1), 1e-3) << "mirrored about x = 1";
  xray->OnPointerUp({6, 5}, 0);
}

class SyringeTest : public HospitalToolsTest {
 protected:
  // The full and empty marks sit 0.5 above and below the syringe's centre and the liquid starts at
  // the full mark, so a fresh syringe has a level of 1.
  IOInjection* MakeSyringe() {
    auto* syringe = Add<IOInjection>("Syringe", {4, 0, -1});
    syringe->starts = Part(syringe->Owner(), "Full", {0, 0.5f, 0});
    syringe->ends = Part(syringe->Owner(), "Empty", {0, -0.5f, 0});
    syringe->liquid = Part(syringe->Owner(), "Liquid", {0, 0.5f, 0});
    syringe->SetISystem(hub);
    return syringe;
  }
  // Measured as the liquid's height over the empty mark: 1 when full, falling towards 0. All three
  // parts share one parent, so moving the syringe leaves the difference unchanged.
  float Level(IOInjection& s) { return s.liquid->transform().Position().y - s.ends->transform().Position().y; }
};

TEST_F(SyringeTest, APatientIsOneThatCanBeInjected) {
  IOInjection* syringe = MakeSyringe();
  EXPECT_EQ(syringe->id, ID::INJECTION);
  EXPECT_TRUE(syringe->onReleaseFilter.IsMatch(ID::CHARACTER_HAND)) << "the ordinary prop's places";
  CharacterBehaviour* kid = SpawnKid();
  EXPECT_TRUE(syringe->OnHoverEnter(kid));
  EXPECT_TRUE(syringe->isHovering);
  // The state name has to match the animator's spelling exactly, odd as it looks.
  EXPECT_EQ(StateOf(kid->animator.Get()), "sleeping_standing postion");
  Cat_Character* cat = Spawn<Cat_Character>("demo-cat", {6, -3.5f, -2});
  EXPECT_TRUE(syringe->OnHoverEnter(cat));
  EXPECT_EQ(StateOf(cat->animator.Get()), "cat_4leg_Cry");
  EXPECT_FALSE(syringe->OnHover(cat)) << "only a character keeps the hover";
  // A hand is refused as a patient, and the refusal also clears the hovering flag that the earlier
  // accepted hovers had set.
  EXPECT_FALSE(syringe->OnHoverEnter(Hand(*kid, true)));
  EXPECT_FALSE(syringe->isHovering);
}

// Held over a patient the liquid runs down to the empty mark; taken away mid-way it stops where
// it is; an empty syringe never injects again.
TEST_F(SyringeTest, HeldOverAPatientItEmptiesAndStaysEmpty) {
  IOInjection* syringe = MakeSyringe();
  CharacterBehaviour* kid = SpawnKid();
  // Held still over the patient: owned by a pointer, following none.
  syringe->draggingPointerId = 0;
  syringe->SetIsStatic(true);
  syringe->OnHoverEnter(kid);
  Step(10);
  EXPECT_TRUE(LogHas("Start"));
  // Taken mid-run, this level is the baseline: after the hover ends, five more steps must leave it
  // unchanged.
  const float part = Level(*syringe);
  EXPECT_LT(part, 1);
  syringe->OnHoverExit(kid);
  Step(5);
  EXPECT_TRUE(LogHas("Stop"));
  EXPECT_NEAR(Level(*syringe), part, 1e-3) << "no injection away from the patient";
  syringe->OnHoverEnter(kid);
  StepSeconds(8);
  EXPECT_TRUE(syringe->isEmpty);
  EXPECT_LT(Level(*syringe), 0.1f);
  // The earlier injections already logged "Start", so without clearing the log the check that an
  // empty syringe does not start again would find the old entry.
  world().GetLog().Clear();
  syringe->OnHoverExit(kid);
  Step(2);
  syringe->OnHoverEnter(kid);
  Step(5);
  EXPECT_FALSE(LogHas("Start"));
  syringe->SetIsStatic(false);
  syringe->OnPointerUp({4, 0}, 0);
  EXPECT_FALSE(syringe->isHovering);
}

// A wired tool takes only mouths and goes back to its holder when let go; at a mouth the patient
// flinches and the tool buzzes, and away from it the patient is at rest again.
TEST_F(HospitalToolsTest, TheDentalToolMakesThePatientFlinchAndAWiredOneGoesBack) {
  auto* holder = Add<IOWrapper>("ToolHolder", {6, 0, -1});
  holder->SetISystem(hub);
  auto* tool = Add<IODentalTool>("DentalTool", {6.5f, 0.2f, -1}, {0.4f, 0.4f});
  // The scene parent and toolParent are set separately: the first is where the tool hangs now, the
  // second names the holder it belongs to.
  tool->Owner().SetParent(&holder->Owner());
  tool->isWired = true;
  tool->toolParent = holder;
  tool->SetISystem(hub);
  EXPECT_EQ(tool->id, ID::DENTALTOOL);
  EXPECT_TRUE(tool->onReleaseFilter.IsMatch(ID::CHARACTER_MOUTH));
  EXPECT_FALSE(tool->onReleaseFilter.IsMatch(ID::GROUND));
  // Kept as a local position, so the check after the return compares the tool's place within its
  // holder.
  const engine::Vec3 home = tool->LocalPosition();

  CharacterBehaviour* kid = SpawnKid();
  StepSeconds(1);
  EXPECT_FALSE(tool->OnHoverEnter(kid)) << "the character itself is no mouth";
  ASSERT_TRUE(tool->OnHoverEnter(Mouth(*kid)));
  // The hover was given the mouth, yet the tool stores the character it belongs to, whose animator
  // then plays the reaction.
  EXPECT_EQ(tool->instance.Get(), kid);
  // Called by hand so that the reaction to the hover, and later to its end, is checked without
  // advancing the rest of the world.
  tool->IUpdate();
  EXPECT_EQ(StateOf(kid->animator.Get()), "shock_pose");
  EXPECT_TRUE(tool->isFilling);
  tool->OnHoverExit(Mouth(*kid));
  tool->IUpdate();
  EXPECT_EQ(StateOf(kid->animator.Get()), "Idle");
  EXPECT_FALSE(tool->isFilling);

  tool->OnPointerDown(tool->Position().xy(), 0);
  tool->OnPointerDrag({0, 2}, 0);
  Step(20);
  tool->OnPointerUp({0, 2}, 0);
  // The way back takes time, so the parent and the local position are checked only after two
  // seconds.
  StepSeconds(2);
  EXPECT_EQ(tool->Owner().Parent(), &holder->Owner());
  EXPECT_NEAR(tool->LocalPosition().x, home.x, 1e-3);
  EXPECT_NEAR(tool->LocalPosition().y, home.y, 1e-3);
}

TEST_F(HospitalToolsTest, TheCheckUpLightStaysInsideItsFrame) {
  auto* light = Add<IOCheckUPLight>("Light", {0, 1, -1}, {0.5f, 0.5f});
  light->restictCollid = Part(hub->Owner(), "Frame", {0, 1, 0})->AddComponent<engine::BoxCollider2D>();
  light->restictCollid->SetSize({4, 2});
  light->SetISystem(hub);
  EXPECT_EQ(light->id, ID::CHECKUPLIGHT);
  EXPECT_TRUE(light->onReleaseFilter.IsEmpty());
  struct Case {
    engine::Vec3 asked, applied;
  };
  // The frame spans -2 to 2 in x and 0 to 2 in y. Thus (5, 5) is cut to (2, 2), (-9, -9) to (-2,
  // 0), and (1, 1.5) is inside and stays. Depth becomes -5 whatever was asked, unlike the X-ray
  // head, which keeps its own.
  const Case cases[] = {{{5, 5, 0}, {2, 2, -5}}, {{-9, -9, 3}, {-2, 0, -5}}, {{1, 1.5f, 0}, {1, 1.5f, -5}}};
  for (const Case& c : cases) {
    const engine::Vec3 got = light->OnPositionUpdate(c.asked);
    EXPECT_NEAR(got.x, c.applied.x, 1e-4);
    EXPECT_NEAR(got.y, c.applied.y, 1e-4);
    EXPECT_NEAR(got.z, c.applied.z, 1e-4);
  }
}

// A second bag hung on the stand drops the first to the floor in front of the stand; the stand
// drops nothing else there: not another stand, its band or what lies below its foot.
TEST_F(HospitalToolsTest, TheStandHangsOneBagAndDropsWhatIsInItsWay) {
  auto* stand = Add<IOSalineStand>("Stand", {0, -1, -1}, {1, 4});
  stand->salinePoint = {0, 1.5f, -0.1f};
  stand->SetISystem(hub);
  auto* first = Add<IOSalinePack>("BagA", {3, 0, -1}, {0.6f, 0.8f});
  first->SetISystem(hub);
  auto* second = Add<IOSalinePack>("BagB", {3, 1, -1}, {0.6f, 0.8f});
  second->SetISystem(hub);
  ASSERT_TRUE(stand->OnHandleInteractee(first));
  StepSeconds(1);
  ASSERT_TRUE(stand->OnHandleInteractee(second));
  StepSeconds(2);
  EXPECT_EQ(stand->saline.Get(), second);
  EXPECT_EQ(first->parent.Get(), nullptr);
  // The dropped bag's lower edge ends 0.1 below the stand's foot.
  EXPECT_NEAR(first->Bottom(), stand->Bottom() - 0.1f, 0.02f);

  struct Case {
    const char* what;
    int id;
    float bottomAboveFoot;
    bool moved;
  };
  const Case cases[] = {{"a prop below the foot", ID::SIMPLE, -0.5f, false},
                        {"another stand", ID::SALINESTAND, 1, false}, {"the band", ID::SALINEBAND, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* thing = Add<Core::Entities::IOSimple>("Thing", {0.5f, 0, -1}, {0.4f, 0.4f});
    thing->SetISystem(hub);
    // A plain prop is given the id under test, so the rows differ only in id and height. The stand
    // and band rows sit 1 above the foot, which leaves their id, not their height, as the reason
    // they are spared.
    thing->id = c.id;
    thing->SetPosition(thing->PositionAfterSettingBottom(stand->Bottom() + c.bottomAboveFoot));
    EXPECT_EQ(stand->DropInFront(thing), c.moved);
    world().Destroy(&thing->Owner());
  }
  EXPECT_FALSE(stand->DropInFront(nullptr));
  EXPECT_FALSE(stand->OnObstructInteractee(second)) << "nothing else is moved aside";
}

// Ends that move keep the rope hanging between them, neighbours one segment apart, sagging.
TEST_F(HospitalToolsTest, ARopeKeepsItsSegmentsAndSags) {
  engine::SceneObject* holder = Part(hub->Owner(), "RopeHolder");
  auto* rope = holder->AddComponent<Rope>();
  rope->startpoint = Part(hub->Owner(), "Start", {-2, 2, 0});
  rope->endpoint = Part(hub->Owner(), "End", {2, 2, 0});
  // Despite its name this is the number of segments, as the size check shows; the distance between
  // neighbours is ropeSegLen.
  rope->segmentLength = 20;
  Step();
  ASSERT_EQ(rope->ropeSegments.size(), 20u);
  // Two seconds at 60 steps per second, with the start sliding from x = -2 to -0.81. The ends draw
  // closer together, which leaves more slack to sag.
  for (int i = 0; i < 120; ++i) {
    rope->startpoint->transform().SetPosition({-2 + 0.01f * static_cast<float>(i), 2, 0});
    rope->Simulate(1.0f / 60);
  }
  float longest = 0, lowest = 2;
  // Comparing i + 1 with the size keeps the neighbour lookup in bounds. The lowest point starts
  // from 2, the height of both ends.
  for (size_t i = 0; i + 1 < rope->ropeSegments.size(); ++i) {
    longest = std::max(longest, (rope->ropeSegments[i].posNow - rope->ropeSegments[i + 1].posNow).Length());
    lowest = std::min(lowest, rope->ropeSegments[i].posNow.y);
  }
  // Neighbours may stretch up to 5% beyond the nominal spacing, since the simulated distances are
  // not exact.
  EXPECT_LT(longest, rope->ropeSegLen * 1.05f);
  EXPECT_LT(lowest, 1) << "the rope sags between its ends";
  EXPECT_NEAR(rope->ropeSegments.front().posNow.x, rope->startpoint->transform().Position().x, 1e-4);
  EXPECT_NEAR(rope->ropeSegments.back().posNow.x, 2, 1e-2);
}

}  // namespace
}  // namespace character_test
