#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace quarnel::ui {

// The listeners of a control's event. Each call runs behind the exception barrier; listeners added or
// removed while the event runs take effect from the next invocation.
template <class... Args>
class Listeners {
 public:
  using Id = std::uint64_t;

  Id Add(std::function<void(Args...)> listener) {
    entries_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void Remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAll() { entries_.clear(); }
  std::size_t count() const { return entries_.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) Guarded("interface listener", [&] { e.fn(args...); });
  }

 private:
  struct Entry {
    Id id;
    std::function<void(Args...)> fn;
  };
  std::vector<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace quarnel::ui
