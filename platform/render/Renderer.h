#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Matrix.h"
#include "platform/render/StreamBuffer.h"
#include "platform/render/VertexLayout.h"

namespace quarnel::render {

class Camera;
class Material;
class Mesh;
class Shader;

// One mesh to draw with one material at one placement.
struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  Matrix4 model{1.0f};
  int layer = 0;
  Bounds worldBounds;           // for culling; the mesh bounds through model
  Color tint = Color::white();  // multiplies the vertex colour (particles, bullets)
};

// Where and how a pass draws, when not simply into the camera's target.
struct PassOptions {
  bool ownTarget = false;  // draw into framebuffer (width x height) instead of the camera's target
  unsigned framebuffer = 0;
  int width = 0, height = 0;
  const Material* replacement = nullptr;  // every item drawn with this material instead of its own
  bool mirrorX = false;  // cube-map faces: GL's cube convention is the mirror image of our cameras
};

// Counted over the passes since resetStats().
struct RenderStats {
  int drawCalls = 0;
  int itemsDrawn = 0;
  int itemsCulled = 0;
  long trianglesDrawn = 0;  // of the meshes drawn, stand-ins counted as drawn (a point as none)
  long verticesDrawn = 0;   // likewise, once per instance: what the vertex stage runs on (a point is one)
};

// Draws lists of items for cameras. Items that share mesh and material are drawn together as
// instances, so a thousand bullets cost one draw call. Without GL it still culls and counts.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the camera's target as its clear mode says and draws the items on layers it sees.
  void render(const Camera& camera, std::span<const DrawItem> items, const PassOptions& options = {});

  const RenderStats& stats() const { return stats_; }
  void resetStats() { stats_ = {}; }

 private:
  struct Entry {
    uint64_t key;
    float order;     // within the queue: the distance of its batch's nearest item, or its own when blended
    float distance;  // from the camera; negated for items blended back to front
    const DrawItem* item;
    const Mesh* mesh;         // the item's, or its coarser stand-in when it is small on screen
    bool facesCamera;         // a stand-in drawn turned to the camera
    bool sprite;              // drawn as one point, cut round by the shader
    std::size_t streamFirst;  // of a streamed mesh: where its indices start in the pass's stream
  };
  void sortEntries(const Camera& camera);
  void writeInstances(const Camera& camera, const Material* replacement);
  static bool drawsAlike(const Entry& a, const Entry& b);
  // The sky of a camera that clears to it: first when items lie behind it (the background queue), else
  // after the opaque items, where the depth test leaves only the pixels nothing covers to colour.
  const Material* skyOf(const Camera& camera) const;
  void clear(const Camera& camera, bool withSky);
  void drawSky(const Material& sky, bool behindOpaque);
  void bindTarget(const Camera& camera, const PassOptions& options);
  void useShader(const Shader& shader, const Camera& camera, bool mirrorX);
  void applyMaterial(const Material& material);
  void drawBatch(size_t first, size_t count);
  void drawSprites(size_t first, size_t count);
  void countDrawn(const Entry& e, size_t instances);

  std::vector<Entry> entries_;
  void uploadPass(const Camera& camera, const Material* replacement);

  std::vector<InstanceData> instances_;
  StreamBuffer stream_;
  unsigned instanceBuffer_ = 0;
  size_t instanceCapacity_ = 0;
  unsigned emptyVao_ = 0;
  unsigned spriteVao_ = 0;  // only the per-instance attributes, read once per vertex
  int viewportHeight_ = 0;
  unsigned generation_ = 0;
  const Shader* currentShader_ = nullptr;
  RenderStats stats_;
};

}  // namespace quarnel::render
