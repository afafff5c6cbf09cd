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

  int Width() const { return width_; }
  int Height() const { return height_; }
  int lowestX() const { return lowestX_; }
  int lowestY() const { return lowestY_; }

  bool Valid(int i, int j) const { return i >= 0 && i < width_ && j >= 0 && j < height_; }
  int GetCell(int i, int j) const { return Valid(i, j) ? cells_[Index(i, j)] : cell::kOutside; }
  void SetCell(int xPos, int yPos, int type);
  // A |sizeX| by |sizeY| rectangle from the given cell; a negative size extends it backwards.
  void SetSquareCells(int xPosMin, int yPosMin, int sizeX, int sizeY, int type);

  int ToWorldX(int x) const { return x + lowestX_; }
  int ToWorldY(int y) const { return y + lowestY_; }
  int GetWorldCell(int x, int y) const { return GetCell(x - lowestX_, y - lowestY_); }
  void SetWorldCell(int x, int y, int type) { SetCell(x - lowestX_, y - lowestY_, type); }
  void SetWorldSquareCells(int x, int y, int sizeX, int sizeY, int type) {
    SetSquareCells(x - lowestX_, y - lowestY_, sizeX, sizeY, type);
  }

  // Consecutive cells equal to type from (x, y) in steps of (xMove, yMove), up to the grid's edge; a
  // zero step counts the start cell alone.
  int GetSizeTile(int x, int y, int xMove, int yMove, int type) const;
  DTGrid Clone() const { return *this; }

  // Grows each time a cell changes to or from code; lets readers cache tables of one code's cells.
  std::uint32_t ChangeCount(int code) const { return changes_[Slot(code)]; }

 private:
  static constexpr int kTrackedCodes = 8;
  static int Slot(int code) { return code >= 0 && code < kTrackedCodes ? code : kTrackedCodes; }
  std::size_t Index(int i, int j) const { return static_cast<std::size_t>(i) * height_ + j; }

  int width_ = 0, height_ = 0;
  int lowestX_ = 0, lowestY_ = 0;
  std::vector<int> cells_;
  std::array<std::uint32_t, kTrackedCodes + 1> changes_{};
};

}  // namespace quarnel::levels
