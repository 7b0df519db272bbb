#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace {

struct Marked : engine::Component {
  int mark = 0;
};
struct Unlisted : engine::Component {};

std::unique_ptr<engine::Object> MakeMarked(int mark) {
  auto made = std::make_unique<Marked>();
  made->mark = mark;
  return made;
}

// Making a component like another resolves the other's type once; every registration after that
// is still heard: a type given a new name and factory, a type registered after it was asked for.
TEST(TypeRegistryTest, MakingByTypeFollowsEveryLaterRegistration) {
  engine::TypeRegistry registry;
  registry.Add("Marked", typeid(Marked), [] { return MakeMarked(1); }, true);
  Marked marked;
  Unlisted unlisted;

  auto first = registry.CreateComponentLike(marked);
  ASSERT_NE(dynamic_cast<Marked*>(first.get()), nullptr);
  EXPECT_EQ(static_cast<Marked&>(*first).mark, 1);
  EXPECT_EQ(registry.NameOf(marked), "Marked");
  EXPECT_EQ(registry.CreateComponentLike(unlisted), nullptr);
  EXPECT_EQ(registry.NameOf(unlisted), "");

  registry.Add("Renamed", typeid(Marked), [] { return MakeMarked(2); });
  registry.Add<Unlisted>("Unlisted");
  auto second = registry.CreateComponentLike(marked);
  ASSERT_NE(dynamic_cast<Marked*>(second.get()), nullptr);
  EXPECT_EQ(static_cast<Marked&>(*second).mark, 2) << "the type's new factory, not the one resolved first";
  EXPECT_EQ(registry.NameOf(marked), "Renamed");
  EXPECT_NE(dynamic_cast<Unlisted*>(registry.CreateComponentLike(unlisted).get()), nullptr);
  EXPECT_EQ(registry.NameOf(unlisted), "Unlisted");
}

// A factory not declared to make components is checked: what is not a component is not handed out.
TEST(TypeRegistryTest, AFactoryOfOtherObjectsMakesNoComponent) {
  struct Plain : engine::Object {};
  engine::TypeRegistry registry;
  registry.Add("Marked", typeid(Marked), [] { return std::unique_ptr<engine::Object>(std::make_unique<Plain>()); });
  Marked marked;
  EXPECT_EQ(registry.CreateComponentLike(marked), nullptr);
  EXPECT_EQ(registry.CreateComponent("Marked"), nullptr);
  EXPECT_NE(registry.Create("Marked"), nullptr);
}

}  // namespace
