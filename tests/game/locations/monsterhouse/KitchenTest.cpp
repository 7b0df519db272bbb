/*
 * Checks the kitchen props: machine, jar, pot, tools, fire, dustbin and basket. No asset bundle is
 * loaded; each prop is put together by hand in the hub with the children, colliders and links it
 * needs, and only then bound with SetISystem. The tests tap a prop or drop something on it, and
 * use Seconds to let fills, pours, colour changes and burning run their course. Several checks
 * come straight after a call with no frame in between, which pins down what must happen at once.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/locations/Derived_IEMugHolder.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/bases/locations/IOBigJar.h"
#include "game/locations/monsterhouse/IELadleStand.h"
#include "game/locations/monsterhouse/IOCookingPot.h"
#include "game/locations/monsterhouse/IOCutlery.h"
#include "game/locations/monsterhouse/IODustbinMonster.h"
#include "game/locations/monsterhouse/IOFire.h"
#include "game/locations/monsterhouse/IOIceCreamMachine.h"
#include "game/locations/monsterhouse/IOIceCreamMonster.h"
#include "game/locations/monsterhouse/IOKey.h"
#include "game/locations/monsterhouse/IOMonsterBasket.h"
#include "game/locations/monsterhouse/IOSpatula.h"
#include "game/objects/common/IOGlass.h"
#include "support/HubWorld.h"

namespace {

using namespace Fablewick::DidivurAvuvo;
using Core::Entities::IObject;
using Core::Entities::IOGlass;

class KitchenTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    AddMainGround({0, -4, 0}, hub_test::GroundSize{40, 4, 4});
  }
  // Time is turned into frames at 60 a second. The added half makes the cast round to the nearest
  // frame instead of cutting off: 1.1 s becomes 66 frames.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  // Assembles the least a fillable glass needs: a collider, a child "filler" with a renderer and a
  // mask object. The mask is linked through a field, the filler only by being a child, and both
  // exist before the glass is bound.
  IOGlass* MakeGlass(engine::Vec3 at = {6, -2, -1}) {
    engine::SceneObject* owner = world().CreateObject("Glass", &hub->Owner());
    owner->transform().SetPosition(at);
    owner->AddComponent<engine::BoxCollider2D>();
    world().CreateObject("filler", owner)->AddComponent<engine::SpriteRenderer>();
    auto* glass = owner->AddComponent<IOGlass>();
    glass->fillerMask = world().CreateObject("mask", owner);
    glass->SetISystem(hub);
    return glass;
  }
  // The machine with its holder on the child "Slot" and a key template to hand out.
  IOIceCreamMachine* MakeMachine(const char* name = "Machine") {
    auto* machine = AddEntity<IOIceCreamMachine>(name, {0, 0, -1});
    engine::SceneObject* slot = world().CreateObject("Slot", &machine->Owner());
    slot->AddComponent<engine::BoxCollider2D>();
    slot->AddComponent<Derived_IEMugHolder>();
    engine::SceneObject* key = world().CreateObject("Key", &machine->Owner());
    key->AddComponent<engine::BoxCollider2D>();
    key->AddComponent<IOKey>();
    machine->key = key;
    machine->liquidColor = {1, 0.5f, 0, 1};
    machine->waitForSec = 0.5f;
    machine->SetISystem(hub);
    // Nothing here assigns newSlot, so the machine itself has to find the holder among its
    // children while being bound. The child "Slot" must therefore exist before that, and the
    // holder is bound after the machine.
    machine->newSlot->SetISystem(hub);
    return machine;
  }
  // Counts active keys directly under the hub. The machine's template does not count, being a
  // child of the machine and hidden, so the result is the number of keys handed out.
  int Keys() {
    int keys = 0;
    for (const auto& c : hub->Owner().Children())
      if (c->GetComponent<IOKey>() && c->ActiveSelf()) ++keys;
    return keys;
  }
};

// As specified: the machine fills the glass in its holder once; a second tap on the full glass is
// refused. An empty holder refuses the tap.
TEST_F(KitchenTest, TheMachineFillsItsGlassOnceAndRefusesAnEmptyHolder) {
  IOIceCreamMachine* machine = MakeMachine();
  EXPECT_FALSE(machine->OnTap({0, 0}, 0)) << "nothing in the holder";
  IOGlass* glass = MakeGlass();
  ASSERT_TRUE(machine->newSlot->OnHandleInteractee(glass));
  EXPECT_TRUE(machine->OnTap({0, 0}, 0));
  // Twelve frames into the fill, early enough to catch the glass while its touch collider is off.
  // The 3 s that follow leave the fill time to end and switch it on again.
  Seconds(0.2f);
  EXPECT_FALSE(glass->TouchCollider()->Enabled()) << "the glass is kept from touch while it fills";
  Seconds(3);
  EXPECT_TRUE(glass->isFilled());
  EXPECT_EQ(glass->LiquidColor(), machine->liquidColor);
  EXPECT_TRUE(glass->TouchCollider()->Enabled());
  EXPECT_FALSE(machine->OnTap({0, 0}, 0)) << "a full glass is refused";
}

// As specified: the ice-cream pictures advance over every ice cream together and, past the list,
// show the first picture.
TEST_F(KitchenTest, IceCreamPicturesAdvanceOverAllIceCreamsTogether) {
  // The pictures are blank and told apart by address alone.
  engine::Sprite a, b;
  IOIceCreamMonster* creams[2];
  for (int i = 0; i < 2; ++i) {
    engine::SceneObject* owner = world().CreateObject("IceCream", &hub->Owner());
    owner->AddComponent<engine::BoxCollider2D>();
    owner->AddComponent<engine::SpriteRenderer>();
    creams[i] = owner->AddComponent<IOIceCreamMonster>();
    creams[i]->iceCreamSprites = {&a, &b};
    creams[i]->SetISystem(hub);
  }
  EXPECT_EQ(creams[0]->id, DidivurAvuvo_ID::ICECREAM);
  auto picture = [](IOIceCreamMonster* c) { return c->spriteRenderers.front()->sprite.Get(); };
  // The count must be at 0 here. The three calls then show entry 0, entry 1 and, with the count at
  // 2 and a list of two, the first picture again, leaving it at 3 for both ice creams.
  creams[0]->SetIceCreamSprites();
  EXPECT_EQ(picture(creams[0]), &a);
  creams[1]->SetIceCreamSprites();
  EXPECT_EQ(picture(creams[1]), &b) << "the count is shared";
  creams[0]->SetIceCreamSprites();
  EXPECT_EQ(picture(creams[0]), &a) << "past the list: the first picture";
  EXPECT_EQ(creams[1]->count(), 3);

  IOIceCreamMachine* machine = MakeMachine();
  ASSERT_TRUE(machine->newSlot->OnHandleInteractee(creams[1]));
  // A tap with an ice cream in the holder advances the same shared count a fourth time. It is past
  // the list already, so the picture turns from the second back to the first.
  EXPECT_TRUE(machine->OnTap({0, 0}, 0));
  EXPECT_EQ(picture(creams[1]), &a);
}

// As specified: the machine hands out its key once per visit; a machine of the next visit hands
// out another, beside the one saved with the room.
TEST_F(KitchenTest, TheKeyComesOutOncePerVisit) {
  IOIceCreamMachine* machine = MakeMachine();
  engine::SceneObject* drawn = world().CreateObject("DrawnKey", &machine->Owner());
  engine::Sprite sprite;
  auto* drawnKey = drawn->AddComponent<engine::SpriteRenderer>();
  drawnKey->SetSprite(&sprite);
  machine->animKey = drawnKey;
  EXPECT_FALSE(machine->key->ActiveSelf()) << "the template is hidden";
  // The second call must do nothing, hence one key. The limit belongs to the machine and not to
  // the type, as the next machine gives out its own key.
  machine->EnableKey();
  machine->EnableKey();
  EXPECT_EQ(Keys(), 1);
  EXPECT_EQ(drawnKey->sprite.Get(), nullptr) << "the key left the machine";
  IOIceCreamMachine* nextVisit = MakeMachine("NextVisit");
  engine::MessageArg none;
  // The same action reached by name through OnMessage, which must also report the message as
  // handled.
  EXPECT_TRUE(nextVisit->OnMessage("EnableKey", none));
  EXPECT_EQ(Keys(), 2);
}

TEST_F(KitchenTest, TheJarAndTheMachineKeepTheirHoldersGlassInTheirRecord) {
  auto* jar = AddEntity<IOBigJar>("Jar", {-4, 0, -1});
  engine::SceneObject* slot = world().CreateObject("Slot", &jar->Owner());
  slot->AddComponent<engine::BoxCollider2D>();
  auto* holder = slot->AddComponent<Derived_IEMugHolder>();
  jar->slots = holder;
  jar->SetGUID("mh-jar");
  jar->SetISystem(hub);
  holder->SetISystem(hub);
  // Saved before any glass is put in: the holder's record is present even when empty, and only its
  // "IOGlass" entry is missing.
  const nlohmann::json empty = jar->ToJSON(nullptr);
  ASSERT_TRUE(empty.contains("MugHolder"));
  EXPECT_FALSE(empty["MugHolder"].contains("IOGlass"));
  EXPECT_FALSE(jar->OnTap({0, 0}, 0));
  ASSERT_TRUE(holder->OnHandleInteractee(MakeGlass()));
  EXPECT_TRUE(jar->OnTap({0, 0}, 0));
  // No frame has passed since the tap, so the collider has to go off within OnTap itself;
  // otherwise a second tap could start another pour.
  EXPECT_FALSE(jar->MainCollider()->Enabled()) << "blocked while it pours";
  Seconds(3);
  EXPECT_TRUE(jar->MainCollider()->Enabled());
}

// As specified: food dropped into the pot moves its state on by one and turns its contents to
// the food's colour within 1 s, however long the change is set to run.
TEST_F(KitchenTest, FoodColoursThePotWithinOneSecond) {
  auto* pot = AddEntity<IOCookingPot>("Pot", {0, 0, -1});
  for (int i = 0; i < 3; ++i) pot->States.emplace_back(world().CreateObject("S", &pot->Owner()));
  pot->liquid = world().CreateObject("Liquid", &pot->Owner())->AddComponent<engine::SpriteRenderer>();
  pot->effect = world().CreateObject("Steam", &pot->Owner())->AddComponent<engine::SpriteRenderer>();
  // Longer than the 1 s limit on purpose. The colour is unfinished after 0.5 s and exact after 1.1
  // s, which a change lasting the full 3 s could not reach.
  pot->changeTime = 3;
  pot->SetISystem(hub);
  auto* plain = AddEntity<Core::Entities::IOSimple>("Plain", {3, 0, -1});
  plain->SetISystem(hub);
  // A plain object is refused, while the beet, an IOEatableItem with a colour to pass on, is
  // accepted.
  EXPECT_FALSE(pot->OnHandleInteractee(plain));
  auto* beet = AddEntity<IOEatableItem>("Beet", {3, 0, -1});
  beet->eatableColor = {0.6f, 0, 0.3f, 1};
  beet->SetISystem(hub);
  ASSERT_TRUE(pot->OnHandleInteractee(beet));
  EXPECT_EQ(pot->currentState, 1);
  Seconds(0.5f);
  EXPECT_NE(pot->GetLiquidColor(), beet->eatableColor);
  Seconds(0.6f);
  EXPECT_EQ(pot->GetLiquidColor(), beet->eatableColor);
  EXPECT_EQ(pot->effect->GetColor(), beet->eatableColor);
}

TEST_F(KitchenTest, HeldToolsTurnAndTurnBack) {
  auto* stand = AddEntity<IELadleStand>("Stand", {0, 0, -1});
  stand->slots = {{0, 0, -0.1f}};
  stand->SetISystem(hub);
  auto* spatula = AddEntity<IOSpatula>("Spatula", {3, 0, -1});
  // The start angle is not 0, so a return to the start differs from a reset to zero. Picked up,
  // the spatula is at 10 - 90 = -80 degrees, which is read back as 280.
  spatula->transform().SetRotation(engine::Quat::Euler(0, 0, 10));
  spatula->SetISystem(hub);
  ASSERT_TRUE(stand->OnHandleInteractee(spatula));
  spatula->OnPointerDown({3, 0}, 0);
  EXPECT_NEAR(spatula->transform().Rotation().EulerAngles().z, 280, 0.01) << "-90 from its start";
  spatula->OnPointerUp({3, 0}, 0);
  Step(10);
  // The start rotation is checked after the spatula is on the stand again, not straight after the
  // finger lifts.
  ASSERT_TRUE(stand->OnHandleInteractee(spatula));
  EXPECT_NEAR(spatula->transform().Rotation().EulerAngles().z, 10, 0.01) << "its start rotation again";

  auto* spoon = AddEntity<IOCutlery>("Spoon", {-3, 0, -1});
  spoon->SetISystem(hub);
  // The spoon needs no stand: it turns to 60 on the press and back to 0 on the release, both
  // without a frame passing.
  spoon->OnPointerDown({-3, 0}, 1);
  EXPECT_NEAR(spoon->transform().Rotation().EulerAngles().z, 60, 0.01);
  spoon->OnPointerUp({-3, 0}, 1);
  EXPECT_NEAR(spoon->transform().Rotation().EulerAngles().z, 0, 0.01);
}

TEST_F(KitchenTest, ALitFireBurnsOutAfterItsDelayAndTheNextTapShowsItOut) {
  auto* fire = AddEntity<IOFire>("Fire", {0, 0, -1});
  for (int i = 0; i < 2; ++i) fire->States.emplace_back(world().CreateObject("S", &fire->Owner()));
  fire->delay = 1;
  fire->SetISystem(hub);
  EXPECT_TRUE(fire->OnTap({5, 5}, 0));
  EXPECT_TRUE(fire->States[1]->ActiveSelf());
  Seconds(1.1f);
  EXPECT_FALSE(fire->States[1]->ActiveSelf()) << "the flame is out";
  // Burning out hides the flame but leaves the state at 1. The next tap therefore moves from 1
  // round to 0 and shows the unlit picture instead of lighting the fire again.
  EXPECT_EQ(fire->currentState, 1);
  fire->OnTap({5, 5}, 0);
  EXPECT_TRUE(fire->States[0]->ActiveSelf());
}

TEST_F(KitchenTest, TheDustbinThrowsAwayWhatItTakesUnlessClosed) {
  auto* bin = AddEntity<IODustbinMonster>("Bin", {0, 0, -1});
  bin->SetISystem(hub);
  // A null result means the press picks nothing up, so the bin cannot be dragged.
  EXPECT_EQ(bin->OnPointerDown({0, 0}, 0), nullptr);
  auto* prop = AddEntity<Core::Entities::IOSimple>("Prop", {3, 0, -1});
  // Needed for the final check, which expects the prop to be gone for good.
  prop->respawnable = false;
  prop->SetISystem(hub);
  bin->isClosed = true;
  EXPECT_FALSE(bin->OnHandleInteractee(prop));
  bin->isClosed = false;
  EXPECT_TRUE(bin->OnHandleInteractee(prop));
  // Frames pass before the lookup, and the prop is searched for by name because its pointer may no
  // longer be used once it is thrown away.
  Step(2);
  EXPECT_EQ(world().FindByName("Prop"), nullptr) << "a prop that does not come back is gone";
}

TEST_F(KitchenTest, TheBasketLidTogglesAndWhatIsInsideIsTouchableOnlyWhileOpen) {
  auto* basket = AddEntity<IOMonsterBasket>("Basket", {0, 0, -1});
  basket->Owner().AddComponent<engine::Animator>();
  // The two lid colliders are linked through no field, only present as named children, so they
  // have to be there before the basket is bound.
  for (const char* name : {"OpenBasketCollider", "CloseBasketCollider"})
    world().CreateObject(name, &basket->Owner())->AddComponent<engine::BoxCollider2D>();
  basket->SetISystem(hub);
  EXPECT_FALSE(basket->MainCollider()->Enabled()) << "it starts closed";
  auto* apple = AddEntity<Core::Entities::IOSimple>("Apple", {0, 0, -1.1f}, &basket->Owner());
  apple->SetISystem(hub);
  // The apple joins after the basket was bound, so it is entered in the contents list by hand. The
  // lid then switches the apple's touch collider together with the basket's main collider.
  basket->Child.emplace_back(apple);
  EXPECT_TRUE(basket->OnTap({0, 0}, 0));
  EXPECT_TRUE(basket->flag);
  EXPECT_TRUE(basket->MainCollider()->Enabled());
  EXPECT_TRUE(apple->TouchCollider()->Enabled());
  basket->OnTap({0, 0}, 0);
  EXPECT_FALSE(basket->MainCollider()->Enabled());
  EXPECT_FALSE(apple->TouchCollider()->Enabled());
}

}  // namespace
