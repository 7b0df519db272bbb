/*
 * Checks that generated GUIDs have the right form and repeat for equal seeds, and that IsGuid
 * accepts only the dashed layout.
 */
#include "engine/platform/Guid.h"

#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "engine/platform/Random.h"

namespace engine {
namespace {

TEST(GuidTest, NewGuidsAreVersion4LowerCaseAndDistinct) {
  Random r(1);
  // The fixed 4 is the version digit, and the digit 8, 9, a or b that opens the fourth group
  // carries the variant.
  const std::regex layout("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    std::string g = NewGuid(r);
    ASSERT_TRUE(std::regex_match(g, layout)) << g;
    ASSERT_TRUE(IsGuid(g));
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 200u);
  Random a(8);
  Random b(8);
  EXPECT_EQ(NewGuid(a), NewGuid(b));
}

TEST(GuidTest, IsGuidChecksTheLayout) {
  // Upper case is accepted here although NewGuid writes lower case.
  EXPECT_TRUE(IsGuid("0F8FAD5B-D9CB-469F-A165-70867728950E"));
  EXPECT_FALSE(IsGuid(""));
  EXPECT_FALSE(IsGuid("0f8fad5bd9cb469fa16570867728950e"));
  EXPECT_FALSE(IsGuid("0f8fad5b-d9cb-469f-a165-70867728950"));
  EXPECT_FALSE(IsGuid("0f8fad5b-d9cb-469f-a165-70867728950g"));
  // Right length, but the last separator is an underscore.
  EXPECT_FALSE(IsGuid("0f8fad5b-d9cb-469f-a165_70867728950e"));
  EXPECT_FALSE(IsGuid("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
}

}  // namespace
}  // namespace engine
