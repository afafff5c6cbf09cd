#pragma once

#include <array>

#include "platform/engine/Behaviour.h"

namespace quarnel {
class Random;
}

namespace quarnel::levels {

// A 15 x 15 room matrix: 1 on the border, two-cell bands of 2 inside it, a 7 x 7 block of 1 in the middle,
// each of the five painted rectangles with 2 to 8 holes of 0. Entry [x][y].
constexpr int kMatrixSize = 15;
using RoomMatrix = std::array<std::array<int, kMatrixSize>, kMatrixSize>;
// Draws one such matrix; the same generator state gives the same matrix.
RoomMatrix MakeRoomMatrix(Random& random);

// The room matrix painter: a copy of `instance` per cell at (i, j, 10), red for 1, green for 2, white
// otherwise; R paints a new matrix.
class MatrixGener final : public Behaviour {
 public:
  SceneObject* instance = nullptr;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show();

  RoomMatrix _roomGrid{};
  std::vector<SceneObject*> _cells;
};

}  // namespace quarnel::levels
