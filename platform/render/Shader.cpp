/*
 * Compiles and links a shader's GLSL on first use and lists its active uniforms, so that others
 * can feed them by property id. The constructor only stores the description; prepare() has to run
 * under a GL context before the program and its uniforms can be used. A program belongs to the
 * context generation it was built in, and prepare() builds a new one when that number changes.
 */
#include "platform/render/Shader.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/render/Gl.h"
#include "platform/render/GraphicsDevice.h"

namespace quarnel::render {
namespace {

unsigned compile(GLenum stage, const std::string& source, const std::string& shaderName) {
  unsigned s = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    glDeleteShader(s);
    throw Error("Shader \"" + shaderName + "\" does not compile", log);
  }
  return s;
}

}  // namespace

Shader::Shader(ShaderDesc desc) : desc_(std::move(desc)) {}

bool Shader::prepare() const {
  if (!GraphicsDevice::HasContext()) return false;
  if (generation_ != GraphicsDevice::Generation()) {
    // Stored before build(), so GLSL that fails to compile or link throws once per generation;
    // later calls just return false instead of compiling again.
    generation_ = GraphicsDevice::Generation();
    // The old handle is dropped without a GL delete, because in the new generation the same number
    // could name something else.
    program_ = 0;
    uniforms_.clear();
    build();
  }
  return program_ != 0;
}

void Shader::build() const {
  unsigned vs = compile(GL_VERTEX_SHADER, desc_.vertexSource, desc_.name);
  unsigned fs = compile(GL_FRAGMENT_SHADER, desc_.fragmentSource, desc_.name);
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  glLinkProgram(program_);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    glDeleteProgram(program_);
    program_ = 0;
    throw Error("Shader \"" + desc_.name + "\" does not link", log);
  }
  GLint count = 0;
  glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  // glUniform1i below writes to the program in use, so this one must be current.
  glUseProgram(program_);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program_, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    // Skipped before the type check, so the renderer's own uniforms may have types the switch
    // rejects, such as the mat4 q_ViewProj.
    if (name[0] == 'q' && name[1] == '_') continue;
    UniformKind kind;
    switch (type) {
      case GL_BOOL:
        kind = UniformKind::Bool;
        break;
      case GL_FLOAT:
        kind = UniformKind::Float;
        break;
      case GL_FLOAT_VEC4:
        kind = UniformKind::Vector;
        break;
      case GL_SAMPLER_2D:
        kind = UniformKind::Texture2D;
        break;
      case GL_SAMPLER_CUBE:
        kind = UniformKind::TextureCube;
        break;
      default:
        throw Error("Shader \"" + desc_.name + "\" has uniform \"" + name +
                    "\" of a type materials cannot set");
    }
    Uniform u{PropertyToID(name), glGetUniformLocation(program_, name), kind, -1};
    if (kind == UniformKind::Texture2D || kind == UniformKind::TextureCube) {
      // Samplers get units 0, 1, 2... in the order GL lists them. The program keeps the value, so
      // a texture only has to be bound to its uniform's unit.
      u.unit = unit++;
      glUniform1i(u.location, u.unit);
    }
    uniforms_.push_back(u);
  }
}

Shader::~Shader() {
  if (program_ && GraphicsDevice::HasContext() && generation_ == GraphicsDevice::Generation())
    glDeleteProgram(program_);
}

int Shader::builtin(const char* name) const {
  return program_ ? glGetUniformLocation(program_, name) : -1;
}

}  // namespace quarnel::render
