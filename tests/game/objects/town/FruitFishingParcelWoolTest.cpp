/*
 * Plays through props that make new objects over time: a fruit tree, a muddy fruit basket, a
 * fishing rod, a parcel machine and a wool shearer. A shared fixture builds templates and trees,
 * and three fixtures derived from it set up the rod, the machine and the shearer. Templates sit
 * under an inactive holder outside the hub, so counts taken from the hub see the copies and not
 * the templates. The props work on timers, so the cases choose their waits to fall between two
 * events, and taking an object away is played by clearing its parent.
 */
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/IOInstantiate.h"
#include "game/characters/FourLeggedBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/ConvertParcel.h"
#include "game/objects/town/DeliveredParcel.h"
#include "game/objects/town/Fish_Pirate.h"
#include "game/objects/town/Fishing_Pirate.h"
#include "game/objects/town/IOFruits.h"
#include "game/objects/town/IOTreeTop.h"
#include "game/objects/town/IOWool.h"
#include "game/objects/town/MuddyFruitSpawner.h"
#include "game/objects/town/WoolShearer.h"
#include "TownFixture.h"

namespace {

using Core::Entities::IObject;
using Core::Entities::IOSimple;
using Core::Entities::FourLegged::AnimalCategory;
using Core::Entities::FourLegged::FourLeggedBehaviour;
using ID = Core::ID;

class FruitFishingParcelWoolTest : public town_test::TownTest<> {
 protected:
  // An inactive template of a prop, under the hub but bound to nothing.
  // A template of a prop, outside the hub under an inactive holder, as an asset template is.
  template <class T = IOSimple>
  T* Template(const char* name) {
    // The holder is made at the first call and shared by later ones. Its inactive state covers the
    // templates below it, although their own active flags stay on.
    if (!templates_) {
      templates_ = world().CreateObject("Templates");
      templates_->SetActive(false);
    }
    engine::SceneObject* object = world().CreateObject(name, templates_);
    object->AddComponent<engine::BoxCollider2D>();
    return object->AddComponent<T>();
  }
  // Needs no reset between tests, because GoogleTest builds a new fixture object for each one.
  engine::SceneObject* templates_ = nullptr;
  // Builds a tree with its spots side by side at x = -1, 0, 1 and so on. Spots, template and
  // counts are filled in before SetISystem, which starts the growing. Zero spots are allowed.
  IOTreeTop* Tree(int spots, int fruitCount) {
    auto* tree = AddEntity<IOTreeTop>("TreeTop", {0, 2, 0});
    for (int i = 0; i < spots; ++i) {
      engine::SceneObject* spot = world().CreateObject(fmt::format("Spot{}", i), &tree->Owner());
      spot->transform().SetPosition({static_cast<float>(i) - 1, 2, 0});
      tree->fruitPosition.emplace_back(spot);
    }
    tree->fruits = Template("Fruit");
    tree->fruitCount = fruitCount;
    tree->scalingLerpSpeed = 4;
    tree->SetISystem(hub);
    return tree;
  }
  FourLeggedBehaviour* Animal(const char* name) { return Bound<FourLeggedBehaviour>(name, {0, 0, 0}); }
  // The fruit on the tree, each on a spot of its own.
  static size_t FruitOnOwnSpots(IOTreeTop& tree) {
    // A set drops duplicates, so two fruit on one spot make it smaller than the tree's list. A
    // null entry or a fruit with another parent has the same effect. The entity parent is the
    // tree, while the transform parent is the spot.
    std::set<const engine::Transform*> spots;
    for (const auto& fruit : tree.child)
      if (fruit && fruit->Parent() == &tree) spots.insert(fruit->transform().Parent());
    EXPECT_EQ(spots.size(), tree.child.size()) << "two fruit share a spot";
    return spots.size();
  }
};

// Fruit grow only on free spots and one crop at a time: picks while the crop grows leave the rest
// to grow on the freed or free spots, picking the last fruit regrows all 3 s later.
TEST_F(FruitFishingParcelWoolTest, PicksMidCropLeaveOneCropOnFreeSpots) {
  struct Case {
    const char* name;
    float pickAt;  // seconds after the start
    int picks;
    float lookAt;  // seconds after the start
    size_t expected;
  };
  // Picking part of a grown crop starts nothing new, so one pick of three leaves 2. Picking the
  // last fruit at 4.5 s starts a new crop 3 s later, at about 7.5 s: a look at 6.5 s finds 0 and
  // one at 9 s finds 3. A pick at 3.1 or 3.4 s falls while the crop is still coming, and the tree
  // ends full.
  const Case cases[] = {
      {"a full tree", 0, 0, 5, 3},
      {"one picked of a full tree", 4.5f, 1, 8, 2},
      {"all picked of a full tree, before the new crop", 4.5f, 3, 6.5f, 0},
      {"all picked of a full tree, after the new crop", 4.5f, 3, 9, 3},
      {"the only fruit grown picked mid-crop", 3.1f, 1, 8, 3},
      {"two picked mid-crop", 3.4f, 2, 8, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IOTreeTop* tree = Tree(3, 3);
    EXPECT_EQ(tree->id, ID::TREE_TOP);
    Seconds(c.pickAt);
    // Clearing the parent takes the fruit out of `child` at once, so front() is a different fruit
    // in each round. The empty check matters because fewer fruit than `picks` may have grown by
    // then.
    for (int i = 0; i < c.picks && !tree->child.empty(); ++i) tree->child.front()->SetParent(nullptr);
    Seconds(c.lookAt - c.pickAt);
    EXPECT_EQ(FruitOnOwnSpots(*tree), c.expected);
    // The tree's own count must match the occupied spots, including after picks.
    EXPECT_EQ(tree->positionCount, static_cast<int>(c.expected));
    world().Destroy(&tree->Owner());
    Step();
  }
}

TEST_F(FruitFishingParcelWoolTest, ATreeGrowsNoMoreFruitThanSpotsAndNoneWithoutSpots) {
  // The crop of 5 is cut to the 2 spots there are, and the mismatch is logged.
  IOTreeTop* tree = Tree(2, 5);
  EXPECT_TRUE(LogHas("5 fruit per crop but 2 spots"));
  Seconds(5);
  EXPECT_EQ(FruitOnOwnSpots(*tree), 2u);
  for (const auto& fruit : tree->child) EXPECT_NEAR(fruit->LocalScale().x, 1, 1e-4f) << "grown to full size";
  // With no spots the tree must stay bare and log it, rather than look for a free spot that does
  // not exist.
  IOTreeTop* bare = Tree(0, 3);
  Seconds(4);
  EXPECT_TRUE(bare->child.empty());
  EXPECT_TRUE(LogHas("no fruit spots or no fruit"));
  EXPECT_EQ(tree->OnPointerDown({0, 2}, 0), nullptr) << "the tree is never grabbed";
}

TEST_F(FruitFishingParcelWoolTest, TheBasketsFruitComeOutMuddy) {
  auto* fruit = Template<IOFruits>("Apple");
  engine::Sprite* look = engine::Sprite::CreateSolid(world(), {1, 0, 0, 1}, 8, 8);
  // The renderer goes on the template, so the copy the basket makes has this sprite, and the mud's
  // mask can take its outline from it.
  fruit->Owner().AddComponent<engine::SpriteRenderer>()->SetSprite(look);
  auto* basket = AddEntity<Fablewick::DidivurAvuvo::IOInstantiate>("Basket", {0, 0, 0});
  basket->Items.emplace_back(fruit);
  basket->SetISystem(hub);
  auto* mud = Bound<MuddyFruitSpawner>("Mud", {0, 0, 0});
  mud->spawner = basket;
  mud->mudSprite = engine::Sprite::CreateSolid(world(), {0.4f, 0.3f, 0.1f, 1}, 8, 8);
  // Links the mud to the basket, so it runs after `spawner` and `mudSprite` are set and before the
  // first fruit is taken.
  mud->Init();
  // Pressing the basket returns the new item. The cast gives null for anything but a fruit, and
  // the assertion then stops the test before the pointer is used.
  auto* made = dynamic_cast<IOFruits*>(basket->OnPointerDown({0, 0}, 0));
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isMuddy);
  ASSERT_TRUE(made->mud.obj);
  EXPECT_EQ(made->mud.obj->Name(), "mud Object");
  EXPECT_EQ(made->mud.mask->GetSprite(), look) << "the mud shows within the fruit's outline";
  EXPECT_EQ(made->mud.mud->maskInteraction, engine::MaskInteraction::VisibleInsideMask);
  // The small depth offset keeps the mud out of the fruit's own plane.
  EXPECT_FLOAT_EQ(made->mud.obj->transform().LocalPosition().z, -0.05f);
  for (int place : {ID::BRICK_OVEN, ID::PATH_FOLLOWER, ID::ANIMAL_BodyPart, ID::CHARACTER_MOUTH})
    EXPECT_TRUE(made->onReleaseFilter.IsMatch(place)) << place;
}

class RodTest : public FruitFishingParcelWoolTest {
 protected:
  // The base set-up runs first because the rod needs its world and hub. The arrow and the animator
  // are assigned before SetISystem, which already turns the arrow to its starting angle.
  void SetUp() override {
    FruitFishingParcelWoolTest::SetUp();
    rod = AddEntity<Fishing_Pirate>("Rod", {0, 0, 0});
    rod->arrow = world().CreateObject("Arrow", &rod->Owner());
    rod->anim = AddAnimator(rod->Owner());
    rod->SetISystem(hub);
  }
  // Reads the angle from the turned x axis with atan2, so the result lies between -180 and 180
  // degrees and keeps its sign.
  float ArrowAngle() const {
    const engine::Vec3 x = rod->arrow->transform().LocalRotation() * engine::Vec3{1, 0, 0};
    return std::atan2(x.y, x.x) * 180 / 3.14159265f;
  }
  // Holds the rod for that many steps of the sweep, then lets go.
  void Hold(int steps) {
    // The first step comes right after the press and the others 0.3 s apart, hence steps - 1. The
    // extra 0.1 s puts the release between two steps, so that a frame more or less does not change
    // the count.
    rod->OnPointerDown({0, 0}, 0);
    Step(2);
    Seconds(0.3f * static_cast<float>(steps - 1) + 0.1f);
    rod->OnPointerUp({0, 0}, 0);
  }
  Fishing_Pirate* rod = nullptr;
};

// Let go one step before the end the rod resets; held to the end it catches; pressed again after
// a catch it sweeps from 0 in 10 steps; taking the fish makes it ready at 80.
TEST_F(RodTest, TheSweepCatchesOnlyWhenHeldToTheEnd) {
  EXPECT_NEAR(ArrowAngle(), 90, 1e-3f);
  // Sixteen steps of 10 take j from 80 to -80. Letting go there puts it back to 80.
  Hold(16);
  EXPECT_EQ(rod->j, 80) << "let go at -80, one step before the end";
  EXPECT_NEAR(ArrowAngle(), 90, 1e-3f);
  EXPECT_EQ(StateOf(*rod->anim), "idle");
  // Eighteen steps take j from 80 to -100. A release there is a catch, and j stays at 0 until the
  // fish is taken or the rod is pressed again.
  Hold(18);
  EXPECT_EQ(rod->j, 0);
  EXPECT_EQ(StateOf(*rod->anim), "anim1") << "the catch";
  rod->OnPointerDown({0, 0}, 0);
  Step(2);
  Seconds(0.3f * 9 + 0.1f);
  // Read before the release, since letting go sets j again.
  EXPECT_EQ(rod->j, -100) << "10 steps from 0";
  rod->OnPointerUp({0, 0}, 0);
  EXPECT_EQ(rod->j, 0);

  auto* fish = AddEntity<Fish_Pirate>("Fish", {2, 0, 0});
  fish->fishing_Game = rod;
  fish->Items.emplace_back(Template("Pearl"));
  fish->SetISystem(hub);
  EXPECT_TRUE(fish->IsStatic());
  // The fish itself is static, so the press hands back a new item made from its list. The same
  // press resets the rod it is linked to.
  IObject* caught = fish->OnPointerDown({2, 0}, 1);
  ASSERT_NE(caught, nullptr) << "a caught item follows the finger";
  EXPECT_EQ(rod->j, 80);
  EXPECT_EQ(StateOf(*rod->anim), "idle");
}

class ParcelTest : public FruitFishingParcelWoolTest {
 protected:
  // Connects the machine to the spot where the character waits, the place where the gift comes out
  // and one gift template. All of this precedes SetISystem, while the spot is already bound.
  void SetUp() override {
    FruitFishingParcelWoolTest::SetUp();
    machine = AddEntity<ConvertParcel>("ParcelMachine", {0, 0, 0});
    machine->Owner().AddComponent<engine::Animator>();
    spot = Bound<DeliveredParcel>("Spot", {3, 0, 0});
    machine->giftpos = spot;
    engine::SceneObject* out = world().CreateObject("GiftOut", &hub->Owner());
    out->transform().SetPosition({3, -1, 0});
    machine->spwnpos = out;
    machine->giftbox.emplace_back(Template("Present"));
    machine->SetISystem(hub);
  }
  ConvertParcel* machine = nullptr;
  DeliveredParcel* spot = nullptr;
};

TEST_F(ParcelTest, AnOpenMachineTurnsACharacterIntoAGiftAndOpensWhenTheGiftIsTaken) {
  EXPECT_EQ(machine->id, ID::CHARACTER_SCAN_MACHINE);
  FourLeggedBehaviour* dog = Animal("Dog");
  EXPECT_FALSE(machine->OnHandleInteractee(dog)) << "closed";
  // The tap opens the machine although it returns false, so the result says nothing about success;
  // `state` is 1 when open and 0 when closed.
  EXPECT_FALSE(machine->OnTap({0, 0}, 0));
  EXPECT_EQ(machine->state, 1);
  auto* toy = Bound<IOSimple>("Toy", {0, 0, 0});
  EXPECT_FALSE(machine->OnHandleInteractee(toy)) << "only palette characters";
  // Taking the dog closes the machine and puts the dog under the spot in the same call. The gift
  // and the bell follow later, within the 3 s waited below.
  ASSERT_TRUE(machine->OnHandleInteractee(dog));
  EXPECT_EQ(machine->state, 0);
  EXPECT_EQ(dog->Parent(), spot);
  Seconds(3);
  EXPECT_TRUE(LogHas("Bell baji"));
  ASSERT_TRUE(spot->gift);
  IObject* gift = machine->instantiategift.Get();
  EXPECT_EQ(gift->Parent(), machine);
  EXPECT_NEAR(gift->Position().y, -1, 1e-3f) << "moved to the gift's spot";
  // The gift is the machine's child until someone takes it. Clearing its parent tells the machine,
  // which opens again and clears the spot's flag.
  gift->SetParent(nullptr);
  EXPECT_EQ(machine->state, 1);
  EXPECT_FALSE(spot->gift);
}

TEST_F(ParcelTest, WhileAGiftWaitsANewCharacterStaysAtTheSpotAndNoBellRings) {
  machine->OnTap({0, 0}, 0);
  ASSERT_TRUE(machine->OnHandleInteractee(Animal("Dog")));
  Seconds(3);
  ASSERT_TRUE(spot->gift);
  // The first dog closed the machine, so it has to be opened by hand before it can take the cat
  // while the gift still waits.
  machine->OnTap({0, 0}, 0);
  ASSERT_EQ(machine->state, 1);
  FourLeggedBehaviour* cat = Animal("Cat");
  // The log keeps the first gift's bell, so the test compares counts instead of searching for the
  // text.
  const int bells = world().GetLog().Count("Bell baji");
  ASSERT_TRUE(machine->OnHandleInteractee(cat));
  Seconds(3);
  EXPECT_EQ(cat->Parent(), spot);
  EXPECT_EQ(world().GetLog().Count("Bell baji"), bells);
}

class ShearerTest : public FruitFishingParcelWoolTest {
 protected:
  void SetUp() override {
    FruitFishingParcelWoolTest::SetUp();
    shearer = AddEntity<WoolShearer>("Shearer", {0, 0, 0});
    shearer->spawnObj = Template<IOWool>("Wool");
    shearer->SetISystem(hub);
  }
  int Wool() {
    int count = 0;
    // Adds 1 for an active piece of wool. The null check comes first because an entry of the hub
    // may have lost its object.
    for (auto& [key, object] : hub->iObjects) count += object && dynamic_cast<IOWool*>(object.Get()) && object->Owner().ActiveSelf();
    return count;
  }
  // Hovers the animal for the seconds, as the drag's hover tracking does each frame.
  int Hover(FourLeggedBehaviour& animal, float seconds) {
    int jumps = 0;
    bool hovering = false;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (!hovering) {
        hovering = shearer->OnHoverEnter(&animal);
        jumps += hovering;
      }
      Step();
      if (hovering && !shearer->OnHover(&animal)) {
        shearer->OnHoverExit(&animal);
        hovering = false;
      }
    }
    return jumps;
  }
  WoolShearer* shearer = nullptr;
};

TEST_F(ShearerTest, DraggedFarItStaysOnItsCircle) {
  EXPECT_TRUE(shearer->onReleaseFilter.IsMatch(ID::FOUR_LEGGED));
  EXPECT_TRUE(shearer->onReleaseFilter.IsMatch(ID::FUR));
  shearer->OnPointerDown({0, 0}, 0);
  // The point (9, 12) is 15 away from where the shearer was picked up and the circle has radius 6,
  // so it is scaled by 6 / 15 to (3.6, 4.8). The point (1, 1) below lies inside and stays as it
  // is.
  const engine::Vec3 at = shearer->OnPositionUpdate({9, 12, 0});
  EXPECT_NEAR(at.x, 3.6f, 1e-4f);
  EXPECT_NEAR(at.y, 4.8f, 1e-4f);
  EXPECT_FLOAT_EQ(at.z, -45);
  const engine::Vec3 near = shearer->OnPositionUpdate({1, 1, 0});
  EXPECT_NEAR(near.x, 1, 1e-4f);
}

// Over a sheep a piece of wool comes for every 1.5 s of hovering; another animal only jumps.
TEST_F(ShearerTest, ASheepGivesWoolEveryOneAndAHalfSecondsAndOtherAnimalsOnlyJump) {
  struct Case {
    const char* name;
    AnimalCategory kind;
    int wool;
  };
  // In 5 s the hover begins at about 0, 1.5, 3 and 4.5 s, which makes 4 jumps. Wool comes at the
  // end of a full 1.5 s, so the sheep gives 3 pieces and the last hover is cut short.
  for (const Case& c : {Case{"sheep", AnimalCategory::SHEEP, 3}, Case{"goat", static_cast<AnimalCategory>(1), 0}}) {
    SCOPED_TRACE(c.name);
    FourLeggedBehaviour* animal = Animal(c.name);
    animal->animalType = c.kind;
    animal->animator = AddAnimator(animal->Owner());
    // Wool from the sheep's pass may still be in the hub, so the goat is judged by the difference.
    const int before = Wool();
    const int jumps = Hover(*animal, 5);
    EXPECT_EQ(jumps, 4);
    EXPECT_EQ(Wool() - before, c.wool);
    EXPECT_EQ(StateOf(*animal->animator), "Jump");
  }
}

}  // namespace
