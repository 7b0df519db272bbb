/*
 * Exercises a pool that recycles raw memory blocks, first directly through Take and Give, then
 * through a World that makes and frees scene objects. The direct tests pin down which sizes share
 * a free list and how many blocks that list may hold. The last test looks only at what a caller
 * can see: new objects start clean and old handles stay empty. Every Give passes the same size its
 * Take asked for.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

using engine::BlockPool;

TEST(BlockPoolTest, AFreedBlockServesTheNextRequestOfItsSizeClassOnly) {
  struct Case {
    size_t taken, asked;
    bool reused;
  };
  // The sizes sit around the edges of 16-byte steps: 17, 24 and 32 all round up to 32 and share a
  // class, while 16 and 33 fall in the classes on either side.
  const Case cases[] = {
      {24, 24, true}, {24, 17, true},     {24, 32, true},      {24, 33, false},   {24, 16, false},
      {1, 16, true},  {4096, 4081, true}, {4097, 4097, false}, {100, 200, false},
  };
  for (const Case& c : cases) {
    // A new pool for each case, so no block kept by an earlier case can serve this one.
    BlockPool pool;
    void* block = pool.Take(c.taken);
    std::memset(block, 0xAB, c.taken);  // the whole size is usable
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u);
    pool.Give(block, c.taken);
    void* next = pool.Take(c.asked);
    EXPECT_EQ(next == block, c.reused) << c.taken << " then " << c.asked;
    pool.Give(next, c.asked);
  }
}

TEST(BlockPoolTest, KeepsAtMostItsLimitAndNothingLarge) {
  BlockPool pool;
  std::vector<void*> blocks;
  // Ten blocks more than the limit are out at once, so giving them all back must leave a surplus
  // that is not kept.
  for (uint32_t i = 0; i < BlockPool::kMostKept + 10; ++i) blocks.push_back(pool.Take(48));
  for (void* b : blocks) pool.Give(b, 48);
  EXPECT_EQ(pool.Kept(48), BlockPool::kMostKept);
  EXPECT_EQ(pool.Kept(40), BlockPool::kMostKept);  // the same class
  EXPECT_EQ(pool.Kept(64), 0u);
  pool.Give(pool.Take(10000), 10000);
  EXPECT_EQ(pool.Kept(10000), 0u);
  // Handing the blocks out again empties the list; any block may go back to the general allocator.
  std::vector<void*> again;
  for (uint32_t i = 0; i < BlockPool::kMostKept; ++i) again.push_back(pool.Take(48));
  EXPECT_EQ(pool.Kept(48), 0u);
  for (void* b : again) ::operator delete(b);
}

TEST(BlockPoolTest, ObjectsMadeAfterOthersWereFreedStartWithFreshStateAndTokens) {
  engine::World world;
  std::vector<engine::Ref<engine::SceneObject>> refs;
  // From the second round on, objects are made after fifty others were freed. The old handles are
  // read only once the new objects exist, so a handle that went by address alone could show a new
  // object here.
  for (int round = 0; round < 3; ++round) {
    std::vector<engine::SceneObject*> made;
    for (int i = 0; i < 50; ++i) made.push_back(world.CreateObject("Object" + std::to_string(i)));
    for (engine::SceneObject* o : made) {
      EXPECT_TRUE(o->ActiveInHierarchy());
      EXPECT_EQ(o->ChildCount(), 0);
      EXPECT_EQ(o->transform().Position().x, 0);
    }
    for (auto& old : refs) EXPECT_EQ(old.Get(), nullptr);  // handles to freed objects stay empty
    refs.assign(made.begin(), made.end());
    for (engine::SceneObject* o : made) world.DestroyNow(o);
  }
}

}  // namespace
