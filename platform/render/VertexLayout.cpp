/*
 * Describes the vertex and instance records to the GL. Each pointer call captures the buffer bound
 * to GL_ARRAY_BUFFER at that moment and stores it in the bound vertex array, so the order of binds
 * decides which buffer an attribute reads.
 */
#include "platform/render/VertexLayout.h"

#include "platform/render/Gl.h"

namespace quarnel::render {
namespace {

// With a buffer bound, the GL takes this pointer argument as a byte offset into it.
const void* at(size_t offset) {
  return reinterpret_cast<const void*>(offset);
}

}  // namespace

void SetVertexAttributes() {
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
  glEnableVertexAttribArray(kAttrNormal);
  glVertexAttribPointer(kAttrNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(kAttrUV);
  glVertexAttribPointer(kAttrUV, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(kAttrColor);
  // GL_TRUE scales bytes to 0..1: 255 arrives in the shader as 1.0, 51 as 0.2.
  glVertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        at(offsetof(Vertex, color)));
}

void SetInstanceAttributes(size_t firstInstance, bool perVertex) {
  // A record is 24 floats, 96 bytes, so firstInstance 3 starts at byte 288.
  const size_t base = firstInstance * sizeof(InstanceData);
  // Divisor 1 steps to the next record per instance, 0 per vertex.
  const GLuint divisor = perVertex ? 0 : 1;
  // A matrix attribute fills four locations, one per column; column 2 begins 32 bytes into model.
  for (unsigned col = 0; col < 4; ++col) {
    glEnableVertexAttribArray(kAttrInstanceModel + col);
    glVertexAttribPointer(kAttrInstanceModel + col, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          at(base + offsetof(InstanceData, model) + col * 4 * sizeof(float)));
    glVertexAttribDivisor(kAttrInstanceModel + col, divisor);
  }
  glEnableVertexAttribArray(kAttrInstanceColor);
  glVertexAttribPointer(kAttrInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        at(base + offsetof(InstanceData, color)));
  glVertexAttribDivisor(kAttrInstanceColor, divisor);
  glEnableVertexAttribArray(kAttrInstanceMaterialColor);
  glVertexAttribPointer(kAttrInstanceMaterialColor, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        at(base + offsetof(InstanceData, materialColor)));
  glVertexAttribDivisor(kAttrInstanceMaterialColor, divisor);
}

VertexArrayNames CreateMeshVertexArray(unsigned instanceBuffer) {
  VertexArrayNames names;
  glGenVertexArrays(1, &names.vao);
  glGenBuffers(1, &names.vbo);
  glGenBuffers(1, &names.ibo);
  glBindVertexArray(names.vao);
  glBindBuffer(GL_ARRAY_BUFFER, names.vbo);
  SetVertexAttributes();
  // Attributes 0..3 have already captured vbo, so this bind affects just the instance attributes
  // below.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  SetInstanceAttributes(0);
  // Recorded in the vertex array, which must still be bound; binding the array later brings the
  // index buffer along.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, names.ibo);
  return names;
}

}  // namespace quarnel::render
