/*
 * An interactive bench for the corridor path search on an editable grid. Set builds or restores
 * the grid and must run before Redraw or Update, which use the grid and the current search. Update
 * paints cells or moves the two end points, steers the camera and handles the keys. CellDraw runs
 * a search step by step, then carves the found path into the grid with CarvePathNode. Redraw shows
 * the state of both grid and search as cell colours and labels.
 */
#include "levels/dev/TestGrid.h"

#include <string>

#include "levels/dev/DevCells.h"
#include "levels/dev/TestGridRecord.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace quarnel::levels {

namespace {
constexpr int kWidth = 2;  // the corridor's half-width the bench searches for
constexpr float kCameraSpeed = 5;

std::string Number(float v) {
  std::string s = std::to_string(v);
  // The decimal point stops the trimming: 10.000000 becomes 10. and then 10, while 1.500000
  // becomes 1.5.
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}
}  // namespace

// Carves one node of a corridor five cells wide and returns the step taken, which the caller
// passes in for the next node. Steps must be one cell along one axis. The nodes have to be carved
// in order, since a turn reworks cells behind the current node.
Int2 CarvePathNode(DTGrid& grid, const std::vector<Int2>& path, std::size_t index, Int2 previousStep) {
  const Int2 node = path[index];
  if (index == 0) {
    grid.SetCell(node.x, node.y, cell::kFloor);
    return previousStep;
  }
  const Int2 d = node - path[index - 1];
  // Swapping the components of an axis step gives the other axis: (1, 0) becomes (0, 1), so the
  // side cells lie at y - 2 to y + 2.
  const Int2 across{d.y, d.x};
  grid.SetCell(node.x, node.y, cell::kCustom);
  for (int k : {1, 2}) {
    grid.SetCell(node.x + across.x * k, node.y + across.y * k, cell::kFloor);
    grid.SetCell(node.x - across.x * k, node.y - across.y * k, cell::kFloor);
  }
  // Both components change just when the path turns. The first step, compared with (0, 0), and a
  // reversal leave one of them equal.
  if (d.x != previousStep.x && d.y != previousStep.y) {
    // Squares off the outside of the bend. For the path (4, 5), (5, 5), (5, 6) this fills x 3 to 7
    // and y 3 to 5 with floor, including the centre-line cells there that were marked kCustom.
    for (int k = 1; k <= 3; ++k) {
      const Int2 back{node.x - k * d.x, node.y - k * d.y};
      grid.SetCell(back.x, back.y, cell::kFloor);
      for (int side : {1, 2}) {
        grid.SetCell(back.x + previousStep.x * side, back.y + previousStep.y * side, cell::kFloor);
        grid.SetCell(back.x - previousStep.x * side, back.y - previousStep.y * side, cell::kFloor);
      }
    }
  }
  return d;
}

void TestGrid::Start() {
  if (!DeveloperSceneAllowed("TestGrid")) {
    SetEnabled(false);
    return;
  }
  Set();
}

void TestGrid::Set() {
  _grid = std::make_unique<DTGrid>(kSize, kSize, 0, 0);
  Preferences& preferences = object().engine().preferences();
  render::CameraComponent* camera = render::CameraComponent::main();
  if (preferences.HasKey(TestGridSaveObj::GRIDSAVE)) {
    const TestGridSaveObj record =
        TestGridSaveObj::FromJson(preferences.GetString(TestGridSaveObj::GRIDSAVE));
    RestoreGrid(*_grid, record.grid);
    _begin = record.choosen1;
    _end = record.choosen2;
    if (camera) {
      // A stored size of 0 means that none was recorded, so the camera keeps its own.
      if (record.ort != 0) camera->orthographicSize = record.ort;
      camera->object().transform().SetPosition(record.camPos);
    }
  }
  // CellColor reads _pathGrid without a null test, so a search object has to exist before the
  // first Redraw.
  _pathGrids.push_back(std::make_unique<DTGridPathfind>(*_grid));
  _pathGrid = _pathGrids.back().get();
  _texts.assign(static_cast<std::size_t>(kSize) * kSize, nullptr);
  _mesh = MakeCellMesh(kSize, kSize);
  if (filter) filter->setMesh(_mesh);
  Redraw();
}

Color TestGrid::CellColor(int x, int y) const {
  const Int2 c{x, y};
  // The end points win over the search state, and the search state over the cell's own code.
  if (c == _begin || c == _end) return choosenColor;
  const DTGridPathfind::NodeState node = _pathGrid->NodeAt(x, y);
  if (node.reached) return node.closed ? redColor : greenColor;
  switch (_grid->GetCell(x, y)) {
    case cell::kFloor:
      return fullColor;
    case cell::kCustom:
      return blockColor;
    default:
      return blankColor;
  }
}

// Returns null without a template label; Redraw then leaves that cell without text. The caller
// must activate the label, or the next call returns it again.
ui::Label* TestGrid::GetFreeObj() {
  if (goCellText.empty() || !goCellText.front()) return nullptr;
  for (ui::Label* label : goCellText)
    if (label && !label->object().activeSelf()) return label;
  SceneObject& first = goCellText.front()->object();
  SceneObject& copy = Objects::Instantiate(first, first.parent() ? &first.parent()->transform() : nullptr);
  goCellText.push_back(copy.GetComponent<ui::Label>());
  return goCellText.back();
}

void TestGrid::Redraw() {
  if (!_grid || !_mesh) return;
  for (int x = 0; x < kSize; ++x)
    for (int y = 0; y < kSize; ++y) {
      SetCellColor(*_mesh, kSize, x, y, CellColor(x, y));
      const DTGridPathfind::NodeState node = _pathGrid->NodeAt(x, y);
      const float g = node.reached ? node.gVal : 0;
      if (g == 0) continue;
      // A reference into the table, so a label taken for this cell is remembered and reused by
      // later redraws. The index is x-major, like the mesh.
      ui::Label*& label = _texts[static_cast<std::size_t>(x) * kSize + y];
      if (!label) {
        label = GetFreeObj();
        if (!label) continue;
        label->object().SetActive(true);
        // Over the cell's middle, on the camera's side of the grid.
        if (auto* rect = label->object().GetComponent<ui::RectTransform>())
          rect->SetAnchoredPosition({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      }
      // First line the cost so far and the estimate, second their sum, third the sum with cVal
      // added: 3, 4 and 1 give 3/4, 7 and 8.
      label->SetText(Number(g) + "/" + Number(node.hVal) + "\n" + Number(g + node.hVal) + "\n" +
                     Number(g + node.hVal + node.cVal));
    }
}

void TestGrid::Save() {
  // Runs while the preferences still hold the earlier record, which is overwritten at the end.
  SavePrev(*_grid, object().engine().preferences());
  TestGridSaveObj record;
  record.grid = FlattenGrid(*_grid);
  record.choosen1 = _begin;
  record.choosen2 = _end;
  if (render::CameraComponent* camera = render::CameraComponent::main()) {
    record.camPos = camera->object().transform().position();
    record.ort = camera->orthographicSize;
  }
  object().engine().preferences().SetString(TestGridSaveObj::GRIDSAVE, record.ToJson());
}

Routine TestGrid::CellDraw() {
  _pathGrids.push_back(std::make_unique<DTGridPathfind>(*_grid));
  // Held by pointer in _pathGrids, so this reference survives the vector growing when F is pressed
  // again during the search.
  DTGridPathfind& search = *_pathGrids.back();
  _pathGrid = &search;
  co_await search.FindDebugPath(_begin.x, _begin.y, _end.x, _end.y, kWidth, cell::kCustom,
                                [this] { Redraw(); });
  // Carving starts after the search has ended, so the search never sees its own corridor.
  const std::vector<Int2> path = search.pathNodes();
  Int2 step{};
  for (std::size_t i = 0; i < path.size(); ++i) {
    step = CarvePathNode(*_grid, path, i, step);
    // Half a second of real time per node, so a path of 20 nodes takes about 10 seconds to appear.
    co_await WaitRealSeconds{0.5f};
    Redraw();
  }
  Redraw();
}

void TestGrid::Update() {
  Input& input = object().engine().input();
  render::CameraComponent* camera = render::CameraComponent::main();
  // These report held buttons, so dragging paints a stroke. If several are held, left wins over
  // right, and right over middle.
  const bool left = input.GetMouseButton(MouseButton::Left);
  const bool right = input.GetMouseButton(MouseButton::Right);
  const bool middle = input.GetMouseButton(MouseButton::Middle);
  if ((left || right || middle) && camera) {
    const Vector2 mouse = input.mousePosition();
    const Int2 c = NearestCell(camera->ScreenToWorldPoint({mouse.x, mouse.y, 0}));
    if (_grid->Valid(c.x, c.y)) {
      if (_findPathMode) {
        (left ? _begin : _end) = c;
        Redraw();
      } else {
        _grid->SetCell(c.x, c.y, left ? cell::kFloor : right ? cell::kEmpty : cell::kCustom);
        Redraw();
      }
    }
  }
  if (camera) {
    const auto axis = [&](Key minus, Key minusAlt, Key plus, Key plusAlt) {
      // Opposite keys cancel out to 0.
      return (input.GetKey(plus) || input.GetKey(plusAlt) ? 1.0f : 0.0f) -
             (input.GetKey(minus) || input.GetKey(minusAlt) ? 1.0f : 0.0f);
    };
    const Vector3 move{axis(Key::LeftArrow, Key::A, Key::RightArrow, Key::D),
                       axis(Key::DownArrow, Key::S, Key::UpArrow, Key::W), 0};
    Transform& t = camera->object().transform();
    t.SetPosition(t.position() + move * (kCameraSpeed * Time::deltaTime()));
    // Scrolling up zooms in; the floor of 1 keeps the view from shrinking to nothing or turning
    // over.
    camera->orthographicSize = std::max(1.0f, camera->orthographicSize - input.mouseScrollDelta().y);
  }
  if (input.GetKeyDown(Key::U)) Save();
  if (_mesh) _mesh->markChanged();
  if (input.GetKeyDown(Key::F)) StartRoutine(CellDraw());
  if (input.GetKeyDown(Key::Space)) _findPathMode = !_findPathMode;
}

}  // namespace quarnel::levels
