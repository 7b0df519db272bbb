#include "engine/core/BlockPool.h"

#include <new>

namespace engine {

namespace block_pool {

void* FreeLists::Take(size_t size) {
  if (size > kLargestPooled) return ::operator new(size);
  const size_t c = ClassOf(size);
  if (FreeBlock* block = head[c]) {
    head[c] = block->next;
    --kept[c];
    return block;
  }
  return ::operator new((c + 1) * kStep);
}

void FreeLists::Give(void* block, size_t size) {
  if (!block) return;
  const size_t c = ClassOf(size);
  if (size > kLargestPooled || kept[c] >= kMostKept) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<FreeBlock*>(block);
  free->next = head[c];
  head[c] = free;
  ++kept[c];
}

void FreeLists::Release() {
  for (size_t c = 0; c < kClasses; ++c) {
    while (FreeBlock* block = head[c]) {
      head[c] = block->next;
      ::operator delete(block);
    }
    kept[c] = 0;
  }
}

}  // namespace block_pool

namespace {
// The calling thread's lists, plain data read without set-up. What frees them when the thread ends
// is made when the thread first keeps a block; objects freed after that (at exit) go straight back
// to ::operator delete.
enum class ListsState : uint8_t { kUnused, kInUse, kEnded };
thread_local constinit block_pool::FreeLists threadLists{};
thread_local constinit ListsState threadListsState = ListsState::kUnused;
struct ThreadListsEnd {
  bool armed = false;
  ~ThreadListsEnd() {
    threadListsState = ListsState::kEnded;
    threadLists.Release();
  }
};
thread_local ThreadListsEnd threadListsEnd;
}  // namespace

void* BlockPool::TakeHere(size_t size) {
  if (threadListsState == ListsState::kEnded)
    return ::operator new(size <= kLargestPooled ? (block_pool::ClassOf(size) + 1) * kStep : size);
  return threadLists.Take(size);
}

void BlockPool::GiveHere(void* block, size_t size) {
  switch (threadListsState) {
    case ListsState::kInUse: break;
    case ListsState::kEnded: ::operator delete(block); return;
    case ListsState::kUnused:
      threadListsEnd.armed = true;  // its first use arranges its destructor for the thread's end
      threadListsState = ListsState::kInUse;
      break;
  }
  threadLists.Give(block, size);
}

}  // namespace engine
