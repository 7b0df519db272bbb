/*
 * Checks that a drain runs posted work in order and returns how many items it ran, leaving work
 * posted meanwhile to the next drain, and that posts from several threads are all kept.
 */
#include "engine/core/MainThreadQueue.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
  MainThreadQueue queue;
  std::vector<int> order;
  queue.Post([&] {
    order.push_back(1);
    queue.Post([&] { order.push_back(3); });
  });
  queue.Post([&] { order.push_back(2); });
  EXPECT_EQ(queue.Drain(), 2);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(queue.Drain(), 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.Drain(), 0);
}

TEST(MainThreadQueueTest, PostsFromOtherThreadsAllArrive) {
  MainThreadQueue queue;
  int sum = 0;  // touched only by the draining thread
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&queue, &sum] {
      for (int i = 0; i < 250; ++i) queue.Post([&sum] { ++sum; });
    });
  }
  // Joining first means all 4 * 250 = 1000 posts are in before the single drain.
  for (auto& t : threads) t.join();
  EXPECT_EQ(queue.Drain(), 1000);
  EXPECT_EQ(sum, 1000);
}

}  // namespace
}  // namespace engine
