#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace engine {

// Base of everything that lives in the world or in the content (scene objects, components, assets).
// Each carries a unique instance id, never reused within the process, and a life token that weak
// handles (Ref) watch: the token is cleared when the object is destroyed.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  int InstanceId() const { return id_; }
  const std::shared_ptr<Object*>& LifeToken() const { return token_; }

  // A scene change frees and makes thousands of objects at once; their memory (and that of their
  // life tokens) comes from free lists kept by size (engine/core/BlockPool.h).
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size);
  static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
  static void operator delete(void* block, std::size_t size, std::align_val_t align) {
    ::operator delete(block, size, align);
  }

 protected:
  Object();

 private:
  int id_;
  std::shared_ptr<Object*> token_;
};

}  // namespace engine
