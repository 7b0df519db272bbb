#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/BlockPool.h"

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};

// The address sanitizer finds a use after free only in memory that its own allocator hands out.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

std::shared_ptr<Object*> MakeToken(Object* object) {
  if constexpr (kPooled) return std::allocate_shared<Object*>(PoolAllocator<Object*>{}, object);
  return std::make_shared<Object*>(object);
}
}  // namespace

Object::Object() : id_(nextInstanceId++), token_(MakeToken(this)) {}

Object::~Object() { *token_ = nullptr; }

void* Object::operator new(std::size_t size) {
  if constexpr (kPooled) return BlockPool::TakeHere(size);
  return ::operator new(size);
}

void Object::operator delete(void* block, std::size_t size) {
  if constexpr (kPooled) return BlockPool::GiveHere(block, size);
  ::operator delete(block, size);
}

}  // namespace engine
