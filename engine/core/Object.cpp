/*
 * Numbers objects from 1 and clears their shared token on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : id_(nextInstanceId++), token_(std::make_shared<Object*>(this)) {}

Object::~Object() { *token_ = nullptr; }

}  // namespace engine
