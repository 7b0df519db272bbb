#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers called in the order they were added. Handlers may add or remove handlers,
// themselves included, while the event is being invoked: a removed handler is not called again,
// and a handler added during an invocation first runs on the next one.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  ~Event() { *alive_ = false; }
  // A copy gets its own list of the live handlers, so removing from one never touches the other.
  Event(const Event& other) : nextToken_(other.nextToken_) {
    for (const auto& e : other.entries_) {
      if (!e->removed) entries_.push_back(std::make_shared<Entry>(*e));
    }
    live_ = entries_.size();
  }
  Event(Event&& other) noexcept
      : entries_(std::move(other.entries_)), live_(std::exchange(other.live_, 0)), nextToken_(other.nextToken_) {
    other.entries_.clear();
  }
  Event& operator=(Event other) noexcept {
    std::swap(entries_, other.entries_);
    std::swap(live_, other.live_);
    std::swap(nextToken_, other.nextToken_);
    return *this;
  }

  int Add(Handler h) { return Add(nullptr, std::move(h)); }

  int Add(const void* owner, Handler h) {
    int token = nextToken_++;
    entries_.push_back(std::make_shared<Entry>(Entry{token, owner, std::move(h), false}));
    ++live_;
    return token;
  }

  void Remove(int token) {
    for (auto& e : entries_) {
      if (e->token == token && !e->removed) {
        MarkRemoved(*e);
        break;
      }
    }
    Compact();
  }

  void RemoveOwner(const void* owner) {
    if (owner == nullptr) return;
    for (auto& e : entries_) {
      if (e->owner == owner && !e->removed) MarkRemoved(*e);
    }
    Compact();
  }

  void RemoveAll() {
    for (auto& e : entries_) {
      if (!e->removed) MarkRemoved(*e);
    }
    Compact();
  }

  void Invoke(Args... args) {
    if (entries_.empty()) return;
    // A handler may destroy the event itself (a close button freeing its dialog): the flag tells,
    // and the loop then stops without touching the freed list. Entries are shared so that one stays
    // alive while it runs; removed entries are only erased once no invocation is walking the list.
    std::shared_ptr<bool> alive = alive_;
    ++invokeDepth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<Entry> e = entries_[i];
      if (!e->removed && e->handler) e->handler(args...);
      if (!*alive) return;
    }
    --invokeDepth_;
    Compact();
  }

  void operator()(Args... args) { Invoke(std::move(args)...); }

  size_t Count() const { return live_; }
  bool Empty() const { return live_ == 0; }

 private:
  struct Entry {
    int token;
    const void* owner;
    Handler handler;
    bool removed;
  };

  void MarkRemoved(Entry& e) {
    e.removed = true;
    --live_;
  }

  void Compact() {
    if (invokeDepth_ > 0 || live_ == entries_.size()) return;
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return e->removed; });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  size_t live_ = 0;
  int nextToken_ = 1;
  int invokeDepth_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
