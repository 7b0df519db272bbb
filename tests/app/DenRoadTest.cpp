#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/SceneLookup.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/IOBook.h"
#include "game/bases/common/IOEatableAdvanced.h"
#include "game/objects/common/IOFan.h"
#include "game/objects/common/IOOragami.h"
#include "game/objects/common/IOOven.h"
#include "game/objects/common/IOPlateSimple.h"
#include "game/objects/common/IOTV.h"

namespace {

using shipped_pack::Text;

// The den played through the real device on the shipped pack: the shipped road, then what the
// saved den holds and what the second visit rebuilt from it.
class DenRoadTest : public shipped_pack::RoadTest {
 protected:
  DenRoadTest() : RoadTest("tovik-den") {}
  template <class T>
  T* Find(const char* name) { return shipped_pack::Find<T>(*world, name); }
  // The record named so, wherever it is kept (a book on the table is kept in the table's record).
  static const nlohmann::json* Item(const nlohmann::json& node, const std::string& name) {
    if (node.is_object() && node.contains("guid") && node.value("name", "") == name) return &node;
    if (node.is_object() || node.is_array())
      for (const auto& value : node)
        if (const nlohmann::json* found = Item(value, name)) return found;
    return nullptr;
  }
};

TEST_F(DenRoadTest, TheShippedRoadPlaysAndTheDenIsSavedAndRebuiltAsItWasLeft) {
  auto error = shipped_pack::Play(*world, Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "taps.play"));
  ASSERT_FALSE(error) << error->message;

  const nlohmann::json room =
      nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / "Home_Den.json"));
  // States are saved as strings, so a record holding the number 1 would not equal "1" here.
  const struct {
    const char* name;
    const char* state;
  } states[] = {{"Origami", "2"}, {"TV", "1"}, {"Book", "1"}, {"Fan", "1"}, {"Oven", "1"}};
  for (const auto& s : states) {
    SCOPED_TRACE(s.name);
    const nlohmann::json* item = Item(room, s.name);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ((*item)["state"], s.state);
  }
  // The loop above has already ended the test if the oven has no record, so this pointer can be
  // dereferenced.
  const nlohmann::json& served = (*Item(room, "Oven"))["child"];
  EXPECT_EQ(served["guid"], "den-plate");
  EXPECT_EQ(shipped_pack::CountGuid(room, "den-plate"), 1) << "the served plate is saved in the oven only";
  EXPECT_EQ(shipped_pack::CountGuid(room, "den-pizza"), 1);
  EXPECT_EQ(shipped_pack::CountGuid(room, "den-dough"), 1) << "the used dough waits at its start, once";
  EXPECT_EQ(shipped_pack::CountGuid(room, "den-book"), 1);

  // The second visit rebuilt it; the last tap folded the origami on from its saved shape.
  auto* origami = Find<Core::Entities::IOOragami>("Origami");
  ASSERT_NE(origami, nullptr);
  // The file says "2" and the live object 3: one more fold after the rebuild. The state is also
  // the index of the sprite shown, so both must have moved on together.
  EXPECT_EQ(origami->CurrentState(), 3);
  EXPECT_EQ(origami->spriteRenderer->GetSprite(), origami->sprites[3].Get());
  auto* tv = Find<Core::Entities::IOTV>("TV");
  ASSERT_NE(tv, nullptr);
  EXPECT_EQ(tv->CurrentState(), 1);
  auto* book = Find<_Brindlewood::Scripts::IOBook>("Book");
  ASSERT_NE(book, nullptr);
  EXPECT_TRUE(book->IsOpen());
  auto* fan = Find<_Brindlewood::Scripts::IOFan>("Fan");
  ASSERT_NE(fan, nullptr);
  EXPECT_TRUE(fan->IsOn());
  auto* oven = Find<Core::Entities::IOOven>("Oven");
  ASSERT_NE(oven, nullptr);
  // Each step guards the next: the plate must exist before its children are read, and the list
  // must hold something before front() is called.
  ASSERT_NE(oven->PlateInside(), nullptr);
  ASSERT_FALSE(oven->PlateInside()->Child().empty());
  EXPECT_TRUE(oven->PlateInside()->Child().front()->Prepared());
}

}  // namespace
