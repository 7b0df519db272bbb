#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <functional>
#include <string>

#include "CharacterFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/town/IOSalinePack.h"
#include "game/characters/IOOxygenMask.h"
#include "game/characters/IOPacifier.h"
#include "game/characters/IOPlasterBandage.h"
#include "game/characters/IOSlineBand.h"
#include "game/characters/PacifierHandler.h"
#include "game/characters/WearablesData.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/IOSalineStand.h"

namespace character_test {
namespace {

using ID = Core::ID;
using namespace Core::Entities::Character_2;
using Wearable::IOPlasterBandage;

float Alpha(const engine::SpriteRenderer* renderer) { return renderer ? renderer->GetColor().a : -1; }

PlasterHandler& SlotOf(WearablesData& w, const std::string& place) {
  return place == "mouth" ? w.mouthPlaster : place == "left" ? w.leftHandPlaster : w.rightHandPlaster;
}

// A plaster goes to the place it was last dragged over: a hand or the mouth. Worn, it is invisible
// and its place's plaster sprites show; taken off, they hide and it shows again.
TEST_F(CharacterTest, APlasterIsWornWhereItWasHoveredAndTakenOffAgain) {
  struct Case {
    const char* hovered;  // "left", "right", "mouth" or "" (nothing)
    bool taken;
  };
  const Case cases[] = {{"left", true}, {"right", true}, {"mouth", true}, {"", false}};
  CharacterBehaviour* kid = SpawnKid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hovered);
    auto* plaster = Spawn<IOPlasterBandage>("demo-plaster", {3, -3.5f, -2});
    ASSERT_NE(plaster, nullptr);
    const std::string place = c.hovered;
    Core::Entities::IEntity* partner = place == "mouth" ? static_cast<Core::Entities::IEntity*>(Mouth(*kid))
                                       : place.empty()  ? nullptr
                                                        : Hand(*kid, place == "left");
    if (partner) {
      EXPECT_TRUE(plaster->OnHoverEnter(partner));
      EXPECT_EQ(plaster->character.Get(), kid);
    }
    EXPECT_EQ(kid->OnHandleInteractee(plaster), c.taken);
    if (!c.taken) {
      EXPECT_EQ(plaster->Parent(), nullptr) << "a plaster hovered nowhere is refused";
      continue;
    }
    PlasterHandler& slot = SlotOf(kid->wearablesData, place);
    EXPECT_EQ(slot.current.Get(), plaster);
    EXPECT_EQ(plaster->Parent(), kid);
    EXPECT_EQ(Alpha(plaster->_renderer.Get()), 0) << "the plaster sprites show instead";
    ASSERT_EQ(slot.plasterSprite.size(), 1u);
    engine::SceneObject& look = *slot.plasterSprite[0];
    EXPECT_TRUE(look.ActiveSelf());
    EXPECT_EQ(Alpha(look.GetComponent<engine::SpriteRenderer>()), 1);

    plaster->SetParent(nullptr);
    EXPECT_EQ(slot.current.Get(), nullptr);
    EXPECT_FALSE(look.ActiveSelf());
    EXPECT_EQ(Alpha(plaster->_renderer.Get()), 1);
  }
}

// Held over a hand, the plaster previews its place after a second and hides the preview when the
// hover ends; worn, the preview stays as the plaster's own sprites.
TEST_F(CharacterTest, APlasterHeldOverAHandPreviewsItsPlaceAfterASecond) {
  CharacterBehaviour* kid = SpawnKid();
  auto* plaster = Spawn<IOPlasterBandage>("demo-plaster", {3, -3.5f, -2});
  engine::SceneObject& look = *kid->wearablesData.leftHandPlaster.plasterSprite[0];
  ASSERT_TRUE(plaster->OnHoverEnter(Hand(*kid, true)));
  StepSeconds(0.5);
  EXPECT_FALSE(look.ActiveSelf()) << "not yet a second";
  StepSeconds(0.75);
  EXPECT_TRUE(look.ActiveSelf());
  EXPECT_NEAR(Alpha(look.GetComponent<engine::SpriteRenderer>()), 0.8f, 1e-4);
  plaster->OnHoverExit(Hand(*kid, true));
  Step(2);
  EXPECT_FALSE(look.ActiveSelf());
  EXPECT_EQ(plaster->character.Get(), nullptr);
  EXPECT_FALSE(plaster->OnHoverEnter(kid)) << "only hands and mouths are hovered";
}

// A plaster put on by a restore was never hovered; dragged off, its slot still lets go of it, so
// the next visit does not dress the kid in it while it lies in the room too.
TEST_F(CharacterTest, ARestoredPlasterDraggedOffFreesItsSlot) {
  CharacterBehaviour* kid = SpawnKid();
  auto* plaster = Spawn<IOPlasterBandage>("demo-plaster", {3, -3.5f, -2});
  plaster->OnHoverEnter(Hand(*kid, false));
  ASSERT_TRUE(kid->OnHandleInteractee(plaster));
  const nlohmann::json record = kid->ToJSON(nullptr);
  EXPECT_EQ(record["wearables"]["rHandPlaster"], nlohmann::json({{"guid", "demo-plaster"}}));

  CharacterBehaviour* again = RestoreKid(record);
  PlasterHandler& slot = again->wearablesData.rightHandPlaster;
  auto* worn = slot.Current();
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->Parent(), again);
  EXPECT_TRUE(slot.plasterSprite[0]->ActiveSelf());
  worn->SetParent(nullptr);
  EXPECT_EQ(slot.current.Get(), nullptr);
  EXPECT_FALSE(slot.plasterSprite[0]->ActiveSelf());
  EXPECT_EQ(nlohmann::json(again->ToJSON(nullptr))["wearables"]["rHandPlaster"], nlohmann::json({{"guid", "none"}}));
}

// The oxygen mask and the drip band hang on an object of the room: dragged, they stay inside their
// area; let go on the floor they go home; worn, they follow the wearer until it leaves the area.
TEST_F(CharacterTest, TetheredClinicItemsStayInTheirAreaAndGoHome) {
  struct Case {
    const char* name;
    int itemId;
    std::function<Core::Entities::IObject*()> home;
    std::function<Core::Entities::IObject*(Core::Entities::IObject* home, engine::BoxCollider2D* area)> make;
    std::function<Core::Entities::IOSimple*(WearablesData&)> slot;
  };
  const Case cases[] = {
      {"oxygen mask", ID::OXYGENMASK,
       [this]() -> Core::Entities::IObject* { return Add<Core::Entities::IOSimple>("Holder", {4, 0, -1}); },
       [this](Core::Entities::IObject* home, engine::BoxCollider2D* area) -> Core::Entities::IObject* {
         auto* mask = Add<Wearable::IOOxygenMask>("OxygenMask", {4.5f, 0, -1}, {0.5f, 0.5f});
         mask->parentObj = home;
         mask->restricCollid = area;
         return mask;
       },
       [](WearablesData& w) { return w.maskWearHandler.current.Get(); }},
      {"drip band", ID::SALINEBAND,
       [this]() -> Core::Entities::IObject* { return Add<Core::Entities::IOSalineStand>("Stand", {4, 0, -1}); },
       [this](Core::Entities::IObject* home, engine::BoxCollider2D* area) -> Core::Entities::IObject* {
         auto* band = Add<Wearable::IOSlineBand>("SalineBand", {4.5f, 0, -1}, {0.5f, 0.5f});
         band->ioSalineStand = dynamic_cast<Core::Entities::IOSalineStand*>(home);
         band->restricCollid = area;
         return band;
       },
       [](WearablesData& w) { return w.salineBandHandler.current.Get(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterBehaviour* kid = SpawnKid({3, -3.5f, -2});
    Core::Entities::IObject* home = c.home();
    home->SetISystem(hub);
    engine::SceneObject* areaObject = world().CreateObject("Area");
    areaObject->transform().SetPosition({3, -1, 0});
    auto* area = areaObject->AddComponent<engine::BoxCollider2D>();
    area->SetSize({6, 6});  // x 0..6, y -4..2
    Core::Entities::IObject* item = c.make(home, area);
    item->transform().SetParent(&home->transform(), false);  // as the room's content hangs it
    item->transform().SetLocalPosition({0.5f, 0, 0});
    item->SetISystem(hub);
    EXPECT_EQ(item->id, c.itemId);
    EXPECT_EQ(item->Parent(), home) << "it starts on its home";
    const engine::Vec3 homePos = item->LocalPosition();

    const engine::Vec3 held = item->OnPositionUpdate({-5, 7, -45});
    EXPECT_FLOAT_EQ(held.x, 0);
    EXPECT_FLOAT_EQ(held.y, 2);
    EXPECT_FLOAT_EQ(held.z, -45);

    item->SetParent(nullptr);
    item->transform().SetPosition({1, -3.5f, -2});
    EXPECT_TRUE(item->OnHandleInteractor(ground)) << "the floor hands it back home";
    EXPECT_EQ(item->Parent(), home);
    StepSeconds(1);
    EXPECT_NEAR(item->LocalPosition().x, homePos.x, 1e-3);
    EXPECT_NEAR(item->LocalPosition().y, homePos.y, 1e-3);

    ASSERT_TRUE(kid->OnHandleInteractee(item));
    EXPECT_EQ(item->Parent(), kid);
    EXPECT_EQ(static_cast<Core::Entities::IObject*>(c.slot(kid->wearablesData)), item);
    Step(5);
    EXPECT_EQ(item->Parent(), kid) << "inside the area it stays worn";
    kid->transform().SetPosition({12, -3.5f, -2});
    Step(2);
    EXPECT_EQ(item->Parent(), home) << "the wearer walked away";
    EXPECT_EQ(c.slot(kid->wearablesData), nullptr) << "its slot is free";
  }
}

// A bag hung on the drip stand shows the band and the tube; the bag drains while the band is worn
// and keeps its level once the band is back on the stand; a new bag stops the drain.
TEST_F(CharacterTest, TheDripBagDrainsWhileItsBandIsWorn) {
  CharacterBehaviour* kid = SpawnKid({3, -3.5f, -2});
  auto* stand = Add<Core::Entities::IOSalineStand>("Stand", {4, 0, -1});
  engine::SceneObject* tube = world().CreateObject("Tube", &stand->Owner());
  stand->salinePoint = {0, 2, -0.1f};
  auto* band = Add<Wearable::IOSlineBand>("SalineBand", {4.5f, 0, -1}, {0.5f, 0.5f});
  band->transform().SetParent(&stand->transform(), false);
  band->ioSalineStand = stand;
  stand->bands = band;
  stand->rope = tube;
  stand->SetISystem(hub);
  band->SetISystem(hub);
  Step();
  EXPECT_EQ(stand->id, ID::SALINESTAND);
  EXPECT_FALSE(band->Owner().ActiveSelf()) << "no bag: no band";
  EXPECT_FALSE(tube->ActiveSelf());

  auto makeBag = [&](const char* name) {
    auto* bag = Add<Core::Entities::IOSalinePack>(name, {-4, -3, -1});
    engine::SceneObject* liquid = world().CreateObject("Liquid", &bag->Owner());
    bag->saline = liquid;
    bag->starts = {0, 0, 0};
    bag->ends = {0, -1, 0};
    bag->hangingPoint = {0, 0.5f, 0};
    bag->SetISystem(hub);
    return bag;
  };
  Core::Entities::IOSalinePack* bag = makeBag("Bag");
  EXPECT_EQ(bag->id, ID::SALINEPACK);
  EXPECT_FALSE(stand->OnHandleInteractee(kid)) << "only a bag hangs there";
  ASSERT_TRUE(stand->OnHandleInteractee(bag));
  EXPECT_EQ(stand->saline.Get(), bag);
  EXPECT_EQ(bag->Parent(), stand);
  Step(60);
  EXPECT_NEAR(bag->LocalPosition().y, 1.5f, 1e-3) << "hook on the stand's hook point";
  EXPECT_TRUE(band->Owner().ActiveSelf());
  EXPECT_TRUE(tube->ActiveSelf());
  const auto level = [&] { return bag->saline->transform().LocalPosition().y; };
  StepSeconds(1);
  EXPECT_FLOAT_EQ(level(), 0) << "on the stand the band drains nothing";

  ASSERT_TRUE(kid->OnHandleInteractee(band));
  Step();
  EXPECT_TRUE(band->salining);
  StepSeconds(3);
  const float worn = level();
  EXPECT_LT(worn, -0.01f) << "worn, the bag drains";
  EXPECT_GT(worn, -0.9f) << "slowly";

  band->SetParent(stand);  // as the floor hands it back
  Step();
  EXPECT_FALSE(band->salining);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(level(), worn) << "the level stays where the drain stopped";

  ASSERT_TRUE(kid->OnHandleInteractee(band));
  Step();
  ASSERT_TRUE(band->salining);
  Core::Entities::IOSalinePack* second = makeBag("SecondBag");
  ASSERT_TRUE(stand->OnHandleInteractee(second));
  EXPECT_FALSE(band->salining) << "a new bag stops the old bag's drain";
  EXPECT_EQ(bag->Parent(), nullptr) << "the old bag is let go";
  Step();
  EXPECT_TRUE(band->salining) << "still worn: the new bag drains";
  world().Destroy(&second->Owner());
  StepSeconds(1);  // the drain outlives its bag without harm
}

// The stand saves the bag hanging on it and hangs it again when rebuilt; a bag taken off leaves
// the stand without one, its band and tube hidden.
TEST_F(CharacterTest, TheDripStandKeepsItsBagAcrossASave) {
  auto* stand = Spawn<Core::Entities::IOSalineStand>("demo-drip-stand", {-5, -4.3f, -1.2f});
  auto* bag = Spawn<Core::Entities::IOSalinePack>("demo-saline-bag", {-6, -4, -3});
  ASSERT_NE(stand, nullptr);
  ASSERT_NE(bag, nullptr);
  ASSERT_NE(stand->bands.Get(), nullptr);
  EXPECT_EQ(nlohmann::json(stand->ToJSON(nlohmann::ordered_json::object()))["children"], nlohmann::json::array());
  ASSERT_TRUE(stand->OnHandleInteractee(bag));
  const nlohmann::json record = stand->ToJSON(nlohmann::ordered_json::object());
  ASSERT_EQ(record["children"].size(), 1u);
  EXPECT_EQ(record["children"][0]["guid"], "demo-saline-bag");

  auto* again = Spawn<Core::Entities::IOSalineStand>("demo-drip-stand", {4, -4.3f, -1.2f});
  nlohmann::json odd = record;
  odd["children"].push_back({{"guid", "no-such-bag"}});
  odd["children"].push_back("not a record");
  again->FromJSON(odd);
  Step();
  Core::Entities::IOSalinePack* hung = again->saline.Get();
  ASSERT_NE(hung, nullptr) << "the saved bag hangs again";
  EXPECT_EQ(hung->Parent(), again);
  EXPECT_TRUE(again->bands->Owner().ActiveSelf());
  EXPECT_TRUE(LogHas("the saved bag is skipped"));

  hung->SetParent(nullptr);  // picked off the stand
  Step();
  EXPECT_EQ(again->saline.Get(), nullptr);
  EXPECT_FALSE(again->bands->Owner().ActiveSelf());
  EXPECT_TRUE(LogHas("saline removed SalineBag"));
}

// The pacifier shows its in-mouth sprite in its slot and its other one when taken out.
TEST_F(CharacterTest, APacifierSwitchesItsSpriteInAndOutOfTheMouth) {
  CharacterBehaviour* kid = SpawnKid();
  auto* pacifier = Add<Wearable::IOPacifier>("Pacifier", {3, -3.5f, -2}, {0.4f, 0.4f});
  pacifier->Owner().AddComponent<engine::SpriteRenderer>();
  engine::Sprite* lying = loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes");
  engine::Sprite* sucked = loader->LoadAssetByGUID<engine::Sprite>("sprite-ShirtSleeve");
  pacifier->firstSprite = lying;
  pacifier->secSprite = sucked;
  pacifier->SetISystem(hub);
  EXPECT_EQ(pacifier->id, ID::BABY_PACIFIER);
  EXPECT_EQ(pacifier->GetSprite(), lying);
  EXPECT_FALSE(kid->OnHandleInteractee(pacifier)) << "no two-legged character takes a pacifier by a drop";

  PacifierHandler slot;
  slot.anchor = kid->wearablesData.mouthPlaster.anchor;
  slot.Init(kid);
  ASSERT_TRUE(slot.Apply(pacifier));
  EXPECT_EQ(pacifier->Parent(), kid);
  EXPECT_EQ(pacifier->GetSprite(), sucked);
  pacifier->SetParent(nullptr);
  slot.OnRemoveExternally(pacifier);
  EXPECT_EQ(slot.current.Get(), nullptr);
  EXPECT_EQ(pacifier->GetSprite(), lying);
}

}  // namespace
}  // namespace character_test
