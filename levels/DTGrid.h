#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace quarnel::levels {

// Cell codes of the generated grid.
namespace cell {
inline constexpr int kOutside = -1;
inline constexpr int kEmpty = 0;
inline constexpr int kFloor = 1;
inline constexpr int kWall = 2;
inline constexpr int kBand = 3;
inline constexpr int kCentre = 4;
inline constexpr int kCorridor = 5;
inline constexpr int kCustom = 6;
}  // namespace cell

// A rectangle of integer cell codes over the layout plane: grid cell (x, y) is layout cell
// (x + lowestX, y + lowestY). Reading outside gives -1; writing outside is ignored.
class DTGrid {
 public:
  DTGrid() = default;
  DTGrid(int xSize, int ySize, int minX, int minY);

  int Width() const { return _width; }
  int Height() const { return _height; }
  int lowestX() const { return _lowestX; }
  int lowestY() const { return _lowestY; }

  bool Valid(int i, int j) const { return i >= 0 && i < _width && j >= 0 && j < _height; }
  int GetCell(int i, int j) const { return Valid(i, j) ? _cells[Index(i, j)] : cell::kOutside; }
  void SetCell(int xPos, int yPos, int type);
  // A |sizeX| by |sizeY| rectangle from the given cell; a negative size extends it backwards.
  void SetSquareCells(int xPosMin, int yPosMin, int sizeX, int sizeY, int type);

  int ToWorldX(int x) const { return x + _lowestX; }
  int ToWorldY(int y) const { return y + _lowestY; }
  int GetWorldCell(int x, int y) const { return GetCell(x - _lowestX, y - _lowestY); }
  void SetWorldCell(int x, int y, int type) { SetCell(x - _lowestX, y - _lowestY, type); }
  void SetWorldSquareCells(int x, int y, int sizeX, int sizeY, int type) {
    SetSquareCells(x - _lowestX, y - _lowestY, sizeX, sizeY, type);
  }

  // Consecutive cells equal to type from (x, y) in steps of (xMove, yMove), up to the grid's edge; a
  // zero step counts the start cell alone.
  int GetSizeTile(int x, int y, int xMove, int yMove, int type) const;
  DTGrid Clone() const { return *this; }

  // Grows each time a cell changes to or from code; lets readers cache tables of one code's cells.
  std::uint32_t ChangeCount(int code) const { return _changes[Slot(code)]; }

 private:
  static constexpr int kTrackedCodes = 8;
  static int Slot(int code) { return code >= 0 && code < kTrackedCodes ? code : kTrackedCodes; }
  std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i) * _height + j; }

  int _width = 0, _height = 0;
  int _lowestX = 0, _lowestY = 0;
  std::vector<int> _cells;
  std::array<std::uint32_t, kTrackedCodes + 1> _changes{};
};

}  // namespace quarnel::levels
