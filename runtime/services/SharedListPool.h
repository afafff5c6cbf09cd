#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Lists handed to list-valued components, reused once nothing else holds them (neither an entity nor a
// pooled component record): a list added every fixed step costs no allocation once the pool is warm.
template <class T>
class SharedListPool {
 public:
  using List = std::vector<T>;

  // An empty list that no one else holds, with room for `capacity` items (a reused list keeps the room of
  // its earlier uses, so a warm pool allocates nothing).
  std::shared_ptr<List> Take(std::size_t capacity) {
    // Lists come back roughly in the order they went out, so the search starts after the last one taken.
    for (std::size_t tried = 0; tried < lists_.size(); ++tried) {
      next_ = next_ + 1 < lists_.size() ? next_ + 1 : 0;
      std::shared_ptr<List>& list = lists_[next_];
      if (list.use_count() == 1) {
        list->clear();
        list->reserve(capacity);
        return list;
      }
    }
    next_ = lists_.size();
    std::shared_ptr<List>& made = lists_.emplace_back(std::make_shared<List>());
    made->reserve(capacity);
    return made;
  }

  // Made ready ahead of use: at least `count` lists, each with room for `capacity` items (the items of a
  // list someone holds stay as they are), so that up to `count` lists held at once cost no allocation.
  void Reserve(std::size_t count, std::size_t capacity) {
    lists_.reserve(count);
    while (lists_.size() < count) lists_.push_back(std::make_shared<List>());
    for (std::shared_ptr<List>& list : lists_) list->reserve(capacity);
  }

 private:
  std::vector<std::shared_ptr<List>> lists_;
  std::size_t next_ = 0;
};
