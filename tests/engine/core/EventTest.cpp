#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(EventTest, CallsHandlersInOrderAndRemovesByToken) {
  Event<int> ev;
  std::vector<std::string> calls;
  ev.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
  int b = ev.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
  ev(1);
  ev.Remove(b);
  ev.Remove(b);  // a second removal of the same token changes nothing
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
  EXPECT_EQ(ev.Count(), 1u);
}

TEST(EventTest, TokensAreNeverReused) {
  Event<> ev;
  int first = ev.Add([] {});
  ev.Remove(first);
  int second = ev.Add([] {});
  EXPECT_NE(first, second);
  ev.Remove(first);  // the stale token must not remove the new handler
  EXPECT_EQ(ev.Count(), 1u);
}

TEST(EventTest, HandlerRemovedDuringInvokeIsNotCalledAfterwards) {
  Event<> ev;
  std::vector<std::string> calls;
  int later = 0;
  int self = 0;
  self = ev.Add([&] {
    calls.push_back("self");
    ev.Remove(self);
    ev.Remove(later);
  });
  later = ev.Add([&] { calls.push_back("later"); });
  ev.Add([&] { calls.push_back("last"); });
  ev();
  ev();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "last", "last"}));
  EXPECT_EQ(ev.Count(), 1u);
}

TEST(EventTest, HandlerAddedDuringInvokeRunsFromTheNextInvoke) {
  Event<> ev;
  int added = 0;
  int addedCalls = 0;
  // Enough additions to force the handler list to grow while the first handler is running.
  ev.Add([&] {
    for (int i = 0; i < 64; ++i) ev.Add([&] { ++addedCalls; });
    ++added;
  });
  ev();
  EXPECT_EQ(addedCalls, 0);
  ev();
  EXPECT_EQ(addedCalls, 64);
  EXPECT_EQ(added, 2);
}

TEST(EventTest, RemoveAllDuringInvokeStopsTheRest) {
  Event<> ev;
  int calls = 0;
  ev.Add([&] {
    ++calls;
    ev.RemoveAll();
  });
  ev.Add([&] { ++calls; });
  ev();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(ev.Empty());
}

TEST(EventTest, NestedInvokeSeesRemovals) {
  Event<int> ev;
  std::vector<int> calls;
  int second = 0;
  ev.Add([&](int depth) {
    calls.push_back(depth);
    if (depth == 0) {
      ev.Invoke(1);
    }
  });
  second = ev.Add([&](int depth) {
    calls.push_back(10 + depth);
    ev.Remove(second);
  });
  ev(0);
  // Outer call, nested call (both handlers), then the outer loop skips the removed one.
  EXPECT_EQ(calls, (std::vector<int>{0, 1, 11}));
}

TEST(EventTest, RemoveOwnerDropsOnlyThatOwnersHandlers) {
  Event<> ev;
  int ownerA = 0;
  int ownerB = 0;
  std::string calls;
  ev.Add(&ownerA, [&] { calls += "a"; });
  ev.Add(&ownerB, [&] { calls += "b"; });
  ev.Add(&ownerA, [&] { calls += "A"; });
  ev.Add([&] { calls += "-"; });
  ev.RemoveOwner(&ownerA);
  ev.RemoveOwner(nullptr);  // handlers without an owner are not a group to remove
  ev();
  EXPECT_EQ(calls, "b-");
  EXPECT_EQ(ev.Count(), 2u);
}

TEST(EventTest, OwnerRemovedDuringInvoke) {
  Event<> ev;
  int owner = 0;
  std::string calls;
  ev.Add([&] {
    calls += "x";
    ev.RemoveOwner(&owner);
  });
  ev.Add(&owner, [&] { calls += "o"; });
  ev();
  ev();
  EXPECT_EQ(calls, "xx");
}

TEST(EventTest, CopiesAreIndependent) {
  Event<> original;
  int calls = 0;
  int token = original.Add([&] { ++calls; });
  original.Add(nullptr);  // an empty handler is skipped, not called
  Event<> copy = original;
  copy.Remove(token);
  original();
  copy();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(original.Count(), 2u);
  EXPECT_EQ(copy.Count(), 1u);
  Event<> moved = std::move(original);
  moved();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(original.Empty());
}

}  // namespace
}  // namespace engine

TEST(EventTest, HandlerMayDestroyTheEventItself) {
  auto owned = std::make_unique<engine::Event<>>();
  int calls = 0;
  owned->Add([&] {
    ++calls;
    owned.reset();  // a close button freeing its own dialog
  });
  owned->Add([&] { ++calls; });
  owned->Invoke();
  EXPECT_EQ(calls, 1) << "handlers after the destruction do not run";
}
