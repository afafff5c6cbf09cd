/*
 * Turns source triangles into a tiled Detour surface that obstacles can re-carve at run time. Bake
 * rasterizes the triangles tile by tile with Recast, stores the resulting height layers in a tile
 * cache, and has the cache build mesh tiles from them; the query object and the crowd are then set
 * up on the finished mesh. Later obstacle changes rerun only the last stage, from cached layers to
 * mesh tiles, through UpdateTiles. A failing step throws, and the half-built object frees what it
 * already holds.
 */
#include "platform/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/core/Error.h"

namespace quarnel::navigation {
namespace {

constexpr int kMaxLayersPerTile = 4;
constexpr int kQueryNodes = 2048;
constexpr int kMaxAgents = 256;
constexpr float kMaxAgentRadius = 4.0f;
// A polygon needs at least one flag bit to pass the default query filter, so polygons left at 0
// would be invisible to path queries.
constexpr unsigned short kWalkableFlag = 1;

// Tiles stay in memory as they are: there is no compressor in the Debian package and the rooms are small.
struct StoreCompressor : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* in, const int size, unsigned char* out, const int maxSize,
                    int* outSize) override {
    return Copy(in, size, out, maxSize, outSize);
  }
  dtStatus decompress(const unsigned char* in, const int size, unsigned char* out, const int maxSize,
                      int* outSize) override {
    return Copy(in, size, out, maxSize, outSize);
  }
  static dtStatus Copy(const unsigned char* in, int size, unsigned char* out, int maxSize, int* outSize) {
    // Refuses rather than truncates; maxCompressedSize returns the full size, so a buffer sized by
    // it fits.
    if (size > maxSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(out, in, static_cast<std::size_t>(size));
    *outSize = size;
    return DT_SUCCESS;
  }
};

// Everything walkable is area 0 and passes the default filter.
struct WalkableAreas : dtTileCacheMeshProcess {
  // Runs for each mesh tile the cache builds, including rebuilds around obstacles, so re-carved
  // polygons get their flag again.
  void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
    for (int i = 0; i < params->polyCount; ++i) {
      if (areas[i] == DT_TILECACHE_WALKABLE_AREA) {
        areas[i] = 0;
        flags[i] = kWalkableFlag;
      }
    }
  }
};

// Frees a Recast object on leaving the scope, also when Check throws halfway through a tile.
template <class T, void (*Free)(T*)>
struct Freed {
  T* p;
  explicit Freed(T* ptr) : p(ptr) {}
  ~Freed() { Free(p); }
  Freed(const Freed&) = delete;
  Freed& operator=(const Freed&) = delete;
};

void Check(bool ok, const char* step) {
  if (!ok)
    throw Error(std::string("Navigation bake failed at ") + step, "Check the floor geometry and settings");
}

}  // namespace

// The tile cache keeps pointers to the allocator, compressor and mesh process, so these live on
// the heap beside it and must outlast it.
struct NavMesh::Parts {
  StoreCompressor compressor;
  WalkableAreas areas;
  dtTileCacheAlloc alloc;
  dtQueryFilter filter;
};

NavMesh::NavMesh() : parts_(std::make_unique<Parts>()) {}

// The crowd and query work on the mesh, so they go before it. Pointers not yet set by an
// interrupted Bake are null, which the Detour free functions accept. parts_ is destroyed after
// this body, when the tile cache is gone.
NavMesh::~NavMesh() {
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeTileCache(tiles_);
  dtFreeNavMesh(mesh_);
}

const dtQueryFilter& NavMesh::filter() const {
  return parts_->filter;
}

int NavMesh::polygonCount() const {
  int count = 0;
  const dtNavMesh& m = *mesh_;
  for (int i = 0; i < m.getMaxTiles(); ++i) {
    // Unused tile slots have no header and add nothing.
    const dtMeshTile* tile = m.getTile(i);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

void NavMesh::UpdateTiles() {
  // Each update rebuilds one touched tile; the obstacle count bounds how many can be waiting.
  bool upToDate = false;
  // With the default 512 obstacles this makes at most 4 * 512 + 64 = 2112 updates, which keeps the
  // loop finite even if the cache never reports that it is up to date.
  for (int i = 0; i < 4 * settings_.maxObstacles + 64 && !upToDate; ++i) tiles_->update(0, mesh_, &upToDate);
}

std::unique_ptr<NavMesh> NavMesh::Bake(const BakeSource& source, const BakeSettings& s) {
  const auto& verts = source.vertices;
  const auto& tris = source.indices;
  if (verts.empty() || tris.empty() || tris.size() % 3 != 0)
    throw Error("Navigation bake has no triangles", "Give the surface floor geometry to bake");
  // Checked up front because Recast indexes the vertices without testing.
  for (int i : tris)
    if (i < 0 || static_cast<std::size_t>(i) >= verts.size())
      throw Error("Navigation bake triangle index out of range", "Each index must name one of the vertices");
  // Written as a negated conjunction so that a NaN in one of the tested floats also fails, since
  // its comparisons are false.
  if (!(s.cellSize > 0 && s.cellHeight > 0 && s.agentHeight > 0 && s.agentRadius >= 0 && s.tileCells >= 8))
    throw Error("Navigation bake settings out of range", "Cell sizes and agent height must be positive");

  // Owned from the start so that a throw below releases the Detour objects made so far. The
  // constructor is private, which rules out make_unique.
  std::unique_ptr<NavMesh> nav(new NavMesh());
  nav->settings_ = s;
  // Recast reads the vertices as one run of floats, so Vector3 must stay exactly x, y, z with no
  // other members.
  const float* v = &verts[0].x;
  const int nv = static_cast<int>(verts.size());
  const int nt = static_cast<int>(tris.size() / 3);

  rcConfig cfg{};
  rcCalcBounds(v, nv, cfg.bmin, cfg.bmax);
  // Leaves headroom for an agent standing on the highest floor; boundsMax therefore lies
  // agentHeight above the top vertex.
  cfg.bmax[1] += s.agentHeight;
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so voxel rounding never lets an agent
  // through a tighter gap or up a higher step than asked. A radius of 0.5 in cells of 0.3 becomes
  // 2 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12 / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = s.tileCells;
  // Each tile is rasterized with a margin so that erosion and filtering at its edge see the
  // neighbouring geometry. With a radius of 2 cells the border is 5 and the grid 48 + 10 = 58
  // cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.cellSize * 6;
  cfg.detailSampleMaxError = s.cellHeight;
  nav->boundsMin_ = {cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]};
  nav->boundsMax_ = {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]};

  int gw = 0, gh = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
  // Rounded up so a partly covered last tile is kept: 100 cells in tiles of 48 give 147 / 48 = 3.
  const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
  const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;

  dtTileCacheParams tcp{};
  std::copy_n(cfg.bmin, 3, tcp.orig);
  tcp.cs = cfg.cs;
  tcp.ch = cfg.ch;
  tcp.width = cfg.tileSize;
  tcp.height = cfg.tileSize;
  tcp.walkableHeight = s.agentHeight;
  tcp.walkableRadius = s.agentRadius;
  tcp.walkableClimb = s.agentClimb;
  tcp.maxSimplificationError = cfg.maxSimplificationError;
  tcp.maxTiles = tw * th * kMaxLayersPerTile;
  tcp.maxObstacles = s.maxObstacles;
  nav->tiles_ = dtAllocTileCache();
  Check(nav->tiles_ && dtStatusSucceed(nav->tiles_->init(&tcp, &nav->parts_->alloc, &nav->parts_->compressor,
                                                         &nav->parts_->areas)),
        "tile cache");

  dtNavMeshParams mp{};
  std::copy_n(cfg.bmin, 3, mp.orig);
  mp.tileWidth = cfg.tileSize * cfg.cs;
  mp.tileHeight = cfg.tileSize * cfg.cs;
  // Tile and polygon numbers share 22 bits of a polygon reference. A 3 by 3 grid reserves 36
  // layers, rounded up to 64: 6 bits for tiles, leaving 16 bits or 65536 polygons per tile. The
  // cap of 14 keeps at least 8 bits for polygons.
  const int tileBits =
      std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tcp.maxTiles)))), 14);
  mp.maxTiles = 1 << tileBits;
  mp.maxPolys = 1 << (22 - tileBits);
  nav->mesh_ = dtAllocNavMesh();
  Check(nav->mesh_ && dtStatusSucceed(nav->mesh_->init(&mp)), "navigation mesh");

  rcContext ctx(false);
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  // Triangles steeper than the slope limit keep area 0; they are still rasterized and so act as
  // obstacles.
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v, nv, tris.data(), nt, areas.data());
  for (int ty = 0; ty < th; ++ty) {
    for (int tx = 0; tx < tw; ++tx) {
      rcConfig tcfg = cfg;
      const float tileSpan = cfg.tileSize * cfg.cs;
      const float border = cfg.borderSize * cfg.cs;
      // Only x and z are narrowed to the tile. With the defaults, tile 1 spans 14.4 to 28.8 from
      // the origin and, with its 1.5 border, 12.9 to 30.3.
      tcfg.bmin[0] = cfg.bmin[0] + tx * tileSpan - border;
      tcfg.bmin[2] = cfg.bmin[2] + ty * tileSpan - border;
      tcfg.bmax[0] = cfg.bmin[0] + (tx + 1) * tileSpan + border;
      tcfg.bmax[2] = cfg.bmin[2] + (ty + 1) * tileSpan + border;

      Freed<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
      Check(solid.p && rcCreateHeightfield(&ctx, *solid.p, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax,
                                           tcfg.cs, tcfg.ch),
            "heightfield");
      Check(rcRasterizeTriangles(&ctx, v, nv, tris.data(), areas.data(), nt, *solid.p, tcfg.walkableClimb),
            "rasterize");
      // Order matters: the first filter can make low steps walkable, and the next two then take
      // away spans at steep drops or without enough headroom.
      rcFilterLowHangingWalkableObstacles(&ctx, tcfg.walkableClimb, *solid.p);
      rcFilterLedgeSpans(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid.p);
      rcFilterWalkableLowHeightSpans(&ctx, tcfg.walkableHeight, *solid.p);

      Freed<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
      Check(compact.p && rcBuildCompactHeightfield(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *solid.p,
                                                   *compact.p),
            "compact heightfield");
      // Shrinks the floor by the agent radius, so a path for the agent's centre can follow polygon
      // edges without the body entering a wall.
      Check(rcErodeWalkableArea(&ctx, tcfg.walkableRadius, *compact.p), "erode");

      Freed<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
      Check(layers.p &&
                rcBuildHeightfieldLayers(&ctx, *compact.p, tcfg.borderSize, tcfg.walkableHeight, *layers.p),
            "layers");
      // The limit matches the slots reserved per tile in tcp.maxTiles.
      for (int i = 0; i < std::min(layers.p->nlayers, kMaxLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers.p->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        std::copy_n(layer.bmin, 3, header.bmin);
        std::copy_n(layer.bmax, 3, header.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        Check(dtStatusSucceed(dtBuildTileCacheLayer(&nav->parts_->compressor, &header, layer.heights,
                                                    layer.areas, layer.cons, &data, &size)),
              "tile layer");
        // On success the cache owns the data and frees it with the tile; on failure it is still
        // ours and must be freed before Check throws.
        if (dtStatusFailed(nav->tiles_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
          dtFree(data);
          Check(false, "tile add");
        }
      }
    }
  }
  // The mesh tiles come from the cached layers, not from the voxels, which is what lets obstacles
  // rebuild them later without the source triangles.
  for (int ty = 0; ty < th; ++ty)
    for (int tx = 0; tx < tw; ++tx)
      Check(dtStatusSucceed(nav->tiles_->buildNavMeshTilesAt(tx, ty, nav->mesh_)), "tile build");
  // Steps can all succeed and still leave no floor, for instance when erosion removes a strip
  // narrower than the agent.
  if (nav->polygonCount() == 0)
    throw Error("Navigation bake found nothing walkable",
                "The floor must be flat enough and larger than the agent");

  nav->query_ = dtAllocNavMeshQuery();
  Check(nav->query_ && dtStatusSucceed(nav->query_->init(nav->mesh_, kQueryNodes)), "query");
  nav->crowd_ = dtAllocCrowd();
  Check(nav->crowd_ && nav->crowd_->init(kMaxAgents, kMaxAgentRadius, nav->mesh_), "crowd");
  // Avoidance qualities 1 (low) to 3 (high), 0 being none: finer velocity sampling costs more.
  struct Sampling {
    unsigned char divs, rings, depth;
  };
  constexpr Sampling kQualities[4] = {{}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}};
  for (int q = 1; q < 4; ++q) {
    // Copies slot 0 to keep the crowd's other defaults. The slot number is the quality that
    // ParamsFor in NavAgent.cpp passes as the avoidance type.
    dtObstacleAvoidanceParams p = *nav->crowd_->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = kQualities[q].divs;
    p.adaptiveRings = kQualities[q].rings;
    p.adaptiveDepth = kQualities[q].depth;
    nav->crowd_->setObstacleAvoidanceParams(q, &p);
  }
  return nav;
}

}  // namespace quarnel::navigation
