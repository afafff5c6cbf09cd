// One generated stage stood in a headless scene: objects, navigation, doors, minimap copies, merging and
// the start-up routine's fallback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "LevelSceneFixture.h"
#include "combat/boosters/BoosterTrigger.h"
#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/Global/Global.h"
#include "data/generated/Input/Input.h"
#include "data/generated/TotalGame/TotalGame.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameSceneComponents.h"
#include "data/generated/components/GlobalComponents.h"
#include "data/generated/components/TotalgameComponents.h"
#include "levels/ArenaBehaviours.h"
#include "levels/CombineRoomObjSystem.h"
#include "levels/CreatePlaneObj.h"
#include "levels/DTTestController.h"
#include "levels/LevelBuildRoutine.h"
#include "levels/LevelSceneBuilder.h"
#include "levels/LevelTemplateBehaviours.h"
#include "levels/RegisterLevels.h"
#include "levels/RoomObjNode.h"
#include "levels/SCRAllLocations.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Objects.h"
#include "platform/engine/Preferences.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/Path.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "runtime/roots/GameController.h"
#include "runtime/roots/RuntimeTypes.h"
#include "runtime/save/SaveController.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SourceDir.h"

namespace quarnel::levels {
namespace {

TEST_F(LevelSceneTest, StandsTheNamedObjectsEntitiesAndMinimapCopies) {
  Stand(3);
  const LevelPlan& plan = planned.plan;
  ASSERT_NE(Objects::Find("GeneratedLevel"), nullptr);
  SceneObject* respawn = Objects::FindWithTag("Respawn");
  ASSERT_EQ(respawn, stood.respawn);
  EXPECT_EQ(respawn->name(), "__Respawn");
  EXPECT_EQ(respawn->transform().position(), plan.respawn);
  EXPECT_EQ(Contexts::sharedInstance().game->GetGroup(GameMatcher::RoomObj()).GetEntities().size(),
            plan.rooms.size() + 1);

  // Every floor plane has a minimap copy on "Minimap" drawing with its own mesh; the main floors stay on
  // "Water" with a material of their own for the room's capture.
  ASSERT_EQ(stood.minimap->childCount(), plan.floors.size());
  for (std::size_t i = 0; i < stood.minimap->childCount(); ++i) {
    const SceneObject& copy = stood.minimap->child(i);
    EXPECT_EQ(copy.layer(), Layer("Minimap"));
    EXPECT_NE(copy.GetComponent<render::MeshFilter>()->sharedMesh(), nullptr);
    EXPECT_NE(copy.GetComponent<physics::BoxCollider>(), nullptr);  // copies carry their colliders
  }
  // A camera showing only "Minimap" sees the copies and nothing else of the level.
  Objects::Visit(true, [&](SceneObject& o) {
    if (o.layer() == Layer("Minimap")) {
      EXPECT_EQ(o.parent(), stood.minimap) << o.name();
    }
    return true;
  });
  const ::VertexNode& start = *stood.rooms[3];
  ASSERT_FALSE(start.Objects.empty());
  for (const SceneObject* plane : start.Objects) {
    EXPECT_EQ(plane->layer(), Layer("Water"));
    const render::Material* own = plane->GetComponent<render::MeshRenderer>()->drawnMaterial();
    EXPECT_NE(own, plane->GetComponent<render::MeshRenderer>()->sharedMaterial);
    EXPECT_EQ(own->GetFloat("_AngleThreshold"), -0.1f);
  }
  EXPECT_EQ(start.CameraRecord->transform().localScale(),
            (Vector3{static_cast<float>(start.Size.x), 7, static_cast<float>(start.Size.y)}));

  ASSERT_EQ(stood.spawners.size(), 3u);
  for (std::size_t k = 0; k < stood.spawners.size(); ++k) {
    const SceneObject* spawner = stood.spawners[k];
    EXPECT_EQ(spawner->name(), "HelloWorld");
    EXPECT_EQ(spawner->layer(), Layer("PlayerInteractible"));
    const auto* box = spawner->GetComponent<physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->center, (Vector3{0, 0, 0}));
    const auto* controller = spawner->GetComponent<SpawnerController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->arenaActivator(), nullptr);
    EXPECT_EQ(controller->radiusSpawn, planned.plan.spawners[k].radiusSpawn);
    // The arena's doors are the spawner's blocks.
    const int room = planned.plan.spawners[k].room;
    EXPECT_EQ(controller->blocks, stood.rooms[static_cast<std::size_t>(room)]->Blocks);
    EXPECT_FALSE(controller->blocks.empty());
  }
}

TEST_F(LevelSceneTest, RoomsHaveNavigationInsideAndNoneThroughTheCorridors) {
  Stand(5);
  const auto& world = navigation::Navigation::current().world();
  const LevelPlan& plan = planned.plan;
  std::vector<Vector3> centres;
  for (std::size_t k = 0; k < plan.rooms.size(); ++k) {
    const PlannedRoom& room = plan.rooms[k];
    if (room.custom) continue;
    // Across the floor ring just inside the walls, from one corner to the opposite one.
    const float h = room.size.x / 2 - 3.0f;  // the floor ring between an arena's band and centre
    const Vector3 c{static_cast<float>(room.pos.x), 0, static_cast<float>(room.pos.y)};
    navigation::Path path;
    EXPECT_TRUE(world.CalculatePath(c + Vector3{-h, 0, -h}, c + Vector3{h, 0, h}, &path)) << "room " << k;
    EXPECT_EQ(path.status, navigation::PathStatus::Complete) << "room " << k;
    centres.push_back(c + Vector3{-h, 0, -h});
  }
  // Obstacle tiles are cut out of their room's mesh.
  int tiles = 0;
  for (const Placement& p : plan.placements) {
    if (p.kind != PieceKind::CentreTile && p.kind != PieceKind::BandTile) continue;
    ++tiles;
    Vector3 onMesh;
    EXPECT_FALSE(world.SamplePosition(p.position, 0.3f, &onMesh))
        << p.templatePath << " at " << p.cell.x << "," << p.cell.y;
  }
  EXPECT_GT(tiles, 0);
  ASSERT_GE(centres.size(), 2u);
  navigation::Path between;
  world.CalculatePath(centres[0], centres[1], &between);
  EXPECT_NE(between.status, navigation::PathStatus::Complete);
  EXPECT_EQ(world.meshes().size(), 4u);  // the arenas and the start room
}

TEST_F(LevelSceneTest, DoorPiecesStandOpenAndStretchedAcrossTheirOpenings) {
  Stand(7);
  const LevelPlan& plan = planned.plan;
  for (std::size_t k = 0; k < plan.rooms.size(); ++k) {
    std::vector<const DoorOpening*> doors;
    for (const DoorOpening& d : plan.doors)
      if (d.room == static_cast<int>(k)) doors.push_back(&d);
    const ::VertexNode& room = *stood.rooms[k];
    ASSERT_EQ(room.Blocks.size(), doors.size()) << "room " << k;
    for (std::size_t i = 0; i < doors.size(); ++i) {
      EXPECT_FALSE(room.Blocks[i]->activeSelf());
      const BlockWall* wall = room.Blocks[i]->parent()->GetComponent<BlockWall>();
      ASSERT_NE(wall, nullptr);
      EXPECT_FLOAT_EQ(wall->scaleObj->transform().localScale().z, static_cast<float>(doors[i]->cells));
    }
  }
  EXPECT_FALSE(stood.rooms[0]->Blocks.empty());
}

TEST_F(LevelSceneTest, MergingReplacesRoomPiecesSharingAMaterial) {
  Stand(9);
  std::size_t drawnBefore = 0;
  for (auto* r : Objects::FindAllOfType<render::MeshRenderer>()) drawnBefore += r->enabled();
  CombineRoomObjSystem(Contexts::sharedInstance()).Initialize();
  std::size_t merged = 0, drawnAfter = 0;
  for (auto* r : Objects::FindAllOfType<render::MeshRenderer>()) {
    drawnAfter += r->enabled();
    merged += r->object().name() == "__GeneratedMesh";
  }
  EXPECT_GT(merged, 0u);
  EXPECT_LT(drawnAfter, drawnBefore);
  // The arena's wall bodies draw through the merged mesh, and their colliders stay.
  const SceneObject* wall = stood.rooms[0]->Walls.front();
  std::vector<render::MeshRenderer*> renderers;
  wall->GetComponentsInChildren(renderers);
  for (const auto* r : renderers) EXPECT_FALSE(r->enabled());
  std::vector<physics::BoxCollider*> colliders;
  wall->GetComponentsInChildren(colliders);
  ASSERT_FALSE(colliders.empty());
  for (const auto* c : colliders) EXPECT_TRUE(c->enabled());
}

// How often the up-facing triangles of a mesh placed by `model` cover the centre of each cell, each cell
// one unit around an integer (x, z); a centre on an edge counts for the triangles on one side of it only.
using Coverage = std::map<std::pair<int, int>, int>;
void AddCoverage(const render::Mesh& mesh, const render::Matrix4& model, Coverage& cells) {
  const auto& t = mesh.triangles();
  const auto& v = mesh.vertices();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    const Vector3 a = render::TransformPoint(model, v[t[i]]), b = render::TransformPoint(model, v[t[i + 1]]),
                  c = render::TransformPoint(model, v[t[i + 2]]);
    const auto side = [](Vector3 p, Vector3 q, float x, float z) {
      return (q.z - p.z) * (x - p.x) - (q.x - p.x) * (z - p.z);
    };
    if (side(a, b, c.x, c.z) <= 0) continue;  // faces down: the cameras look from above
    // Left edges own their points, right ones do not (a top-left rule), so a centre on a shared edge
    // counts once.
    const auto owns = [&](Vector3 p, Vector3 q, float x, float z) {
      const float s = side(p, q, x, z);
      return s > 0 || (s == 0 && (q.z > p.z || (q.z == p.z && q.x < p.x)));
    };
    for (int x = static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))); x <= std::max({a.x, b.x, c.x}); ++x)
      for (int z = static_cast<int>(std::floor(std::min({a.z, b.z, c.z}))); z <= std::max({a.z, b.z, c.z});
           ++z) {
        const float px = static_cast<float>(x), pz = static_cast<float>(z);
        if (owns(a, b, px, pz) && owns(b, c, px, pz) && owns(c, a, px, pz)) ++cells[{x, z}];
      }
  }
}

// Every planned floor cell once.
Coverage PlannedFloor(const LevelPlan& plan) {
  Coverage floor;
  for (const FloorPlane& f : plan.floors)
    for (int x = 0; x < f.size.x; ++x)
      for (int z = 0; z < f.size.y; ++z) ++floor[{f.cell.x + x, f.cell.y + z}];
  return floor;
}

// What the enabled renderers on `layer` draw, cell by cell.
Coverage DrawnCells(int layer) {
  Coverage cells;
  for (const auto* r : Objects::FindAllOfType<render::MeshRenderer>())
    if (r->enabled() && r->object().activeInHierarchy() && r->object().layer() == layer)
      AddCoverage(*r->object().GetComponent<render::MeshFilter>()->sharedMesh(),
                  render::ToMatrix4(r->object().transform().localToWorldMatrix()), cells);
  return cells;
}

// The main floor draws the planes of each rectangle as one merged mesh of their quads; the minimap draws
// one merged mesh of a quad per plane. Both cover every planned cell exactly once, and each
// room's floor draws with the material its capture set up.
class LevelFloorTest : public LevelSceneTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(LevelFloorTest, TheMergedFloorsCoverEachFloorCellOnce) {
  const std::uint32_t seed = GetParam();
  Stand(seed);
  CombineRoomObjSystem(Contexts::sharedInstance()).Initialize();
  const Coverage floor = PlannedFloor(planned.plan);
  EXPECT_EQ(DrawnCells(Layer("Water")), floor) << "seed " << seed;
  EXPECT_EQ(DrawnCells(Layer("Minimap")), floor) << "seed " << seed;
  std::size_t minimapMeshes = 0;
  for (const auto* r : Objects::FindAllOfType<render::MeshRenderer>()) {
    if (!r->enabled() || r->object().layer() != Layer("Minimap")) continue;
    ++minimapMeshes;
    EXPECT_EQ(r->object().GetComponent<render::MeshFilter>()->sharedMesh()->triangles().size(),
              planned.plan.floors.size() * 6);
  }
  EXPECT_EQ(minimapMeshes, 1u) << "seed " << seed;
  for (const auto& room : stood.rooms)
    for (const SceneObject* drawn : room->Objects) {
      const auto* renderer = drawn->GetComponent<render::MeshRenderer>();
      EXPECT_TRUE(renderer->enabled()) << drawn->name();
      EXPECT_TRUE(renderer->drawnMaterial()->HasProperty(render::PropertyToID("_BBoxMax"))) << drawn->name();
    }
  // Every plane keeps its collider for the navigation and the floor checks.
  std::size_t planes = 0;
  for (const auto* box : Objects::FindAllOfType<physics::BoxCollider>())
    planes += box->object().name() == "Plane" && box->object().layer() == Layer("Water") && box->enabled();
  EXPECT_EQ(planes, planned.plan.floors.size()) << "seed " << seed;
}
INSTANTIATE_TEST_SUITE_P(Seeds, LevelFloorTest, ::testing::Values(3u, 9u));

// The fillers draw as merged squares a few cells across, each filler's top once over its cell, while every
// filler keeps its collider; so do the decals on the walls.
TEST_F(LevelSceneTest, FillersAndDecalsDrawMergedInSmallSquares) {
  Stand(3);
  Coverage planted;
  for (const Placement& p : planned.plan.placements)
    if (p.kind == PieceKind::Filler)
      ++planted[{static_cast<int>(std::lround(p.position.x)), static_cast<int>(std::lround(p.position.z))}];
  ASSERT_GT(planted.size(), 50u);
  const SceneObject* blank = Objects::Find("Blank");
  ASSERT_NE(blank, nullptr);
  std::vector<render::MeshRenderer*> renderers;
  blank->GetComponentsInChildren(renderers);
  Coverage drawn;
  std::size_t draws = 0;
  for (const auto* r : renderers) {
    if (!r->enabled()) continue;
    ++draws;
    const render::Mesh& mesh = *r->object().GetComponent<render::MeshFilter>()->sharedMesh();
    const render::Matrix4 model = render::ToMatrix4(r->object().transform().localToWorldMatrix());
    AddCoverage(mesh, model, drawn);
    const render::Bounds bounds = mesh.bounds().transformed(model);
    EXPECT_LE(std::max(bounds.size().x, bounds.size().z), 8.0f) << r->object().name();
  }
  EXPECT_EQ(drawn, planted);
  EXPECT_LT(draws * 4, planted.size());
  std::vector<physics::BoxCollider*> colliders;
  blank->GetComponentsInChildren(colliders);
  EXPECT_EQ(colliders.size(), planted.size());
  for (const auto* c : colliders) EXPECT_TRUE(c->enabled());

  const auto decals = std::count_if(planned.plan.placements.begin(), planned.plan.placements.end(),
                                    [](const Placement& p) { return p.kind == PieceKind::Decal; });
  ASSERT_GT(decals, 20);
  renderers.clear();
  Objects::Find("_Decals")->GetComponentsInChildren(renderers);
  const auto decalDraws = std::count_if(renderers.begin(), renderers.end(),
                                        [](const render::MeshRenderer* r) { return r->enabled(); });
  EXPECT_LT(decalDraws * 2, decals);
}

// A plane is one quad over its cells whose uv, at every corner of its grid, is the grid's c/(x + 1),
// r/(y + 1): the floor shader draws the cells themselves from the world position, so it looks as they did.
TEST_F(LevelSceneTest, CreatePlaneCoversItsCellsWithTheGridsLookAndItsCollider) {
  struct Case {
    int x, y;
  } cases[] = {{1, 1}, {2, 3}, {7, 1}, {12, 9}};
  for (const Case& c : cases) {
    SceneObject& plane = CreatePlane(0.5f, 1.5f, c.x, c.y, Layer("Water"), nullptr);
    const render::Mesh* mesh = plane.GetComponent<render::MeshFilter>()->sharedMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->triangles().size(), 6u);
    Coverage cells, expected;
    AddCoverage(*mesh, render::ToMatrix4(plane.transform().localToWorldMatrix()), cells);
    for (int i = 0; i < c.x; ++i)
      for (int j = 0; j < c.y; ++j) ++expected[{1 + i, 2 + j}];
    EXPECT_EQ(cells, expected) << c.x << "x" << c.y;
    for (const Vector3& n : mesh->normals()) EXPECT_GT(n.y, 0.99f);  // faces up
    // The uv at each grid corner, interpolated in the triangle holding it.
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (int col = 0; col <= c.x; ++col)
      for (int row = 0; row <= c.y; ++row) {
        const Vector2 p{static_cast<float>(col), static_cast<float>(row)};
        bool found = false;
        for (std::size_t i = 0; i < t.size() && !found; i += 3) {
          const Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
          const float area = (b.x - a.x) * (d.z - a.z) - (d.x - a.x) * (b.z - a.z);
          const float wb = ((p.x - a.x) * (d.z - a.z) - (d.x - a.x) * (p.y - a.z)) / area;
          const float wd = ((b.x - a.x) * (p.y - a.z) - (p.x - a.x) * (b.z - a.z)) / area;
          if (wb < -1e-5f || wd < -1e-5f || wb + wd > 1 + 1e-5f) continue;
          found = true;
          const Vector2 uv =
              mesh->uv()[t[i]] * (1 - wb - wd) + mesh->uv()[t[i + 1]] * wb + mesh->uv()[t[i + 2]] * wd;
          EXPECT_NEAR(uv.x, p.x / static_cast<float>(c.x + 1), 1e-5f) << c.x << "x" << c.y << " at " << col;
          EXPECT_NEAR(uv.y, p.y / static_cast<float>(c.y + 1), 1e-5f) << c.x << "x" << c.y << " at " << row;
        }
        EXPECT_TRUE(found) << c.x << "x" << c.y << " corner " << col << "," << row;
      }
    const auto* box = plane.GetComponent<physics::BoxCollider>();
    EXPECT_EQ(box->size, (Vector3{static_cast<float>(c.x), 0.1f, static_cast<float>(c.y)}));
    EXPECT_EQ(box->center, (Vector3{c.x * 0.5f, 0, c.y * 0.5f}));
    EXPECT_EQ(plane.transform().position(), (Vector3{0.5f, 0, 1.5f}));
    EXPECT_EQ(plane.layer(), Layer("Water"));
  }
}

TEST_F(LevelSceneTest, WallPiecesShowOnePackPartAndReportAnEmptySlot) {
  h.WriteContent("Test/Piece.json", R"({"kind": "template", "root": {"name": "Piece",
      "components": [{"type": "ObjTileController", "fields": {"randomPackObjects": ["A", "B", "C"]}}],
      "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}})");
  for (int n = 0; n < 20; ++n) {
    SceneObject* piece = Objects::Instantiate("Test/Piece");
    ASSERT_NE(piece, nullptr);
    int shown = 0;
    for (std::size_t i = 0; i < piece->childCount(); ++i) shown += piece->child(i).activeSelf();
    EXPECT_EQ(shown, 1);
  }
  h.WriteContent("Test/Broken.json", R"({"kind": "template", "root": {"name": "Broken",
      "components": [{"type": "ObjTileController", "fields": {"randomPackObjects": ["A", null]}}],
      "children": [{"name": "A"}]}})");
  h.ClearLog();
  Objects::Instantiate("Test/Broken");
  EXPECT_TRUE(h.Logged(LogType::Exception, "Broken has no pack obj"));
}

TEST_F(LevelSceneTest, TheStartUpRoutineBuildsTheStageOrReturnsToTheMenu) {
  Contexts& contexts = Contexts::sharedInstance();
  contexts.totalGame->SetLocation(2, 1);
  auto finished = std::make_shared<bool>(false);
  Routine built = BuildLevel(contexts, h.engine(), finished);
  built.Step();  // the whole build is its first step
  EXPECT_TRUE(*finished);
  EXPECT_NE(Objects::Find("__Generated Room 0"), nullptr);

  contexts.totalGame->ReplaceLocation(9, 1);  // no such location
  auto failed = std::make_shared<bool>(false);
  h.ClearLog();
  Routine refused = BuildLevel(contexts, h.engine(), failed);
  refused.Step();
  EXPECT_FALSE(*failed);
  EXPECT_TRUE(h.Logged(LogType::Error, "location 9 is not configured"));
  ASSERT_TRUE(contexts.global->hasLoadedScene());
  EXPECT_EQ(contexts.global->loadedScene()->level, "MainMenu");
}

// A stage that cannot be built ends the run as a lost run ends: its takings paid into the profile and,
// once mirrored into the records, onto the file; the run cleared; Game and Input emptied; the menu told.
TEST_F(LevelSceneTest, AStageThatCannotBeBuiltEndsTheRunAndKeepsItsTakings) {
  Contexts& contexts = Contexts::sharedInstance();
  GlobalContext& global = *contexts.global;
  SaveController& save = SaveController::Instance();
  global.ReplaceMoney(50);
  global.ReplaceLevel(2, 10);
  contexts.totalGame->ReplaceLocation(9, 2);  // no such location
  contexts.totalGame->ReplaceAllRewards(7, 1, nullptr);
  contexts.totalGame->ReplaceCollectedExp(100);
  contexts.game->CreateEntity()->isPlayer(true);
  contexts.input->CreateEntity();
  auto moneyMirror = global.CreateCollector({GlobalMatcher::Money().Added()});
  auto finished = std::make_shared<bool>(false);
  Routine refused = BuildLevel(contexts, h.engine(), finished);
  refused.Step();
  EXPECT_FALSE(*finished);
  EXPECT_EQ(global.money()->Value(), 57);
  EXPECT_EQ(global.level()->exp, 110);
  EXPECT_EQ(contexts.totalGame->count(), 0) << "the run is over";
  EXPECT_EQ(contexts.game->count(), 0);
  EXPECT_EQ(contexts.input->count(), 0);
  EXPECT_EQ(global.loadedScene()->level, "MainMenu");
  EXPECT_TRUE(GameController::TakeStageNotBuilt());
  EXPECT_FALSE(GameController::TakeStageNotBuilt()) << "said once";
  for (int frame = 0; frame < 3; ++frame) {
    if (moneyMirror->count() > 0) save.GameProgress.money = global.money()->Value();  // as "Global" does
    moneyMirror->ClearCollectedEntities();
    SaveController::EndOfFrame();
  }
  const Preferences file(h.engine().preferences().file());
  EXPECT_NE(
      file.GetString(SaveController::KeyOf<SaveController::Progress>("GameProgress")).find("\"money\":57"),
      std::string::npos);
}

}  // namespace
}  // namespace quarnel::levels

namespace quarnel::levels {
namespace {

TEST_F(LevelSceneTest, ThePlaySceneStandsAStageAndRunsItsFirstArenaAndFinishOverRealFrames) {
  RegisterLevelsForPlay();
  ASSERT_TRUE(h.LoadScene("PlayScene"));
  for (int frame = 0; frame < 20 && !Objects::FindWithTag("Respawn"); ++frame) h.Step();
  EXPECT_NE(Objects::FindWithTag("Respawn"), nullptr);
  EXPECT_NE(Objects::Find("__Generated Room 6"), nullptr);
  EXPECT_FALSE(h.Logged(LogType::Error, "Level:"));
  EXPECT_FALSE(h.Logged(LogType::Exception, ""));

  // Once the trees run, the stage has its location and every arena its sleeping enemies.
  GameContext& game = *Contexts::sharedInstance().game;
  auto& arenas = game.GetGroup(ecs::AllOf(GameMatcher::Arena(), GameMatcher::Spawner()));
  for (int frame = 0; frame < 20 && arenas.count() < 3; ++frame) h.Step();
  h.Step(2);
  ASSERT_TRUE(game.hasLocationConfig());
  EXPECT_NE(game.locationConfig()->location, nullptr);
  ASSERT_EQ(arenas.count(), 3);
  for (GameEntity* arena : arenas.GetEntities()) {
    EXPECT_FALSE(arena->hasSpawnArenaEnemies());
    EXPECT_FALSE(arena->arena()->enemies->empty());
    for (int id : *arena->arena()->enemies) {
      GameEntity* enemy = ContextsExtensions::GetEntityWithId(&game, id);
      ASSERT_NE(enemy, nullptr);
      EXPECT_FALSE(enemy->isAIActivated());
    }
  }

  // The player walks into the first arena: the doors close and its enemies wake.
  GameEntity* arena = arenas.GetEntities()[0];
  SpawnerController& spawner = *arena->spawner()->spawner;
  ASSERT_FALSE(spawner.blocks.empty());
  const std::vector<int> enemies = *arena->arena()->enemies;
  physics::Collider& someone = *spawner.object().GetComponent<physics::BoxCollider>();
  spawner.arenaActivator()->OnTriggerEnter(someone);
  h.Step(2);
  EXPECT_TRUE(arena->isArenaActivated());
  EXPECT_TRUE(spawner.blocks[0]->activeSelf());
  for (int id : enemies) EXPECT_TRUE(ContextsExtensions::GetEntityWithId(&game, id)->isAIActivated());

  // The last one falls: the doors open again and the run counts the kills.
  for (int id : enemies) ContextsExtensions::GetEntityWithId(&game, id)->ReplaceDead(0);
  h.Step(3);
  EXPECT_TRUE(arena->isArenaWon());
  EXPECT_FALSE(arena->isArenaActivated());
  EXPECT_FALSE(spawner.blocks[0]->activeSelf());
  auto& run = *Contexts::sharedInstance().totalGame;
  ASSERT_TRUE(run.hasEnemiesKilled());
  EXPECT_EQ(run.enemiesKilled()->value, static_cast<int>(enemies.size()));

  // The finish room loads the next stage.
  FinishTrigger* finish = Objects::FindAllOfType<FinishTrigger>().at(0);
  finish->OnTriggerEnter(someone);
  h.Step();
  EXPECT_EQ(run.location()->stage, 2);
}

}  // namespace
}  // namespace quarnel::levels

namespace quarnel::levels {
namespace {

TEST_F(LevelSceneTest, MergingTakesGroupsOfTwoOrMoreAndLeavesSinglesAlone) {
  render::Material* wall = render::RenderWorld::Of(h.engine()).loadMaterial("Levels/Ember/Materials/Wall");
  render::Material* crate = render::RenderWorld::Of(h.engine()).loadMaterial("Levels/Ember/Materials/Crate");
  ASSERT_TRUE(wall && crate);
  const auto piece = [](render::Material* material, Vector3 at, Transform* parent) -> render::MeshRenderer& {
    SceneObject& o = Objects::Create("Piece", parent);
    o.transform().SetPosition(at);
    o.AddComponent<render::MeshFilter>().primitive = "Box";
    auto& renderer = o.AddComponent<render::MeshRenderer>();
    renderer.setSharedMaterial(material);
    return renderer;
  };
  auto room = std::make_shared<::VertexNode>(0, 0, true);
  SceneObject& obstacles = Objects::Create("__Obstacles");
  room->Obstacle = &obstacles;
  render::MeshRenderer& tile = piece(crate, {5, 0, 5}, &obstacles.transform());
  render::MeshRenderer& first = piece(wall, {0, 0, 0}, nullptr);
  render::MeshRenderer& second = piece(wall, {3, 0, 0}, nullptr);
  room->Walls = {&first.object(), &second.object()};
  Contexts::sharedInstance().game->CreateEntity()->AddRoomObj(room);

  CombineRoomObjSystem(Contexts::sharedInstance()).Initialize();
  const auto merged = Objects::FindAllOfType<render::MeshRenderer>();
  std::vector<const render::MeshRenderer*> generated;
  for (const auto* r : merged)
    if (r->object().name() == "__GeneratedMesh") generated.push_back(r);
  ASSERT_EQ(generated.size(), 1u);
  EXPECT_EQ(generated[0]->sharedMaterial, wall);
  // Both boxes but for their bottoms, which lie under the floor.
  EXPECT_EQ(generated[0]->object().GetComponent<render::MeshFilter>()->sharedMesh()->vertexCount(), 40u);
  EXPECT_FALSE(first.enabled());
  EXPECT_FALSE(second.enabled());
  EXPECT_TRUE(tile.enabled());  // alone with its material
}

}  // namespace
}  // namespace quarnel::levels

namespace quarnel::levels {
namespace {

// The stage exit and the booster pickup say yes to whatever enters them; only their layer keeps enemies,
// thrown loot and flying pickups out. Every shipped template that carries one must put it on a layer
// that meets the player and nothing else.
TEST_F(LevelSceneTest, StageExitsAndBoosterPickupsMeetOnlyThePlayer) {
  RegisterBoosterTypes();
  const std::filesystem::path content = testing::SourceDir() / "content";
  int templates = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    if (text.find("\"FinishTrigger\"") == std::string::npos &&
        text.find("\"BoosterTrigger\"") == std::string::npos)
      continue;
    const std::string path =
        std::filesystem::relative(entry.path(), content).replace_extension().generic_string();
    ASSERT_NE(Objects::Instantiate(path), nullptr) << path;
    ++templates;
  }
  ASSERT_GT(templates, 0);
  std::vector<const SceneObject*> triggers;
  for (const FinishTrigger* t : Objects::FindAllOfType<FinishTrigger>(true)) triggers.push_back(&t->object());
  for (const BoosterTrigger* t : Objects::FindAllOfType<BoosterTrigger>(true))
    triggers.push_back(&t->object());
  EXPECT_EQ(triggers.size(), static_cast<std::size_t>(templates));
  const physics::LayerMask onlyThePlayer = 1u << Layer("Player");
  for (const SceneObject* trigger : triggers) {
    const SceneObject* root = trigger;
    while (root->parent()) root = root->parent();
    EXPECT_EQ(physics::Physics::current().world().matrix().Row(trigger->layer()), onlyThePlayer)
        << trigger->name() << " of " << root->name() << " on layer " << trigger->layer();
  }
}

}  // namespace
}  // namespace quarnel::levels
