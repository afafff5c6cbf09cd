/*
 * Turns a level plan into scene objects in a single forward pass. Three cursors, for placements,
 * floor planes and doors, are shared by the methods and never step back, so the plan must list its
 * entries in the order they are stood: custom rooms, then room by room, then what lies outside
 * rooms. Each room collects its walls, doors and floor in a node that both its entity and the
 * result hold. Small outside pieces are merged once they all stand, and spawners come last because
 * they take the door lists of finished rooms.
 */
#include "levels/LevelSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "combat/config/SCRPlayer.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameBoosterComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "levels/ArenaBehaviours.h"
#include "levels/CreatePlaneObj.h"
#include "levels/LevelMeshMerge.h"
#include "levels/LevelTemplateBehaviours.h"
#include "levels/RoomNavMesh.h"
#include "levels/RoomObjNode.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Resources.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshCombine.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"

namespace quarnel::levels {

namespace {

// Height of the boxes that stand for obstacle tiles in the navigation bake; centred at half of it,
// they reach from 0 to 2.
constexpr float kTileBlockHeight = 2.0f;

// Turns a missing layer into an Error naming it, so callers never get a negative index from here.
int Layer(const Layers& layers, const char* name) {
  const int layer = layers.NameToLayer(name);
  if (layer < 0)
    throw Error(std::string("The layer \"") + name + "\" is missing", "add it to Settings/Layers");
  return layer;
}

// The minimap's floor material, from the minimap settings when they exist.
std::string MinimapMaterialPath(Resources& resources, const std::string& fallback) {
  // Both missing settings and an empty material name in them lead to the fallback, which is the
  // location's floor material.
  const TextAsset* text = resources.LoadText(SCRMinimap::Path);
  if (!text) return fallback;
  const std::string material = SCRMinimap::Parse(text->text, SCRMinimap::Path)->defaultMaterial;
  return material.empty() ? fallback : material;
}

// Good for one plan: Stand moves the result out and leaves the cursors at the end. It keeps
// references to the plan, location and contexts, so these must outlive it.
class Stander {
 public:
  Stander(const LevelPlan& plan, const SCRLocation& location, Contexts& contexts, Engine& engine,
          render::CameraComponent* cubemapCamera)
      : _plan(plan),
        _location(location),
        _contexts(contexts),
        _camera(cubemapCamera),
        _resources(engine.resources()),
        _render(render::RenderWorld::Of(engine)),
        _floorLayer(engine.layers().NameToLayer("Water")),
        _minimapLayer(Layer(engine.layers(), "Minimap")),
        _activatorLayer(Layer(engine.layers(), "PlayerInteractible")) {
    // The floor material is required and throws here, before Stand has created any object; a
    // missing minimap material only logs a warning and borrows the floor's.
    _floorMaterial = MaterialAt(location.floorMat);
    const std::string minimap = MinimapMaterialPath(_resources, location.floorMat);
    _minimapMaterial = _render.loadMaterial(minimap);
    if (!_minimapMaterial) {
      Log::Warning("Level: no minimap material at \"" + minimap + "\", the minimap shows the floor material");
      _minimapMaterial = _floorMaterial;
    }
  }

  StoodLevel Stand() {
    // Must exist before the first StandFloors call, which hangs a copy of each plane under it.
    _level.minimap = &Objects::Create("__Minimap");
    auto minimapNode = std::make_shared<::VertexNode>(0, 0, true);
    minimapNode->Obstacle = _level.minimap;
    _contexts.game->CreateEntity()->AddRoomObj(minimapNode);

    // Takes only the leading run of custom rooms. One listed after another kind would be picked up
    // by a later loop as a plain piece, without the navigation bake.
    while (_next < _plan.placements.size() && _plan.placements[_next].kind == PieceKind::CustomRoom)
      BakeBossRoom(Place(_plan.placements[_next++], nullptr));
    SceneObject& generated = Objects::Create("GeneratedLevel");
    _level.respawn = &Objects::Create("__Respawn", &generated.transform());
    _level.respawn->transform().SetPosition(_plan.respawn);
    _level.respawn->SetTag("Respawn");

    // The capture camera is active only while rooms are being stood, since each StandRoom renders
    // its own cubemap. A null camera skips the switching.
    if (_camera) _camera->object().SetActive(true);
    for (int k = 0; k < static_cast<int>(_plan.rooms.size()); ++k) StandRoom(k);
    if (_camera) _camera->object().SetActive(false);

    SceneObject& corridors = Objects::Create("Coridors");
    SceneObject* decals = nullptr;
    SceneObject* blank = nullptr;
    while (_floor < _plan.floors.size()) StandFloors(nullptr, nullptr);
    // Whatever the rooms did not take goes by group; groups other than decals and blanks fall to
    // the corridors object. The decal and blank parents are made on first use, so a plan without
    // such pieces gets no empty objects.
    for (; _next < _plan.placements.size(); ++_next) {
      const Placement& p = _plan.placements[_next];
      Transform* parent = &corridors.transform();
      if (p.group == PlanGroup::Decals) {
        if (!decals) decals = &Objects::Create("_Decals");
        parent = &decals->transform();
      } else if (p.group == PlanGroup::Blank) {
        if (!blank) blank = &Objects::Create("Blank");
        parent = &blank->transform();
      }
      Place(p, parent);
    }
    // Runs after the loop above because merging gathers the renderers already under the parent; a
    // piece added later would stay out of the squares.
    for (SceneObject* pieces : {blank, decals})
      if (pieces) MergeInSquares(*pieces);
    // Needs the rooms finished, as each spawner reads its room's Blocks, and must precede the move
    // of _level.
    for (const ArenaSpawner& spawner : _plan.spawners) StandSpawner(spawner);
    return std::move(_level);
  }

 private:
  // The boss room stands on its own floor, apart from the planned rooms: without a mesh of its own the boss
  // could not walk, and its jumps and the illusionist's copies would land in the nearest arena, behind the
  // closed gate. Its walls (any collider taller than a step) stand on the mesh as blocks.
  static void BakeBossRoom(SceneObject& room) {
    // Custom rooms without a boss controller are left as placed.
    if (!room.GetComponent<BossArenaController>()) return;
    const auto& surface = room.AddComponent<navigation::NavMeshSurface>();
    auto& mesh = room.AddComponent<RoomNavMesh>();
    std::vector<physics::BoxCollider*> boxes;
    room.GetComponentsInChildren(boxes);
    for (const physics::BoxCollider* box : boxes) {
      const Transform& t = box->transform();
      // The height compared is the scaled one: size.y 1.5 under a scale of 2 counts as 3. The
      // absolute value keeps a negative scale from making a tall wall look low.
      if (box->isTrigger || !box->enabled() ||
          std::fabs(box->size.y * t.lossyScale().y) <= surface.agentClimb)
        continue;
      // Grows a world-space box around the eight corners, starting from the centre. The three bits
      // of corner pick the signs: 5 is binary 101, so +x, -y, +z. A turned collider gets bounds
      // larger than itself: a unit square turned by 45 degrees blocks about 1.41 by 1.41.
      Vector3 lo = t.TransformPoint(box->center), hi = lo;
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 h = box->size * 0.5f;
        const Vector3 w = t.TransformPoint(
            box->center + Vector3{corner & 1 ? h.x : -h.x, corner & 2 ? h.y : -h.y, corner & 4 ? h.z : -h.z});
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
      }
      mesh.obstacles.push_back(render::Bounds::FromMinMax(lo, hi));
    }
    // Baked last, so that the obstacles gathered above are already in the mesh's list.
    mesh.Bake();
  }

  // Looks each path up once and remembers the pointer. The map's transparent comparison finds a
  // string_view without building a string, while the stored key is a string of its own and so does
  // not depend on the plan's text.
  const ObjectTemplate& TemplateAt(std::string_view path) {
    auto it = _templates.find(path);
    if (it != _templates.end()) return *it->second;
    const ObjectTemplate* found = _resources.LoadTemplate(path);
    if (!found)
      throw Error("No level piece at \"" + std::string(path) + "\"", "check the location configuration");
    _templates.emplace(std::string(path), found);
    return *found;
  }
  render::Material* MaterialAt(const std::string& path) {
    render::Material* m = _render.loadMaterial(path);
    if (!m) throw Error("No material at \"" + path + "\"", "check the location configuration");
    return m;
  }

  SceneObject& Place(const Placement& p, Transform* parent) {
    SceneObject& made =
        Objects::Instantiate(TemplateAt(p.templatePath), p.position, Quaternion::Euler(0, p.yaw, 0), parent);
    // Plan positions are scene points, so the pose is set again in world space; the piece then
    // ends up there whatever pose its parent has.
    if (parent) made.transform().SetPositionAndRotation(p.position, Quaternion::Euler(0, p.yaw, 0));
    return made;
  }

  // The planes of one "_FloorParent" rectangle; returns the parent, or null when no floors are left. They
  // draw as one merged mesh of their quads (the floor shader draws the cells from the world position, so a
  // quad looks as its cells would), a room's with a material of its own for the capture; the planes keep
  // their colliders.
  SceneObject* StandFloors(Transform* parent, ::VertexNode* room) {
    // With at least one plane left, the loop below always takes one, as the group is read from
    // that same plane. This is what makes planes.front() valid further down.
    if (_floor >= _plan.floors.size()) return nullptr;
    const int group = _plan.floors[_floor].floorParent;
    SceneObject& floorParent = Objects::Create("_FloorParent", parent);
    std::vector<render::MeshRenderer*> planes;
    for (; _floor < _plan.floors.size() && _plan.floors[_floor].floorParent == group; ++_floor) {
      const FloorPlane& f = _plan.floors[_floor];
      // Planes of equal size share one quad, across rooms and corridors and with their minimap
      // copies.
      std::shared_ptr<render::Mesh>& quad = _quads[{f.size.x, f.size.y}];
      if (!quad) quad = MakePlaneQuad(f.size.x, f.size.y);
      // Cells are centred on whole coordinates, hence the half step back: cell 3 with size 2
      // covers 2.5 to 4.5.
      SceneObject& plane =
          CreatePlane(static_cast<float>(f.cell.x) - 0.5f, static_cast<float>(f.cell.y) - 0.5f, f.size.x,
                      f.size.y, _floorLayer, _floorMaterial, quad);
      plane.transform().SetParent(&floorParent.transform(), true);
      planes.push_back(plane.GetComponent<render::MeshRenderer>());
      // Copied while the plane still draws by itself, before the merge below, so the minimap keeps
      // one quad per plane with its own layer and material.
      SceneObject& copy = Objects::Instantiate(plane, &_level.minimap->transform());
      copy.transform().SetPositionAndRotation(plane.transform().position(), plane.transform().rotation());
      copy.SetLayer(_minimapLayer);
      copy.GetComponent<render::MeshFilter>()->setMesh(quad);
      copy.GetComponent<render::MeshRenderer>()->setSharedMaterial(_minimapMaterial);
    }
    SceneObject* drawn = &planes.front()->object();
    // A single plane is shown as it is; merging starts at two.
    if (planes.size() >= 2) {
      drawn =
          render::ShowCombined(planes, _floorMaterial, render::CombineMeshes(render::CombineParts(planes)));
      drawn->transform().SetParent(&floorParent.transform(), true);
    }
    // Corridor sections pass no room, so they keep the shared floor material and are listed in no
    // node.
    if (room) {
      drawn->GetComponent<render::MeshRenderer>()->material();  // its own copy for the capture
      room->Objects.push_back(drawn);
    }
    return &floorParent;
  }

  // The fillers that line the walls from outside and the decals on the walls: hundreds of small pieces each
  // drawn on its own. Merged in squares of kSquare cells a side, the faces between touching ones go and
  // so do their separate draws, while the squares stay small enough for a camera to leave out those it
  // does not see. Their colliders stay.
  static void MergeInSquares(SceneObject& root) {
    constexpr float kSquare = 8;
    // The material is part of the key because a merged mesh is drawn with just one.
    std::map<std::tuple<render::Material*, int, int>, std::vector<render::MeshRenderer*>> squares;
    std::vector<render::MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers);
    for (render::MeshRenderer* renderer : renderers) {
      const auto* filter = renderer->object().GetComponent<render::MeshFilter>();
      if (!renderer->enabled() || !filter || !filter->sharedMesh()) continue;
      const Vector3 at = renderer->object().transform().position();
      // Rounds down rather than toward zero, so squares stay equal in size across the origin: x
      // 7.9 falls in square 0, x 8 in square 1 and x -1 in square -1.
      squares[{renderer->sharedMaterial, static_cast<int>(std::floor(at.x / kSquare)),
               static_cast<int>(std::floor(at.z / kSquare))}]
          .push_back(renderer);
    }
    for (const auto& [square, members] : squares) {
      // A piece alone in its square gains nothing from merging and keeps its own renderer.
      if (members.size() < 2) continue;
      render::Material* material = std::get<0>(square);
      // At full detail, as each drew on its own: boxes have no coarser stand-in, a flattened sphere keeps
      // its own mesh.
      SceneObject* drawn = render::ShowCombined(
          members, material,
          MergeLevelPieces(render::CombineParts(members), std::numeric_limits<float>::infinity(),
                           DrawsOpaqueCulled(material)));
      drawn->transform().SetParent(&root.transform(), true);
    }
  }

  // Expects the cursors to stand at room k's first entries, which holds because Stand calls it
  // with k rising from 0.
  void StandRoom(int k) {
    const PlannedRoom& planned = _plan.rooms[k];
    // The plan stores rooms in grid cells; adding the grid offset brings the position back to the
    // layout plane the node uses.
    auto node = std::make_shared<::VertexNode>(planned.pos + _plan.lowest, planned.size, true);
    node->Custom = planned.custom;
    SceneObject& roomObject = Objects::Create("__Generated Room " + std::to_string(k));
    SceneObject& floorAndWalls = Objects::Create("__Generated Floor And Walls", &roomObject.transform());
    SceneObject* floors = nullptr;
    // Takes at most one floor rectangle. When the next plane belongs elsewhere, floors stays null
    // and the room gets no navigation mesh.
    if (_floor < _plan.floors.size() && _plan.floors[_floor].room == k)
      floors = StandFloors(&floorAndWalls.transform(), node.get());

    node->CameraRecord = &Objects::Create("__Camera record", &roomObject.transform());
    node->CameraRecord->transform().SetPosition(planned.cameraRecord);
    SceneObject& obstacles = Objects::Create("__Obstacles", &roomObject.transform());
    std::vector<render::Bounds> footprints;
    // The limit is an index into the whole placement list, not a count within the room; the run
    // also ends at the first placement of another room.
    const auto placeRoomPieces = [&](std::size_t until) {
      for (; _next < until && _next < _plan.placements.size() && _plan.placements[_next].room == k; ++_next) {
        const Placement& p = _plan.placements[_next];
        const bool tile = p.group == PlanGroup::Obstacles;
        SceneObject& made = Place(p, tile ? &obstacles.transform() : &floorAndWalls.transform());
        if (!tile) {
          node->Walls.push_back(&made);
          continue;
        }
        // Cell 4 with a footprint of 2 covers 3.5 to 5.5: centre 4 + 1 - 0.5 = 4.5, half extent 1.
        const Vector3 centre{p.cell.x + p.footprint.x * 0.5f - 0.5f, kTileBlockHeight * 0.5f,
                             p.cell.y + p.footprint.y * 0.5f - 0.5f};
        footprints.push_back(
            {centre, Vector3{p.footprint.x * 0.5f, kTileBlockHeight * 0.5f, p.footprint.y * 0.5f}});
      }
    };
    // Places the pieces the capture should show, renders it, then places the rest of the room,
    // which therefore does not appear in the cubemap.
    placeRoomPieces(planned.captureAfterPlacements);
    node->RenderCubemap(_render, _camera);
    placeRoomPieces(_plan.placements.size());
    node->Obstacle = &obstacles;
    // A non-null floors means StandFloors has just advanced the cursor, so the entry before it is
    // this room's last plane. The bake waits for both placement rounds, so tiles placed after the
    // capture block walking too.
    if (floors && _plan.floors[_floor - 1].navigation) {
      floors->AddComponent<navigation::NavMeshSurface>();
      auto& mesh = floors->AddComponent<RoomNavMesh>();
      mesh.obstacles = std::move(footprints);
      mesh.Bake();
    }
    // Doors are skipped for custom rooms without moving the door cursor, so the plan must list
    // none for them; the cursor would stop there and later rooms would get no doors.
    if (!planned.custom) StandDoors(k, roomObject, *node);
    _contexts.game->CreateEntity()->AddRoomObj(node);
    // The node is moved away here, so this must stay the last use of it.
    _level.rooms.push_back(std::move(node));
  }

  void StandDoors(int k, SceneObject& roomObject, ::VertexNode& node) {
    SceneObject& blocks = Objects::Create("__Blocks", &roomObject.transform());
    for (; _door < _plan.doors.size() && _plan.doors[_door].room == k; ++_door) {
      const DoorOpening& d = _plan.doors[_door];
      SceneObject& made =
          Objects::Instantiate(TemplateAt(_location.blockWall),
                               Vector3{static_cast<float>(d.centre.x), 0, static_cast<float>(d.centre.y)},
                               Quaternion::Euler(0, d.yaw, 0), &blocks.transform());
      auto* wall = made.GetComponent<BlockWall>();
      // Checked before use, since both objects are dereferenced just below.
      if (!wall || !wall->openGo || !wall->scaleObj)
        throw Error(_location.blockWall + ": the door piece needs a BlockWall with openGo and scaleObj");
      Transform& scaled = wall->scaleObj->transform();
      // The template is one cell wide, so only the extra cells add to the scale: 1 cell leaves it
      // alone, 3 cells add scaleVector twice.
      scaled.SetLocalScale(scaled.localScale() + wall->scaleVector * static_cast<float>(d.cells - 1));
      // Doors start open, with the blocking object inactive. The node's list is how the room's
      // spawner later gets hold of it.
      wall->openGo->SetActive(false);
      node.Blocks.push_back(wall->openGo);
    }
  }

  void StandSpawner(const ArenaSpawner& spawner) {
    SceneObject& spawn = Objects::Create("HelloWorld");
    spawn.transform().SetPosition(spawner.centre);
    auto& controller = spawn.AddComponent<SpawnerController>();
    controller.radiusSpawn = spawner.radiusSpawn;
    controller.transformCenter = &spawn.transform();
    // A spawner whose index matches no room still stands, but has no doors to control.
    if (spawner.room >= 0 && spawner.room < static_cast<int>(_level.rooms.size()))
      controller.blocks = _level.rooms[static_cast<std::size_t>(spawner.room)]->Blocks;
    const ActivatorBox box{spawner.centre, spawner.triggerSize};
    controller.RegisterActivators(std::span(&box, 1), _activatorLayer);
    _level.spawners.push_back(&spawn);
  }

  const LevelPlan& _plan;
  const SCRLocation& _location;
  Contexts& _contexts;
  render::CameraComponent* _camera;
  Resources& _resources;
  render::RenderWorld& _render;
  int _floorLayer, _minimapLayer, _activatorLayer;
  render::Material* _floorMaterial = nullptr;
  render::Material* _minimapMaterial = nullptr;
  std::map<std::string, const ObjectTemplate*, std::less<>> _templates;
  std::map<std::pair<int, int>, std::shared_ptr<render::Mesh>> _quads;
  // Next entries still to be stood in the plan's placements, floors and doors.
  std::size_t _next = 0, _floor = 0, _door = 0;
  StoodLevel _level;
};

}  // namespace

StoodLevel StandLevel(const LevelPlan& plan, const SCRLocation& location, Contexts& contexts, Engine& engine,
                      render::CameraComponent* cubemapCamera) {
  // The temporary lives just for this call; the result keeps the room nodes alive through shared
  // pointers.
  return Stander(plan, location, contexts, engine, cubemapCamera).Stand();
}

}  // namespace quarnel::levels
