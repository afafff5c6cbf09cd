/*
 * Copies every edge it is given and connects the edge's two rooms in both directions.
 */
#include "levels/DTPrims.h"

namespace quarnel::levels {

void DTPrims::SetUpPrims(const std::vector<DTEdge>& edges) {
  edgesInTree.clear();
  for (const DTEdge& edge : edges) {
    edgesInTree.push_back(edge);
    edge.v0->AddConnection(edge.v1);
    edge.v1->AddConnection(edge.v0);
  }
}

}  // namespace quarnel::levels
