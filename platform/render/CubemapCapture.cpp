/*
 * Draws a list of items into the six faces of a cube texture with one temporary camera, turned to
 * each face in turn. A replacement material stands in for the items' own, and the caller's
 * renderer does the drawing.
 */
#include "platform/render/CubemapCapture.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/Texture.h"

namespace quarnel::render {

void CaptureCubemap(Renderer& renderer, CubemapTexture& target, Vector3 position, float farClip,
                    uint32_t cullingMask, std::span<const DrawItem> items) {
  // Forward and screen-up of each face in GL's order +X, -X, +Y, -Y, +Z, -Z.
  static const Vector3 faces[6][2] = {{{1, 0, 0}, {0, -1, 0}}, {{-1, 0, 0}, {0, -1, 0}},
                                      {{0, 1, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, -1}},
                                      {{0, 0, 1}, {0, -1, 0}}, {{0, 0, -1}, {0, -1, 0}}};
  // Built on the first call and shared by later ones.
  static Material distance(FindShader("Quarnel/Distance"));
  Camera cam;
  cam.position = position;
  cam.fieldOfView = 90;
  cam.nearClipPlane = 0.05f;
  cam.farClipPlane = farClip;
  cam.clearFlags = ClearMode::SolidColor;
  // White is 1, the value a texel keeps when nothing is drawn over it.
  cam.backgroundColor = Color::white();
  cam.cullingMask = cullingMask;
  // Equal width and height give aspect 1, so 90 degrees covers a face both ways and neighbouring
  // faces meet at their edges.
  cam.pixelWidthOverride = cam.pixelHeightOverride = target.width();
  for (int f = 0; f < 6; ++f) {
    cam.rotation = Quaternion::LookRotation(faces[f][0], faces[f][1]);
    PassOptions pass;
    pass.ownTarget = true;
    pass.framebuffer = target.framebuffer(f);
    pass.width = pass.height = target.width();
    pass.replacement = &distance;
    pass.mirrorX = true;
    renderer.render(cam, items, pass);
  }
}

}  // namespace quarnel::render
