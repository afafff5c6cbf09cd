#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace quarnel {

class Transform;

// Tells whether transforms held across frames still exist. Each pointer is tied to its object's id when
// first seen (it must be valid then: check it in the frame it was assigned); a destroyed object is then
// noticed without touching the dangling pointer. Needs a current engine.
class LiveTransforms {
 public:
  bool Alive(const Transform* transform);
  // Forgets every pointer not in keep.
  void Retain(std::initializer_list<const Transform*> keep);

 private:
  std::vector<std::pair<const Transform*, std::uint64_t>> seen_;
};

}  // namespace quarnel
