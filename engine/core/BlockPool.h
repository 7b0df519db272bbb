#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

namespace block_pool {
inline constexpr size_t kStep = 16;             // size classes are this far apart
inline constexpr size_t kLargestPooled = 4096;  // larger requests go to ::operator new directly
inline constexpr uint32_t kMostKept = 4096;     // free blocks one class keeps at most
inline constexpr size_t kClasses = kLargestPooled / kStep;
constexpr size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }
struct FreeBlock {
  FreeBlock* next;
};
// Plain data, so that a thread's lists need no set-up before their first use.
struct FreeLists {
  FreeBlock* head[kClasses];
  uint32_t kept[kClasses];
  void* Take(size_t size);
  void Give(void* block, size_t size);
  void Release();
};
}  // namespace block_pool

// Free lists of memory blocks by size, for what is made and freed in bulk (objects, components and
// their life tokens at every scene change): a block freed here is handed out again for the next
// request of its size class, where the general allocator would sort and merge it first.
// Blocks come from ::operator new and go back to it when a list is full or the pool ends, so a
// block may be freed into any pool, on any thread.
class BlockPool {
 public:
  static constexpr size_t kStep = block_pool::kStep;
  static constexpr size_t kLargestPooled = block_pool::kLargestPooled;
  static constexpr uint32_t kMostKept = block_pool::kMostKept;

  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;
  ~BlockPool() { lists_.Release(); }

  void* Take(size_t size) { return lists_.Take(size); }
  // `size` is the size the block was taken for.
  void Give(void* block, size_t size) { lists_.Give(block, size); }
  // Free blocks kept for requests of that size.
  uint32_t Kept(size_t size) const { return size > kLargestPooled ? 0 : lists_.kept[block_pool::ClassOf(size)]; }

  // The pool of the calling thread; after that thread's pool has ended, blocks go straight to
  // ::operator new and delete.
  static void* TakeHere(size_t size);
  static void GiveHere(void* block, size_t size);

 private:
  block_pool::FreeLists lists_{};
};

// An allocator over the calling thread's pool (for std::allocate_shared).
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT: rebinding
  T* allocate(size_t n) { return static_cast<T*>(BlockPool::TakeHere(n * sizeof(T))); }
  void deallocate(T* p, size_t n) { BlockPool::GiveHere(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

}  // namespace engine
