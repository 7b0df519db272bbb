#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ComponentTicker.h"
#include "support/TestWorld.h"

using testing::ElementsAre;

namespace {

struct Ticked : engine::Component {
  std::string name;
};

// Walks a ticker while the components' advances change it, as systems' components do from their
// advance: what each walk reaches, and in what order the list stands afterwards.
class ComponentTickerTest : public testing_support::WorldTest {
 protected:
  Ticked& Make(const std::string& name) {
    Ticked* t = world().CreateObject(name)->AddComponent<Ticked>();
    t->name = name;
    return *t;
  }

  // One walk: each reached component's name is noted, then what it is set to do is done.
  std::vector<std::string> Walk() {
    std::vector<std::string> reached;
    ticker.AdvanceAll([&](Ticked& t) {
      reached.push_back(t.name);
      if (auto it = onReach.find(t.name); it != onReach.end()) {
        auto act = std::move(it->second);
        onReach.erase(it);
        act();
      }
    });
    return reached;
  }

  engine::ComponentTicker<Ticked> ticker;
  std::map<std::string, std::function<void()>> onReach;
};

TEST_F(ComponentTickerTest, AWalkGoesOverTheListAsItStoodAndChangesTakeEffectInTheOrderAsked) {
  Ticked& a = Make("A");
  Ticked& b = Make("B");
  Ticked& c = Make("C");
  Ticked& d = Make("D");
  for (Ticked* t : {&a, &b, &c, &d}) ticker.Add(*t);
  Ticked& e = Make("E");

  // Added during a walk: reached from the next walk on, at the end.
  onReach["A"] = [&] { ticker.Add(e); };
  EXPECT_THAT(Walk(), ElementsAre("A", "B", "C", "D"));
  EXPECT_THAT(Walk(), ElementsAre("A", "B", "C", "D", "E"));

  // Removed during the walk but still enabled: reached in this walk (it was listed), not after.
  onReach["A"] = [&] { ticker.Remove(c); };
  EXPECT_THAT(Walk(), ElementsAre("A", "B", "C", "D", "E"));
  EXPECT_THAT(Walk(), ElementsAre("A", "B", "D", "E"));

  // Removed and added again: reached in place this time, listed at the end afterwards.
  ticker.Add(c);
  onReach["A"] = [&] {
    ticker.Remove(b);
    ticker.Add(b);
  };
  EXPECT_THAT(Walk(), ElementsAre("A", "B", "D", "E", "C"));
  EXPECT_THAT(Walk(), ElementsAre("A", "D", "E", "C", "B"));

  // Added twice during a walk: listed once.
  Ticked& f = Make("F");
  onReach["A"] = [&] {
    ticker.Add(f);
    ticker.Add(f);
    ticker.Add(a);
  };
  Walk();
  EXPECT_THAT(Walk(), ElementsAre("A", "D", "E", "C", "B", "F"));
}

TEST_F(ComponentTickerTest, ComponentsDisabledOrDestroyedDuringAWalkAreNotReached) {
  Ticked& a = Make("A");
  Ticked& b = Make("B");
  Ticked& c = Make("C");
  for (Ticked* t : {&a, &b, &c}) ticker.Add(*t);
  Ticked& late = Make("Late");

  onReach["A"] = [&] {
    b.SetEnabled(false);
    world().DestroyNow(&c.Owner());
    // Added and destroyed within one walk: never listed.
    ticker.Add(late);
    world().DestroyNow(&late.Owner());
  };
  EXPECT_THAT(Walk(), ElementsAre("A"));
  EXPECT_THAT(Walk(), ElementsAre("A"));
  b.SetEnabled(true);
  EXPECT_THAT(Walk(), ElementsAre("A", "B"));
}

}  // namespace
