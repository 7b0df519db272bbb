#pragma once

#include <memory>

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

 protected:
  Object();

 private:
  int id_;
  std::shared_ptr<Object*> token_;
};

}  // namespace engine
