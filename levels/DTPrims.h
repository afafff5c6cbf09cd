#pragma once

#include <vector>

#include "levels/DTEdge.h"

namespace quarnel::levels {

// Turns the final triangulation edges into room connections: every edge joins its two rooms.
class DTPrims {
 public:
  void SetUpPrims(const std::vector<DTEdge>& edges);
  // The edges made connections, repeated pairs included.
  const std::vector<DTEdge>& GetConnections() const { return edgesInTree; }

 private:
  std::vector<DTEdge> edgesInTree;
};

}  // namespace quarnel::levels
