/*
 * Follows liquid from its sources into glasses and out again: jugs, juicers, taps and pots give a
 * colour, glasses take it on, rise to a level between 0 and 1 and are emptied by drinking. Much of
 * this runs in delayed routines, so a test starts an action, steps the simulated hub for a set
 * time and checks just before and just after the moment a change is due. MakeGlass puts each glass
 * at the same spot, so a test that needs them apart has to move them.
 */
#include "game/objects/common/IOGlass.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/Timeline.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/ILiquidFiller.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/IORotatingFiller.h"
#include "game/core/entities/ID.h"
#include "game/bases/locations/IOEatableItem.h"
#include "game/objects/common/IEJuicer.h"
#include "game/bases/common/IEMugHolder.h"
#include "game/objects/common/IOColdron.h"
#include "game/objects/common/IOWaterTap.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IOGlass;
using Fablewick::DidivurAvuvo::IORotatingFiller;

// The smallest possible liquid source: one colour that never changes and the entity it claims to
// belong to. It does not own that entity, which must outlive it.
class FixedSource : public Core::Entities::ILiquidFiller {
 public:
  explicit FixedSource(Core::Entities::IEntity* entity, engine::Color color) : entity_(entity), color_(color) {}
  Core::Entities::IEntity* GetEntity() override { return entity_; }
  engine::Color GetLiquidColor() override { return color_; }

 private:
  Core::Entities::IEntity* entity_;
  engine::Color color_;
};

class LiquidTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
  }
  // The filler and mask children are made before the glass is bound, and the mask is handed over
  // first as well, so binding finds the glass whole. Without a parent the glass hangs directly
  // under the hub.
  IOGlass* MakeGlass(const char* name = "Glass", engine::SceneObject* parent = nullptr) {
    engine::SceneObject* owner = world().CreateObject(name, parent ? parent : &hub->Owner());
    owner->transform().SetPosition({-2, 0, -1});
    owner->AddComponent<engine::BoxCollider2D>();
    world().CreateObject("filler", owner)->AddComponent<engine::SpriteRenderer>();
    engine::SceneObject* mask = world().CreateObject("mask", owner);
    auto* glass = owner->AddComponent<IOGlass>();
    glass->fillerMask = mask;
    glass->SetISystem(hub);
    return glass;
  }
  // Rounds to the nearest of 60 steps a second: 0.45 s gives 27 steps even if the float product
  // falls slightly short of 27.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(LiquidTest, AGlassFillsWithTheSourcesColourUpToFullAndSinksWhileDrunk) {
  IOGlass* glass = MakeGlass();
  EXPECT_EQ(glass->id, Core::ID::GLASS);
  EXPECT_EQ(glass->LiquidColor(), engine::Color::Clear());
  // Taken while the glass is empty, since the later check measures how far the mask has risen from
  // here.
  const float emptyMask = glass->fillerMask->transform().LocalPosition().y;
  FixedSource orange(glass, {1, 0.5f, 0, 1});
  glass->FillLiquid(&orange, 0.2f);
  FixedSource blue(glass, engine::Color::Blue());
  // With no delay of its own, this fill would turn the glass blue at once if it could replace the
  // pending one.
  glass->FillLiquid(&blue, 0);
  // Only 6 of the 12 steps that make up the 0.2 s wait; the next call brings the total to 18.
  Seconds(0.1f);
  EXPECT_EQ(glass->LiquidColor(), engine::Color::Clear()) << "the colour comes after the wait";
  Seconds(0.2f);
  EXPECT_EQ(glass->LiquidColor(), engine::Color(1, 0.5f, 0, 1)) << "a second fill while one is pending is ignored";

  glass->StartRoutine(glass->FillIt());
  Seconds(3);
  EXPECT_FLOAT_EQ(glass->Level(), 1);
  EXPECT_NEAR(glass->fillerMask->transform().LocalPosition().y - emptyMask, 1, 1e-4) << "the mask rose by the liquid";
  int steps = 0;
  // The cap of 1000 makes a glass that never empties fail the count below instead of looping
  // forever.
  while (glass->Level() > 0 && steps < 1000) {
    glass->DrinkIt();
    ++steps;
  }
  // One step of slack allows for rounding that builds up as 0.008 is taken off again and again.
  EXPECT_NEAR(steps, 125, 1) << "1 / 0.008 steps, the last one empties it";
  EXPECT_EQ(glass->LiquidColor(), engine::Color::Clear());
}

TEST_F(LiquidTest, AnEmptiedGlassWithAutoFillRefillsFiveSecondsLater) {
  IOGlass* glass = MakeGlass();
  glass->autoFill = true;
  glass->liquidColorForAutoFill = engine::Color::Red();
  // The glass is empty already, and a sip from an empty glass is enough to start the wait for the
  // refill.
  glass->DrinkIt();
  Seconds(4.9f);
  EXPECT_EQ(glass->Level(), 0);
  // That makes 6.9 s in all, so the glass has had about 1.9 s to fill past half.
  Seconds(2);
  EXPECT_EQ(glass->LiquidColor(), engine::Color::Red());
  EXPECT_GT(glass->Level(), 0.5f);
}

TEST_F(LiquidTest, TheLevelAndColourAreSavedAndBadValuesAreClampedOrDropped) {
  IOGlass* glass = MakeGlass();
  glass->templateGuid = "glass-guid";
  glass->SetLevel(0.5f);
  glass->SetLiquidColor({1, 0.5f, 0, 1});
  const nlohmann::ordered_json record = glass->ToJSON(nullptr);
  EXPECT_EQ(record["fill"], 0.5);
  // The green of 0.5 is 127.5 out of 255 and is written as 80, which is 128. It reads back as
  // about 0.502, hence the tolerance when the second glass is checked.
  EXPECT_EQ(record["color"], "FF8000FF");
  IOGlass* again = MakeGlass("Again");
  // Goes through text, as a saved game would, so the values must survive being written and parsed.
  again->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  EXPECT_FLOAT_EQ(again->Level(), 0.5f);
  EXPECT_NEAR(again->LiquidColor().g, 0.5f, 0.01f);

  struct Case {
    const char* record;
    float level;
    bool colourKept;
  };
  for (const Case& c : {Case{R"({"fill": 3})", 1, true}, Case{R"({"fill": -2})", 0, true},
                        Case{R"({"fill": "lots"})", 0, true}, Case{R"({"color": "not a colour"})", 0, true},
                        Case{R"({"color": 12})", 0, true}}) {
    SCOPED_TRACE(c.record);
    // Back to 0 before each record, so a fill that is dropped shows as 0 and not as the level of
    // the case before. The colour is left alone: it still comes from the first load, and no case
    // may change it.
    again->SetLevel(0);
    again->FromJSON(nlohmann::json::parse(c.record));
    EXPECT_FLOAT_EQ(again->Level(), c.level);
    EXPECT_NEAR(again->LiquidColor().g, 0.5f, 0.01f);
  }
  EXPECT_TRUE(LogHas("Again: saved fill 3 is outside 0..1; clamped"));
  EXPECT_TRUE(LogHas("does not read"));
}

// A timed drink runs 1.5 s while the glass's box overlaps the mouth's: held that long the glass is
// drunk empty; taken away earlier, or timed with nothing in it, it stays as it was.
TEST_F(LiquidTest, ATimedDrinkEmptiesTheGlassOnlyWhenHeldAtTheMouthForItsWholeTime) {
  struct Case {
    const char* name;
    float awayAfter;  // seconds until the glass leaves the mouth; < 0: it stays
    bool drunk;
  };
  for (const Case& c : {Case{"held", -1, true}, Case{"taken away at 1 s", 1, false},
                        Case{"taken away at once", 0, false}}) {
    SCOPED_TRACE(c.name);
    IOGlass* glass = MakeGlass(c.name);
    // The mouth stands exactly where MakeGlass puts the glass, so their boxes overlap from the
    // start. Names differ by case because the glasses and mouths of earlier cases stay in the hub.
    auto* mouth = AddProbe(std::string("Mouth ") + c.name, {-2, 0, -1});
    mouth->SetISystem(hub);
    glass->SetLiquidColor(engine::Color::Red());
    glass->SetLevel(0.6f);
    // Cleared first, so that finding it set further down proves that starting the drink set it.
    glass->oneTimeCall = false;
    if (c.awayAfter == 0) glass->SetPosition({6, 0, -1});
    // The routine runs up to its first wait inside this call, which is why its effects can be
    // checked without a step in between.
    glass->StartRoutine(glass->OnDrink(engine::Ref<Core::Entities::IEntity>(mouth)));
    // A glass that is away from the start may have given up already, so either state is accepted
    // for that case.
    EXPECT_TRUE(glass->drinking || c.awayAfter == 0);
    EXPECT_EQ(glass->liquidcolor, engine::Color::Red());
    EXPECT_TRUE(glass->oneTimeCall) << "a glass with liquid owes its drink sound";
    if (c.awayAfter > 0) {
      Seconds(c.awayAfter);
      EXPECT_TRUE(glass->drinking);
      glass->SetPosition({6, 0, -1});
    }
    // Longer than the 1.5 s of a whole drink, so a drink that was not broken off is over by now.
    Seconds(2);
    EXPECT_FALSE(glass->drinking);
    EXPECT_EQ(glass->LiquidColor(), c.drunk ? engine::Color::Clear() : engine::Color::Red());
    EXPECT_FLOAT_EQ(glass->Level(), c.drunk ? 0 : 0.6f);
    EXPECT_EQ(glass->oneTimeCall, !c.drunk) << "the sound plays once, when drunk";
  }
}

TEST_F(LiquidTest, MovedDownwardsTheGlassSinksTwoUnitsAndIsLetGoThere) {
  auto* seat = AddEntity<Core::Entities::IOChair>("Seat", {-2, 0, -1});
  seat->SetISystem(hub);
  IOGlass* glass = MakeGlass();
  // Two units above the seat, so that sinking by two brings the glass right down to it.
  glass->SetPosition({-2, 2, -1});
  Step();
  EXPECT_EQ(glass->Parent(), nullptr);
  EXPECT_TRUE(glass->OnMessage("MoveDownwards", {}));
  Seconds(0.45f);
  EXPECT_NEAR(glass->Position().y, 0, 0.05f) << "2 units down";
  EXPECT_EQ(glass->Parent(), nullptr) << "not let go before half a second";
  // Now 0.65 s after the message, past the half second at which the glass is let go.
  Seconds(0.2f);
  EXPECT_EQ(glass->Parent(), seat) << "let go, it is taken by the seat under it";
}

TEST_F(LiquidTest, APourerTiltsFillsOnceWhenFullyTiltedAndRightsItselfOverTheSameGlass) {
  engine::SceneObject* owner = world().CreateObject("Jug", &hub->Owner());
  owner->AddComponent<engine::BoxCollider2D>();
  auto* picture = world().CreateObject("Picture", owner)->AddComponent<engine::SpriteRenderer>();
  auto* jug = owner->AddComponent<IORotatingFiller>();
  // The tilt is applied to this picture and not to the jug's own object, so the checks below read
  // the picture's rotation.
  jug->renderer = picture;
  jug->rotation = 30;
  jug->liquidColor = {0.2f, 0.8f, 0.2f, 0};
  jug->SetISystem(hub);
  EXPECT_EQ(jug->GetLiquidColor().a, 1) << "an alpha of 0 is made opaque";
  IOGlass* glass = MakeGlass();
  IOGlass* other = MakeGlass("Other");

  int updates = 0;
  // Each call to Fill is one step of the tilt, as if the jug were held over the glass for one
  // frame. The target is set only at the full 30 degrees, after 30 / 1.5 = 20 calls, and the cap
  // of 100 ends the loop if that never happens.
  while (!jug->toFill && updates < 100) {
    jug->Fill(glass);
    ++updates;
  }
  EXPECT_NEAR(updates, 20, 1) << "30 degrees at 1.5 a step";
  // The colour reaches the glass a step after the jug is fully tilted.
  Step();
  EXPECT_EQ(glass->LiquidColor(), jug->GetLiquidColor());
  // The same glass again: it has had its fill, so the jug turns back instead of pouring a second
  // time.
  jug->Fill(glass);
  EXPECT_LT(engine::Quat::Angle(picture->transform().Rotation(), engine::Quat::Identity()), 30) << "it rights itself";
  // Bounded at 40 calls, twice what a full tilt takes.
  for (int i = 0; i < 40 && jug->toFill.Get() != other; ++i) jug->Fill(other);
  EXPECT_EQ(jug->toFill.Get(), other) << "straight onto another glass it fills that one";
  // With no glass under it the jug forgets its target; the reset below then puts the picture
  // upright in one go.
  jug->Fill(nullptr);
  EXPECT_EQ(jug->toFill.Get(), nullptr);
  jug->ResetFiller();
  EXPECT_EQ(picture->transform().Rotation(), engine::Quat::Identity());
}

TEST_F(LiquidTest, AJuicerMakesTheJuiceOfItsLastColourIntoTheGlassInItsHolder) {
  engine::SceneObject* owner = world().CreateObject("Juicer", &hub->Owner());
  owner->transform().SetPosition({3, 0, -1});
  owner->AddComponent<engine::BoxCollider2D>();
  engine::SceneObject* holderObject = world().CreateObject("Holder", owner);
  holderObject->AddComponent<engine::BoxCollider2D>();
  auto* holder = holderObject->AddComponent<Core::Entities::IEMugHolder>();
  auto* juicer = owner->AddComponent<Core::Entities::IEJuicer>();
  juicer->liquidColor = engine::Color::Red();
  juicer->juiceDuration = 1;
  juicer->SetISystem(hub);
  holder->SetISystem(hub);
  EXPECT_TRUE(juicer->IsStatic());
  IOGlass* glass = MakeGlass();
  auto* cup = AddProbe("Cup", {0, 0, -1});
  cup->SetISystem(hub);
  EXPECT_FALSE(holder->OnHandleInteractee(cup)) << "only a glass stands in the holder";
  // The glass has to stand in the holder before the tap, as that is where the juicer looks for
  // something to fill.
  ASSERT_TRUE(holder->OnHandleInteractee(glass));
  EXPECT_FALSE(holder->OnHandleInteractee(MakeGlass("Second"))) << "one glass at a time";

  EXPECT_TRUE(juicer->OnTap({3, 0}, 0));
  // Halfway through the juiceDuration of 1 s, when the pressing is not yet over and nothing may
  // have been poured.
  Seconds(0.5f);
  EXPECT_FALSE(glass->TouchCollider()->Enabled()) << "nothing is touched while the juice is made";
  EXPECT_EQ(glass->Level(), 0);
  // Three seconds after the tap: one for making the juice, the rest for the glass to fill to the
  // top.
  Seconds(2.5f);
  EXPECT_TRUE(glass->TouchCollider()->Enabled());
  EXPECT_EQ(glass->LiquidColor(), engine::Color::Red());
  EXPECT_FLOAT_EQ(glass->Level(), 1);

  const nlohmann::ordered_json record = juicer->ToJSON(nlohmann::ordered_json::object());
  EXPECT_FALSE(record.contains("holder")) << "a juicer of the scene itself writes no record";
}

// Every tap, on or off, colours the glasses under the tap a second later; one beside it stays as it was.
TEST_F(LiquidTest, ATapTurnsTheWaterOnAndOffAndColoursTheGlassesUnderIt) {
  engine::SceneObject* owner = world().CreateObject("Tap", &hub->Owner());
  owner->transform().SetPosition({-2, 0, -0.5f});
  // Centred at x -2, where MakeGlass puts its glasses, so Under is covered at once while Beside is
  // moved to x 6, well clear of it.
  owner->AddComponent<engine::BoxCollider2D>()->SetSize({1, 3});
  engine::SceneObject* water = world().CreateObject("Water", owner);
  water->SetActive(false);
  auto* tap = owner->AddComponent<Core::Entities::IOWaterTap>();
  tap->watertap = water;
  tap->SetISystem(hub);
  IOGlass* under = MakeGlass("Under");
  IOGlass* beside = MakeGlass("Beside");
  beside->SetPosition({6, 0, -1});
  Step();
  EXPECT_EQ(tap->id, Core::ID::WATER_TAP);
  struct Case {
    engine::Color color;
    bool running;
  };
  // Both cases use the same tap in this order: the first tap starts the water and the second stops
  // it. The colours differ so that the second colouring can be told from what the first one left.
  for (const Case& c : {Case{{0, 0, 1, 1}, true}, Case{{0.2f, 0.8f, 0.2f, 1}, false}}) {
    SCOPED_TRACE(fmt::format("running {}", c.running));
    tap->liquidColor = c.color;
    EXPECT_TRUE(tap->OnTap({0, 0}, 0));
    EXPECT_EQ(tap->isTap, c.running);
    EXPECT_EQ(water->ActiveSelf(), c.running);
    Seconds(0.5f);
    EXPECT_NE(under->filler->color, c.color) << "not before a second";
    Seconds(0.6f);
    EXPECT_EQ(under->filler->color, c.color);
    EXPECT_NE(beside->filler->color, c.color);
  }
}

// A glass held over a pot takes the pot's colour and glow and fills faster the longer it is held;
// the pour sound plays once per pot.
TEST_F(LiquidTest, AGlassOverThePotFillsWithTheGlowingBrew) {
  engine::SceneObject* potObject = world().CreateObject("Pot", &hub->Owner());
  potObject->transform().SetPosition({4, -2, -1});
  potObject->AddComponent<engine::BoxCollider2D>();
  auto* pot = potObject->AddComponent<Core::Entities::IOColdron>();
  pot->liquidColor = engine::Color::Green();
  pot->liquidMat = engine::Material::Create(world(), "Sprites/Default");
  pot->SetISystem(hub);
  IOGlass* glass = MakeGlass();
  // Kept to show that the glass first remembers its own material and only later takes on the
  // pot's.
  engine::Material* before = glass->filler->SharedMaterial();
  EXPECT_EQ(glass->liquidMaterial.Get(), before);
  // The result is false although the call does start the pour, so it must not be read as nothing
  // having happened.
  EXPECT_FALSE(glass->OnHoverEnter(pot)) << "the pot never becomes the hover partner";
  EXPECT_TRUE(pot->isPouringSoundPlayed);
  // Further calls stand for the glass being held there, which is what speeds up the filling.
  for (int i = 0; i < 5; ++i) glass->OnHoverEnter(pot);
  Seconds(0.2f);
  EXPECT_EQ(glass->LiquidColor(), engine::Color::Green());
  EXPECT_TRUE(glass->weirdLiquid);
  // The glow is the pot's own material, shared and not copied, so a change to it would show in the
  // glass as well.
  EXPECT_EQ(glass->filler->SharedMaterial(), pot->liquidMat.Get());
  EXPECT_EQ(glass->glowMaterial.Get(), pot->liquidMat.Get());
  Seconds(1);
  EXPECT_FLOAT_EQ(glass->Level(), 1);
}

// A cooking pot: the smoke takes the food's colour, each brew sprite logs its start and new colour,
// and the boiling sound plays the template's clip, loop and volume on the pot's own source.
TEST_F(LiquidTest, ACookingPotSmokesInTheFoodsColourAndBoils) {
  engine::SceneObject* potObject = world().CreateObject("Pot", &hub->Owner());
  potObject->AddComponent<engine::BoxCollider2D>();
  engine::SceneObject* smokeObject = world().CreateObject("Smoke", potObject);
  auto* smoke = smokeObject->AddComponent<engine::ParticleSystem>();
  auto* boil = potObject->AddComponent<engine::AudioSource>();
  // Keeps the template's source silent by itself, as it only lends its settings to the source the
  // pot plays on.
  boil->playOnEnable = false;
  boil->loop = true;
  boil->volume = 0.4f;
  auto* pot = potObject->AddComponent<Core::Entities::IOColdron>();
  pot->iscookingpot = true;
  pot->smokeParticle = smoke;
  pot->BubbleBoilSound = boil;
  pot->liquidSprites.emplace_back(world().CreateObject("Brew", potObject)->AddComponent<engine::SpriteRenderer>());
  pot->SetISystem(hub);
  ASSERT_NE(pot->audioS.Get(), nullptr);
  // Two sources on one object: the pot must play on its own and leave the template alone.
  EXPECT_NE(pot->audioS.Get(), boil);

  engine::SceneObject* foodObject = world().CreateObject("Beet", &hub->Owner());
  foodObject->AddComponent<engine::BoxCollider2D>();
  auto* beet = foodObject->AddComponent<Fablewick::DidivurAvuvo::IOEatableItem>();
  beet->eatableColor = {0.6f, 0, 0.3f, 1};
  beet->SetISystem(hub);
  ASSERT_TRUE(pot->OnHandleInteractee(beet));
  // Checked without a step in between: the smoke changes as soon as the food is taken, unlike the
  // delayed colour of a glass.
  EXPECT_EQ(smoke->startColor, engine::Color(0.6f, 0, 0.3f, 1));
  EXPECT_TRUE(LogHas("Startcolor"));
  EXPECT_TRUE(LogHas("newcolor" + engine::ColorToHex({0.6f, 0, 0.3f, 1})));

  pot->PlayBoilSound();  // the template's source has no clip: logged, nothing plays
  EXPECT_TRUE(LogHas("the boiling sound"));
  EXPECT_FALSE(pot->audioS->IsPlaying());
}

// The juicer's director plays the pressing timeline; the glass fills once the timeline is over.
TEST_F(LiquidTest, TheJuicerPressesForItsTimelinesLength) {
  engine::SceneObject* owner = world().CreateObject("Juicer", &hub->Owner());
  owner->transform().SetPosition({3, 0, -1});
  owner->AddComponent<engine::BoxCollider2D>();
  engine::SceneObject* holderObject = world().CreateObject("Holder", owner);
  holderObject->AddComponent<engine::BoxCollider2D>();
  auto* holder = holderObject->AddComponent<Core::Entities::IEMugHolder>();
  auto* director = owner->AddComponent<engine::PlayableDirector>();
  // The test owns the timeline and the juicer gets a bare pointer to it, so it has to live until
  // the pressing is over.
  auto press = std::make_unique<engine::TimelineAsset>();
  press->duration = 3;
  // Nothing in this scene has an animator, so the cue can only log that it found none, and that
  // line shows the timeline really started.
  press->cues = {{0, "", "Press"}};
  auto* juicer = owner->AddComponent<Core::Entities::IEJuicer>();
  juicer->liquidColor = engine::Color::Red();
  juicer->juicerWithJuice = press.get();
  juicer->SetISystem(hub);
  holder->SetISystem(hub);
  EXPECT_EQ(juicer->director.Get(), director);
  IOGlass* glass = MakeGlass();
  ASSERT_TRUE(holder->OnHandleInteractee(glass));
  EXPECT_TRUE(juicer->OnTap({3, 0}, 0));
  EXPECT_TRUE(director->IsPlaying());
  EXPECT_TRUE(LogHas("timeline cue \"Press\" finds no animator"));
  // Two seconds into a timeline of three: the juicer is still busy and the glass still empty, so
  // the timeline's length decides when pouring starts.
  Seconds(2);
  EXPECT_EQ(glass->Level(), 0) << "still pressing after the fixed second of old";
  EXPECT_TRUE(juicer->Busy());
  // Now 4.5 s after the tap, which leaves 1.5 s beyond the timeline for the juicer to finish and
  // the glass to take its colour.
  Seconds(2.5f);
  EXPECT_FALSE(director->IsPlaying());
  EXPECT_FALSE(juicer->Busy());
  EXPECT_EQ(glass->LiquidColor(), engine::Color::Red());
}

}  // namespace
