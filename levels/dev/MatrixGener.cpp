/*
 * Paints a random room matrix and shows it as coloured copies of a template object. MakeRoomMatrix
 * sets the border and then lays five rectangles through DrawRandomizedGrid, which fills one with
 * DrawGrid and punches holes in it with the same function. MatrixGener keeps the latest matrix and
 * its copies; Start and the R key both make a new matrix and call Show, which replaces the old
 * copies.
 */
#include "levels/dev/MatrixGener.h"

#include <cstdlib>
#include <string>

#include "levels/dev/DevCells.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/RenderComponents.h"

namespace quarnel::levels {

namespace {

int Sign(int v) {
  return v < 0 ? -1 : 1;
}

// The sign of a size gives the direction from (x, y): x = 13 with sizeX = -2 paints columns 13 and
// 12. Cells outside the matrix are skipped, and a size of 0 paints nothing.
void DrawGrid(RoomMatrix& m, int x, int y, int sizeX, int sizeY, int kind) {
  for (int i = 0; i < std::abs(sizeX); ++i)
    for (int j = 0; j < std::abs(sizeY); ++j) {
      const int cx = x + i * Sign(sizeX), cy = y + j * Sign(sizeY);
      if (cx >= 0 && cx < kMatrixSize && cy >= 0 && cy < kMatrixSize)
        m[static_cast<std::size_t>(cx)][static_cast<std::size_t>(cy)] = kind;
    }
}

void DrawRandomizedGrid(RoomMatrix& m, Random& random, int x, int y, int sizeX, int sizeY, int kind) {
  DrawGrid(m, x, y, sizeX, sizeY, kind);
  Log::Message(std::to_string(x) + ":" + std::to_string(y) + ":" + std::to_string(sizeX) + ":" +
               std::to_string(sizeY));
  // Turns a start and a signed size into a half-open range with low below high: 13 and -2 become
  // 12 to 14, that is cells 12 and 13.
  const auto range = [](int pos, int size) {
    return size > 0 ? std::pair{pos, pos + size} : std::pair{pos + size + 1, pos + 1};
  };
  const auto [lowX, highX] = range(x, sizeX);
  const auto [lowY, highY] = range(y, sizeY);
  const int holes = random.Range(2, 9);
  for (int h = 0; h < holes; ++h) {
    const int cornerX = random.Range(lowX, highX);
    const int cornerY = random.Range(lowY, highY);
    // The upper bound keeps a hole inside its rectangle: from corner 12 with highX 14 the width is
    // 1 or 2.
    const int width = random.Range(1, highX - cornerX + 1);
    const int height = random.Range(1, highY - cornerY + 1);
    DrawGrid(m, cornerX, cornerY, width, height, 0);
  }
}

}  // namespace

RoomMatrix MakeRoomMatrix(Random& random) {
  constexpr int L = kMatrixSize;
  RoomMatrix m{};
  for (int x = 0; x < L; ++x)
    for (int y = 0; y < L; ++y)
      m[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
          x == 0 || y == 0 || x == L - 1 || y == L - 1;
  // The bands overlap in the corners, so a later band can fill holes of an earlier one or cut new
  // ones there. The order also fixes the sequence of random draws. All five rectangles stay within
  // 1 to 13, which leaves the border whole.
  DrawRandomizedGrid(m, random, 1, 1, L - 2, 2, 2);
  DrawRandomizedGrid(m, random, 1, 1, 2, L - 2, 2);
  DrawRandomizedGrid(m, random, L - 2, L - 2, -2, 2 - L, 2);
  DrawRandomizedGrid(m, random, L - 2, L - 2, 2 - L, -2, 2);
  // Covers 4 to 10 on both axes, leaving a ring of 0 at 3 and 11 between the block and the bands.
  DrawRandomizedGrid(m, random, 4, 4, L - 8, L - 8, 1);
  return m;
}

void MatrixGener::Start() {
  if (!DeveloperSceneAllowed("MatrixGener") || !instance) {
    SetEnabled(false);
    return;
  }
  // The template itself is hidden, which is why Show activates its copies.
  instance->SetActive(false);
  _roomGrid = MakeRoomMatrix(Random::global());
  Show();
}

void MatrixGener::Update() {
  if (!object().engine().input().GetKeyDown(Key::R)) return;
  _roomGrid = MakeRoomMatrix(Random::global());
  Show();
}

void MatrixGener::Show() {
  for (SceneObject* c : _cells) Objects::Destroy(*c);
  _cells.clear();
  for (int i = 0; i < kMatrixSize; ++i)
    for (int j = 0; j < kMatrixSize; ++j) {
      SceneObject& copy = Objects::Instantiate(*instance, {static_cast<float>(i), static_cast<float>(j), 10},
                                               Quaternion::identity());
      copy.SetActive(true);
      const int kind = _roomGrid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      if (auto* renderer = copy.GetComponent<render::MeshRenderer>())
        renderer->material()->SetColor("_Color", kind == 1   ? Color{0.85f, 0.2f, 0.2f, 1}
                                                 : kind == 2 ? Color{0.25f, 0.75f, 0.3f, 1}
                                                             : Color{1, 1, 1, 1});
      _cells.push_back(&copy);
    }
}

}  // namespace quarnel::levels
