/*
 * Holds the GLSL text and fixed state of the built-in shaders and finds them by name. Most
 * fragment sources are put together from a common header, an optional lighting block and their own
 * main(), and are paired with one instanced vertex stage. descriptions() lists the shaders and
 * library() turns that list into Shader objects at the first lookup; no GLSL is compiled until one
 * of them is prepared. The outputs of a vertex stage must match the inputs of its fragment stage
 * in name and type, or the program does not link.
 */
#include "platform/render/ShaderLibrary.h"

#include <deque>
#include <memory>

#include "platform/core/Error.h"

namespace quarnel::render {
namespace {

// The mat4 iModel takes locations 4 to 7, one per column, so iColor starts at 8; the vertex
// attributes must be set up with the same numbers. The point size shrinks with distance through w:
// scale 0.5, q_PointScale 800 and w 10 give 40 pixels. GL ignores gl_PointSize unless program
// point size is enabled.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iMaterialColor;
uniform mat4 q_ViewProj;
uniform vec4 _MainTex_ST;
uniform bool q_Sprites;
uniform float q_PointScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
flat out vec4 vMaterialColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Exact for uniform and axis-aligned scales, which is what our scenes use.
  vNormal = mat3(iModel) * aNormal;
  vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
  vColor = aColor * iColor;
  vMaterialColor = iMaterialColor;
  gl_Position = q_ViewProj * world;
  // A small sphere drawn as one point at its centre: its diameter, the placement's scale, in pixels.
  if (q_Sprites) gl_PointSize = length(iModel[0].xyz) * q_PointScale / gl_Position.w;
}
)";

// Must follow kFragmentHeader, which declares vWorld. Zero stands for "not set": a zero direction
// gives the slanted default light, and a _MainLightColor with alpha 0 gives grey 0.7. The
// direction runs from the light to the surface, hence the minus sign in the diffuse term. In the
// depth view, 30 units from the camera is grey 0.5 and anything past 60 is white.
const char* kLighting = R"(
uniform vec4 AmbientColor;
uniform vec4 _CustomMainLightDir;
uniform bool AMBIENTON;
uniform vec4 _MainLightColor;
uniform bool DEBUGDEPTH;
uniform vec3 q_CameraPos;
// The console's depth view: grey by distance from the camera.
vec4 debugDepth() { return vec4(vec3(clamp(length(vWorld - q_CameraPos) / 60.0, 0.0, 1.0)), 1.0); }
vec3 lightDirection() {
  vec3 d = _CustomMainLightDir.xyz;
  return dot(d, d) > 1e-6 ? normalize(d) : normalize(vec3(0.35, -1.0, 0.25));
}
vec3 lighting(vec3 normal) {
  vec3 ambient = AMBIENTON ? AmbientColor.rgb : vec3(0.4);
  float diffuse = max(dot(normalize(normal), -lightDirection()), 0.0);
  vec3 light = _MainLightColor.a > 0.0 ? _MainLightColor.rgb : vec3(0.7);
  return ambient + light * diffuse;
}
)";

// Comes first in each source built from it, since #version has to precede all other GLSL.
const char* kFragmentHeader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D _MainTex;
// Either is white: the colour comes as a uniform or, not interpolated, with each instance.
uniform vec4 _Color;
flat in vec4 vMaterialColor;
)";

// The rim term is 0 where the surface faces the camera and 1 at its outline; the cube keeps it
// narrow, so a rim of 0.5 adds only 0.125 of the colour. Rim and added colour come after the
// lighting and are therefore not shaded by it.
std::string litFragment() {
  return std::string(kFragmentHeader) + kLighting + R"(
uniform bool _ADDCOLOR;
uniform vec4 _AddColorValue;
uniform bool _USE_FRESNEL;
uniform vec4 _FresnelColor;
void main() {
  vec4 base = texture(_MainTex, vUV) * (_Color * vMaterialColor) * vColor;
  vec3 rgb = base.rgb * lighting(vNormal);
  if (_USE_FRESNEL) {
    float rim = 1.0 - max(dot(normalize(vNormal), normalize(q_CameraPos - vWorld)), 0.0);
    rgb += _FresnelColor.rgb * pow(rim, 3.0);
  }
  if (_ADDCOLOR) rgb += _AddColorValue.rgb;
  fragColor = DEBUGDEPTH ? debugDepth() : vec4(rgb, base.a);
}
)";
}

// The cube map holds distances as fractions of far, so the capture must use the same far as
// computed here. With the box from x -10 to 10, far is 11; a stored 0.5 means something 5.5 away,
// so a floor point at distance 7 is darkened to 0.72. The slack of 0.25 keeps the floor from
// shading itself. Cells are centred on whole coordinates: x 1.4, z 0.2 and offset 0 give the sum
// 1, full brightness, and the next cell gets 0.93.
std::string floorFragment() {
  return std::string(kFragmentHeader) + kLighting + R"(
uniform vec4 _FloorColor;
uniform float _GlobalOffset;
uniform samplerCube _Cube;
uniform vec4 _ShadowsCubeMapPos;
uniform vec4 _BBoxMin;
uniform vec4 _BBoxMax;
uniform float _AngleThreshold;
float captureShade() {
  if (_BBoxMax.x <= _BBoxMin.x) return 1.0;
  if (any(lessThan(vWorld.xz, _BBoxMin.xz)) || any(greaterThan(vWorld.xz, _BBoxMax.xz))) return 1.0;
  vec3 dir = vWorld - _ShadowsCubeMapPos.xyz;
  float far = 0.5 * (_BBoxMax.x - _BBoxMin.x) + 1.0;
  float stored = texture(_Cube, dir).r;
  if (stored > 0.99) return 1.0;  // nothing within reach of the capture
  float seen = stored * far;
  float facing = dot(normalize(-dir), vec3(0.0, 1.0, 0.0));
  return (facing > _AngleThreshold && seen + 0.25 < length(dir)) ? 0.72 : 1.0;
}
void main() {
  vec4 floorColor = dot(_FloorColor, _FloorColor) > 0.0 ? _FloorColor : vec4(1.0);
  vec4 base = texture(_MainTex, vUV) * (_Color * vMaterialColor) * vColor * floorColor;
  float cell = mod(floor(vWorld.x + 0.5) + floor(vWorld.z + 0.5) + _GlobalOffset, 2.0);
  vec3 rgb = base.rgb * mix(0.93, 1.0, cell) * lighting(vNormal) * captureShade();
  fragColor = DEBUGDEPTH ? debugDepth() : vec4(rgb, 1.0);
}
)";
}

// For a sprite, p runs from -1 to 1 across the point, with y flipped because gl_PointCoord counts
// downwards. Half of p spans one texture width around the centre's coordinates, scaled like the
// rest by _MainTex_ST. q_Sprites and _MainTex_ST are also declared in kVertex and must keep the
// same types there.
std::string unlitFragment() {
  return std::string(kFragmentHeader) + R"(
uniform bool q_Sprites;
uniform vec4 _MainTex_ST;
void main() {
  vec2 uv = vUV;
  if (q_Sprites) {
    // The point cut round, with the texture coordinates of the cap it stands in for.
    vec2 p = vec2(gl_PointCoord.x, 1.0 - gl_PointCoord.y) * 2.0 - 1.0;
    if (dot(p, p) > 1.0) discard;
    uv += 0.5 * p * _MainTex_ST.xy;
  }
  fragColor = texture(_MainTex, uv) * (_Color * vMaterialColor) * vColor;
}
)";
}

// Opacity is full up to r 0.4, half at 0.7 and zero from 1.0, the middle of the quad's edges. This
// counts on vUV running from 0 to 1, so a changed _MainTex_ST also moves or resizes the disc. The
// colour leaves already multiplied by its alpha.
std::string particleFragment() {
  return std::string(kFragmentHeader) + R"(
void main() {
  float r = length(vUV * 2.0 - 1.0);
  vec4 c = texture(_MainTex, vUV) * (_Color * vMaterialColor) * vColor;
  float a = c.a * (1.0 - smoothstep(0.4, 1.0, r));
  fragColor = vec4(c.rgb * a, a);
}
)";
}

// Needs no vertex buffer: vertex ids 0, 1 and 2 give p (0,0), (2,0) and (0,2), one triangle that
// covers the whole screen. With z equal to w it lies at the far end of the depth range.
const char* kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vHeight = p.y;  // 0 at the bottom edge, 1 at the top
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in float vHeight;
out vec4 fragColor;
uniform vec4 _TopColor;
uniform vec4 _BottomColor;
void main() { fragColor = mix(_BottomColor, _TopColor, clamp(vHeight, 0.0, 1.0)); }
)";

// Positions are in pixels from the bottom left corner: on a screen 800 wide, x 400 becomes 0, the
// middle. The z of a vertex is ignored, so draw order decides what lies on top.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform vec2 q_Screen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPosition.xy / q_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D _MainTex;
void main() { fragColor = texture(_MainTex, vUV) * vColor; }
)";

// Writes the same fraction to all four channels; the floor shader reads such a value from red and
// takes anything above 0.99 as nothing in reach.
std::string distanceFragment() {
  return std::string(kFragmentHeader) + R"(
uniform vec3 q_CameraPos;
uniform float q_Far;
void main() { fragColor = vec4(clamp(length(vWorld - q_CameraPos) / q_Far, 0.0, 1.0)); }
)";
}

// The texture scale has to start at 1: a scale of 0 would give all vertices the same texture
// coordinates.
const std::vector<ShaderDefault> kColorDefaults = {{"_Color", {1, 1, 1, 1}}, {"_MainTex_ST", {1, 1, 0, 0}}};

std::vector<ShaderDesc> descriptions() {
  const std::vector<ShaderDefault> litDefaults = {{"_Color", {1, 1, 1, 1}},
                                                  {"_MainTex_ST", {1, 1, 0, 0}},
                                                  {"_FresnelColor", {1, 1, 0, 1}},
                                                  {"_AddColorValue", {0, 0, 0, 0}}};
  const std::vector<ShaderDefault> floorDefaults = {
      {"_Color", {1, 1, 1, 1}}, {"_MainTex_ST", {1, 1, 0, 0}}, {"_AngleThreshold", {-0.1f, 0, 0, 0}}};
  const std::vector<ShaderDefault> skyDefaults = {{"_TopColor", {0.45f, 0.62f, 0.85f, 1}},
                                                  {"_BottomColor", {0.85f, 0.9f, 0.95f, 1}}};
  const bool write = true, noWrite = false, cull = true, noCull = false, perInstance = true, sprites = true;
  using B = BlendMode;
  // The values go by position into ShaderDesc, so its field order must not change without this
  // list. Entries that stop early keep the defaults: Sky, UI and Distance leave colorPerInstance
  // off, as their fragment stages do not use the material colour.
  return {
      {"Quarnel/Lit", kVertex, litFragment(), B::Opaque, write, cull, kQueueGeometry, litDefaults,
       perInstance},
      // After the rest of the opaque geometry: the floor lies under it all, so the depth test spares
      // the floor's costlier shading wherever something stands on it.
      {"Quarnel/Floor", kVertex, floorFragment(), B::Opaque, write, cull, kQueueGeometry + 50, floorDefaults,
       perInstance},
      {"Quarnel/Unlit", kVertex, unlitFragment(), B::Opaque, write, cull, kQueueGeometry, kColorDefaults,
       perInstance, sprites},
      {"Quarnel/Transparent", kVertex, unlitFragment(), B::Alpha, noWrite, cull, kQueueTransparent,
       kColorDefaults, perInstance, sprites},
      {"Quarnel/ParticlesAdditive", kVertex, particleFragment(), B::Additive, noWrite, noCull,
       kQueueTransparent, kColorDefaults, perInstance},
      {"Quarnel/Line", kVertex, unlitFragment(), B::Alpha, noWrite, noCull, kQueueTransparent, kColorDefaults,
       perInstance},
      {"Quarnel/Sky", kSkyVertex, kSkyFragment, B::Opaque, noWrite, noCull, kQueueBackground, skyDefaults},
      {"Quarnel/UI", kUiVertex, kUiFragment, B::Alpha, noWrite, noCull, kQueueTransparent, {}},
      {"Quarnel/Distance", kVertex, distanceFragment(), B::Opaque, write, cull, kQueueGeometry, {}},
  };
}

// A deque builds each Shader in place and never moves it, which a Shader, being neither copyable
// nor movable, requires. Nothing is added after the first call, so pointers handed out by the
// lookups stay valid.
std::deque<Shader>& library() {
  static std::deque<Shader> shaders = [] {
    std::deque<Shader> s;
    for (auto& d : descriptions()) s.emplace_back(std::move(d));
    return s;
  }();
  return shaders;
}

}  // namespace

const Shader* TryFindShader(std::string_view name) {
  for (const auto& s : library())
    if (s.name() == name) return &s;
  return nullptr;
}

const Shader& FindShader(std::string_view name) {
  if (const Shader* s = TryFindShader(name)) return *s;
  throw Error("Unknown shader \"" + std::string(name) + "\"",
              "our shaders are named Quarnel/Lit, Quarnel/Floor, Quarnel/Unlit, ...");
}

}  // namespace quarnel::render
