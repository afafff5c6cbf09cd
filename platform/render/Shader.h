#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/ShaderProperty.h"
#include "platform/render/Vector4.h"

namespace quarnel::render {

enum class BlendMode { Opaque, Alpha, Additive };

// Render queues: lower draws first; from kQueueTransparent on, sorted back to front.
inline constexpr int kQueueBackground = 1000;
inline constexpr int kQueueGeometry = 2000;
inline constexpr int kQueueTransparent = 3000;

struct ShaderDefault {
  std::string name;
  Vector4 value;
};

// The GLSL sources and fixed state of one shader, by its name ("Quarnel/Lit").
struct ShaderDesc {
  std::string name;
  std::string vertexSource;
  std::string fragmentSource;
  BlendMode blend = BlendMode::Opaque;
  bool depthWrite = true;
  bool cullBack = true;
  int queue = kQueueGeometry;
  std::vector<ShaderDefault> defaults;  // colour and vector properties a new material starts with
  // "_Color" only multiplies the vertex colour, so the renderer passes it with each instance and draws
  // items whose materials differ in nothing else as one batch.
  bool colorPerInstance = false;
  // The fragment stage cuts a point into a disc (q_Sprites): small spheres may be drawn as one point each.
  bool sprites = false;
};

// A linked GL program with the uniforms it uses, found by name once: materials and the shader
// globals feed them by property id. Uniforms named "q_..." are set by the renderer itself.
class Shader {
 public:
  enum class UniformKind { Bool, Float, Vector, Texture2D, TextureCube };
  struct Uniform {
    PropertyId id;
    int location;
    UniformKind kind;
    int unit;  // texture unit for samplers
  };

  explicit Shader(ShaderDesc desc);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  const std::string& name() const { return desc_.name; }
  const ShaderDesc& desc() const { return desc_; }
  // Compiles and links under the current context when not done yet; false without GL.
  // Throws Error with the compiler's log when the GLSL fails.
  bool prepare() const;
  unsigned program() const { return program_; }
  const std::vector<Uniform>& uniforms() const { return uniforms_; }
  // Location of a renderer-set uniform ("q_ViewProj"), -1 when the program does not use it.
  int builtin(const char* name) const;

 private:
  void build() const;

  ShaderDesc desc_;
  mutable unsigned program_ = 0;
  mutable unsigned generation_ = 0;
  mutable std::vector<Uniform> uniforms_;
};

}  // namespace quarnel::render
