#pragma once

#include <memory>

#include "levels/Int2.h"
#include "platform/core/Math.h"

namespace quarnel::render {
class Mesh;
}

namespace quarnel::levels {

// A flat mesh of width x height unit cells in the x-y plane, four vertices per cell in x-major order: cell
// (x, y) owns vertices 4 (x height + y) .. + 3 at (x, y), (x, y + 1), (x + 1, y), (x + 1, y + 1), drawn as
// the triangles (0, 1, 2) and (3, 2, 1); every vertex starts black.
std::shared_ptr<render::Mesh> MakeCellMesh(int width, int height);
// The four vertex colours of one cell.
void SetCellColor(render::Mesh& mesh, int height, int x, int y, Color color);

// The cell under a world point: the nearest integers to x and y, halves to even.
Int2 NearestCell(Vector3 world);

// Developer scenes run only in developer mode; otherwise this logs why once and says no.
bool DeveloperSceneAllowed(const char* scene);

}  // namespace quarnel::levels
