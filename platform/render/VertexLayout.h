#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/Math.h"

namespace quarnel::render {

// Attribute locations shared by every shader of ours.
enum VertexAttribute : unsigned {
  kAttrPosition = 0,
  kAttrNormal = 1,
  kAttrUV = 2,
  kAttrColor = 3,
  kAttrInstanceModel = 4,  // four columns: 4..7
  kAttrInstanceColor = 8,
  kAttrInstanceMaterialColor = 9,
};

// One vertex as the GL reads it; color is RGBA, 0..255 each.
struct Vertex {
  Vector3 position;
  Vector3 normal;
  Vector2 uv;
  uint8_t color[4];
};

// Per draw instance: the model matrix and a tint.
struct InstanceData {
  float model[16];
  float color[4];          // multiplies the vertex colour
  float materialColor[4];  // the material's "_Color" for shaders that take it per instance, else white
};

// With the vertex buffer bound, points attributes 0..3 at it.
void SetVertexAttributes();
// With the instance buffer bound, points attributes 4..9 at it, starting at firstInstance: one record per
// instance, or per vertex for draws of one vertex per record (points).
void SetInstanceAttributes(size_t firstInstance, bool perVertex = false);

// Names of a vertex array with its own vertex and index buffers, made under one GL context.
struct VertexArrayNames {
  unsigned vao = 0, vbo = 0, ibo = 0;
};
// Makes them, the per-vertex attributes reading from vbo and the per-instance ones from instanceBuffer;
// the vertex array stays bound.
VertexArrayNames CreateMeshVertexArray(unsigned instanceBuffer);

}  // namespace quarnel::render
