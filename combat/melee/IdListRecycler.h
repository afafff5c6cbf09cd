#pragma once

#include <memory>
#include <vector>

// Hands out id lists for the swing's components and takes back those no component holds any more, so a
// swing does not allocate once its lists exist.
class IdListRecycler {
 public:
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

 private:
  std::vector<std::shared_ptr<std::vector<int>>> _lists;
};
