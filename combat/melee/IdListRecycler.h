#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Hands out id lists for the swing's components and takes back those no component holds any more, so a
// swing does not allocate once its lists exist.
class IdListRecycler {
 public:
  // Lists ready for `holders` at once, each with room for `ids` ids. A component and the pooled record it
  // was last put in each keep their list, so a list is free again only once the record is refilled.
  void Reserve(std::size_t holders, std::size_t ids) {
    if (_lists.size() >= holders) return;
    _lists.reserve(holders);
    while (_lists.size() < holders) {
      _lists.push_back(std::make_shared<std::vector<int>>());
      _lists.back()->reserve(ids);
    }
  }

  // An empty list; the recycler keeps a share of it and hands it out again once every other holder has
  // let go. Not thread-safe.
  std::shared_ptr<std::vector<int>> Take() {
    for (auto& list : _lists) {
      if (list.use_count() == 1) {
        list->clear();
        return list;
      }
    }
    return _lists.emplace_back(std::make_shared<std::vector<int>>());
  }

  // Lists made so far.
  std::size_t size() const { return _lists.size(); }

 private:
  std::vector<std::shared_ptr<std::vector<int>>> _lists;
};
