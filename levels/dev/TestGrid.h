#pragma once

#include <memory>
#include <vector>

#include "levels/DTGrid.h"
#include "levels/DTGridPathfind.h"
#include "platform/core/Math.h"
#include "platform/engine/Behaviour.h"

namespace quarnel::render {
class MeshFilter;
class Mesh;
}  // namespace quarnel::render
namespace quarnel::ui {
class Label;
}

namespace quarnel::levels {

// One node of a found path carved into the bench's grid: the first node writes 1; a later one writes 6 on
// itself and 1 two cells to each side across its step, and after a turn three cross-sections behind it
// along the previous step. Returns the step to remember.
Int2 CarvePathNode(DTGrid& grid, const std::vector<Int2>& path, std::size_t index, Int2 previousStep);

// The grid editor and path-search viewer: paint a 50 x 50 grid with the mouse (left 1, right 0, middle 6),
// Space toggles find-path mode (left sets the start, right the end), F animates a search and carves its
// path, U stores the grid under "GRIDSAVE"; arrows or WASD move the camera, the wheel zooms.
class TestGrid final : public Behaviour {
 public:
  static constexpr int kSize = 50;

  Color blankColor{0.12f, 0.13f, 0.15f, 1}, blockColor{0.35f, 0.36f, 0.42f, 1},
      choosenColor{1, 0.85f, 0.2f, 1}, fullColor{0.85f, 0.85f, 0.8f, 1}, redColor{0.8f, 0.25f, 0.2f, 1},
      greenColor{0.3f, 0.75f, 0.35f, 1};
  std::vector<ui::Label*> goCellText;  // the first is the template and the pool of cell labels
  render::MeshFilter* filter = nullptr;

  const DTGrid& grid() const { return *_grid; }
  Int2 begin() const { return _begin; }
  Int2 end() const { return _end; }
  bool findPathMode() const { return _findPathMode; }
  // The colour a cell is drawn with now.
  Color CellColor(int x, int y) const;

  void Redraw();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Set();
  void Save();
  Routine CellDraw();
  ui::Label* GetFreeObj();

  std::unique_ptr<DTGrid> _grid;
  // Every animation's search lives as long as the bench: a second F runs alongside the first.
  std::vector<std::unique_ptr<DTGridPathfind>> _pathGrids;
  DTGridPathfind* _pathGrid = nullptr;
  Int2 _begin, _end;
  bool _findPathMode = false;
  std::vector<ui::Label*> _texts;  // width * height, null where a cell has no label yet
  std::shared_ptr<render::Mesh> _mesh;
};

}  // namespace quarnel::levels
