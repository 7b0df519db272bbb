/*
 * Checks how two objects combine into a prepared one: HandleCombination compares the template
 * GUIDs of the dropped object and the one below it with the rows in the combo system's list, puts
 * the prepared object in place of the one below and disposes of both partners. The fixture builds
 * a hub and keeps a pointer to its combo system. A test first adds rows to that list, then places
 * partners in the hub, makes the call, and reads the result from the return value, the hub's
 * children and the trash list. One parameterised suite covers which row matches; single tests
 * cover placement, disposal and incomplete rows.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/HubWorld.h"
#include "engine/content/Content.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/IComboSystem.h"
#include "game/core/interaction/TrashSystem.h"

namespace {

using Core::Entities::IEntity;
using Core::Entities::IObject;
using Core::Systems::IComboSetup;
using Core::Systems::IComboSystem;
using hub_test::HubProbe;

// The hub bundle's cheese, tomato, salad and soup templates, partners that stay in the trash when
// dumped, and a blank template standing for objects placed by hand (no template GUID).
class RecipeTest : public hub_test::HubWithAssetsTest {
 protected:
  // The order matters: the combo system is read from the hub that MakeHub creates, and the blank
  // probe is added once that hub exists.
  void SetUp() override {
    HubWithAssetsTest::SetUp();
    MakeHub();
    combos = hub->ComboSystem.Get();
    blank = AddProbe("Blank", {40, 40, 0});
  }

  // An empty GUID gives the blank probe, not null, so a row can name a real object that has no
  // template GUID.
  IEntity* Template(const std::string& guid) {
    return guid.empty() ? static_cast<IEntity*>(blank) : loader->LoadAssetByGUID<IEntity>(guid);
  }
  // Rows are appended, so the order of the calls is the order of the list, which decides between
  // two rows for the same pair.
  void AddRecipe(const std::string& a, const std::string& b, const std::string& prepared) {
    IComboSetup row;
    row.interactee = Template(a);
    row.interactor = Template(b);
    row.preparedObj = Template(prepared);
    combos->combinations.push_back(row);
  }
  // Builds a probe that passes for an instance of a template: it only carries the GUID, which is
  // what the recipes are matched by, and no asset is loaded for it.
  HubProbe* Partner(const char* name, const std::string& guid, engine::Vec3 position) {
    HubProbe* probe = AddProbe(name, position);
    probe->SetGUID(guid);
    probe->SetISystem(hub);
    return probe;
  }
  // The object made from a template name under the hub, if any.
  engine::SceneObject* Made(const char* name) {
    // Only direct children that are active count, so an object standing on a surface is not found
    // here, and a partner that was switched off is not mistaken for a result.
    for (const auto& child : hub->Owner().Children())
      if (child->Name() == name && child->ActiveSelf()) return child.get();
    return nullptr;
  }

  IComboSystem* combos = nullptr;
  HubProbe* blank = nullptr;
};

// One matching case. The strings in rows, dropped and below are template GUIDs, with "" for an
// object placed by hand, while made is an object name: the template "hub-salad" yields an object
// called "HubSalad".
struct RecipeCase {
  const char* name;
  std::vector<std::vector<std::string>> rows;  // interactee, interactor, prepared
  std::string dropped, below;
  const char* made;  // the prepared object's name, or nullptr when no recipe applies
};
// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const RecipeCase& c, std::ostream* os) { *os << c.name; }

class RecipeMatching : public RecipeTest, public testing::WithParamInterface<RecipeCase> {};

// Runs once for each RecipeCase. A null made expects a refusal that changes nothing; otherwise the
// new object and both partners are checked.
TEST_P(RecipeMatching, TheFirstRecipeOfThePairAppliesEitherWayRound) {
  const RecipeCase& c = GetParam();
  ASSERT_NE(combos, nullptr);
  for (const auto& row : c.rows) AddRecipe(row[0], row[1], row[2]);
  // The partners stand at different points, so the position of the prepared object tells whose
  // place it took: {3, 2, 0} belongs to the one below.
  HubProbe* dropped = Partner("Dropped", c.dropped, {1, 1, 0});
  HubProbe* below = Partner("Below", c.below, {3, 2, 0});

  EXPECT_EQ(combos->HandleCombination(dropped, below), c.made != nullptr);
  // A refused pair must be left as it was: both partners still active and nothing in the trash.
  if (!c.made) {
    EXPECT_TRUE(dropped->Owner().ActiveSelf());
    EXPECT_TRUE(below->Owner().ActiveSelf());
    EXPECT_TRUE(hub->Trash->list.empty());
    return;
  }
  engine::SceneObject* made = Made(c.made);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().Position(), (engine::Vec3{3, 2, 0}));
  EXPECT_EQ(made->GetComponent<IObject>()->GetISystem(), hub);
  // The dropped one first, then the one below, both kept inactive under the trash.
  ASSERT_EQ(hub->Trash->list.size(), 2u);
  EXPECT_EQ(hub->Trash->list[0].Get(), dropped);
  EXPECT_EQ(hub->Trash->list[1].Get(), below);
  EXPECT_FALSE(dropped->Owner().ActiveSelf());
  EXPECT_EQ(below->transform().Parent(), &hub->Trash->transform());
}

// Each row is tried in both directions before the next one. In FirstOfTwoRowsWins a tomato is
// dropped on a cheese: the second row names them in just that order and would give "hub-prop", but
// the first row already fits crosswise, so "HubSalad" is made.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeMatching,
    testing::Values(
        RecipeCase{"AsWritten", {{"hub-cheese", "hub-tomato", "hub-salad"}}, "hub-cheese", "hub-tomato", "HubSalad"},
        RecipeCase{"Crosswise", {{"hub-cheese", "hub-tomato", "hub-salad"}}, "hub-tomato", "hub-cheese", "HubSalad"},
        RecipeCase{"NotAPair", {{"hub-cheese", "hub-tomato", "hub-salad"}}, "hub-cheese", "hub-cheese", nullptr},
        RecipeCase{"FirstOfTwoRowsWins",
                   {{"hub-cheese", "hub-tomato", "hub-salad"}, {"hub-tomato", "hub-cheese", "hub-prop"}},
                   "hub-tomato", "hub-cheese", "HubSalad"},
        // Objects placed by hand have no template GUID; no recipe may pair them, whatever its rows say.
        RecipeCase{"HandPlacedNeverMatches", {{"", "hub-tomato", "hub-salad"}}, "", "hub-tomato", nullptr},
        RecipeCase{"HandPlacedNeverMatchesCrosswise", {{"hub-tomato", "", "hub-salad"}}, "", "hub-tomato", nullptr}),
    [](const testing::TestParamInfo<RecipeCase>& info) { return info.param.name; });

// When the one below stands on a surface, the prepared object must become a child of that surface
// at the same local position, not a loose child of the hub.
TEST_F(RecipeTest, ThePreparedObjectTakesThePlaceOfTheOneBelowOnItsSurface) {
  AddRecipe("hub-cheese", "hub-tomato", "hub-salad");
  engine::SceneObject* shelfObject = world().CreateObject("Shelf", &hub->Owner());
  shelfObject->transform().SetPosition({5, 1, 0});
  shelfObject->AddComponent<engine::BoxCollider2D>()->SetSize({6, 1});
  auto* shelf = shelfObject->AddComponent<Core::Entities::IEGroundSurface>();
  shelf->SetISystem(hub);
  HubProbe* below = Partner("Tomato", "hub-tomato", {6, 2, 0});
  below->SetParent(shelf);
  // Read after SetParent, so that it is relative to the shelf, and before the combination, which
  // moves the tomato to the trash.
  engine::Vec3 place = below->transform().LocalPosition();
  HubProbe* dropped = Partner("Cheese", "hub-cheese", {-4, 3, 0});

  ASSERT_TRUE(combos->HandleCombination(dropped, below));
  // Searched under the shelf because Made looks only at the hub's direct children.
  IObject* made = shelfObject->FindChild("HubSalad") ? shelfObject->FindChild("HubSalad")->GetComponent<IObject>() : nullptr;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Parent(), shelf);
  EXPECT_EQ(made->transform().LocalPosition(), place);
}

// The combination succeeds as usual, but the trash list holds one entry instead of two, because
// the cheese is an IOSimple that handles its own disposal.
TEST_F(RecipeTest, APartnerThatDisposesOfItselfNeverEntersTheTrash) {
  AddRecipe("hub-cheese", "hub-tomato", "hub-salad");
  auto* cheese = Spawn<Core::Entities::IOSimple>("hub-cheese", {0, 0, 0});  // respawns instead
  ASSERT_NE(cheese, nullptr);
  HubProbe* below = Partner("Tomato", "hub-tomato", {2, 0, 0});
  ASSERT_TRUE(combos->HandleCombination(cheese, below));
  ASSERT_EQ(hub->Trash->list.size(), 1u);
  EXPECT_EQ(hub->Trash->list[0].Get(), below);
}

// The row fits the pair by GUID but its preparedObj is never set. HandleCombination must then
// return false before it disposes of either partner, or both would be lost with nothing in return.
TEST_F(RecipeTest, ARecipeWithoutAPreparedObjectLeavesBothPartners) {
  IComboSetup row;
  row.interactee = Template("hub-cheese");
  row.interactor = Template("hub-tomato");
  combos->combinations.push_back(row);
  HubProbe* dropped = Partner("Cheese", "hub-cheese", {0, 0, 0});
  HubProbe* below = Partner("Tomato", "hub-tomato", {2, 0, 0});
  EXPECT_FALSE(combos->HandleCombination(dropped, below));
  EXPECT_TRUE(dropped->Owner().ActiveSelf());
  EXPECT_TRUE(below->Owner().ActiveSelf());
}

}  // namespace

namespace {

// Reads recipe rows from a bundle instead of building them in code, then uses them in the hub's
// combo system.
TEST_F(RecipeTest, RecipeRowsComeWithTheContentAndABrokenRowMatchesNothing) {
  world().GetContent().LoadBundle("bundles/recipe");
  auto* table = world().GetContent().FindAsset<engine::SceneObject>("Templates/RecipeTable");
  ASSERT_NE(table, nullptr);
  auto* loaded = table->GetComponent<IComboSystem>();
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->combinations.size(), 2u);
  EXPECT_EQ(loaded->combinations[0].preparedObj->TemplateGuid(), "hub-salad");
  // The second row's interactor resolves to nothing, yet the row keeps its place in the list, so
  // code that walks the list has to expect null partners.
  EXPECT_EQ(loaded->combinations[1].interactor.Get(), nullptr);

  // The loaded table is a separate combo system. Its rows are copied into the hub's own, the one
  // HandleCombination is called on.
  combos->combinations = loaded->combinations;
  HubProbe* dropped = Partner("Cheese", "hub-cheese", {0, 0, 0});
  HubProbe* below = Partner("Tomato", "hub-tomato", {2, 0, 0});
  EXPECT_TRUE(combos->HandleCombination(dropped, below));
  EXPECT_NE(Made("HubSalad"), nullptr);
}

}  // namespace
