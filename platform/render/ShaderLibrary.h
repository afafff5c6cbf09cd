#pragma once

#include <string_view>

#include "platform/render/Shader.h"

namespace quarnel::render {

// Our own shaders, by name:
//   "Quarnel/Lit"        colour x texture x vertex colour, ambient ("AmbientColor" while the global keyword
//                        "AMBIENTON" is on) plus one directional light along "_CustomMainLightDir";
//                        keywords "_ADDCOLOR" (+"_AddColorValue") and "_USE_FRESNEL" (+"_FresnelColor");
//                        colour of the light "_MainLightColor"; global keyword "DEBUGDEPTH" shows distance
//   "Quarnel/Floor"      lit, tinted by the global "_FloorColor", a faint cell pattern shifted by
//   "_GlobalOffset",
//                        darkened where the room's capture "_Cube" sees something closer (inside
//                        "_BBoxMin/_BBoxMax")
//   "Quarnel/Unlit"      colour x texture x vertex colour
//   "Quarnel/Transparent" the same, alpha blended
//   "Quarnel/ParticlesAdditive"  soft round billboards, additive, no depth write
//   "Quarnel/Line"       alpha-blended ribbon, "_MainTex" with its scale and offset, both faces
//   "Quarnel/Sky"        vertical gradient "_BottomColor" to "_TopColor" behind everything
//   "Quarnel/UI"         2D sprites and text
//   "Quarnel/Distance"   distance to the camera over "q_Far", for cube-map captures
// Throws Error for an unknown name. The returned shader lives as long as the process.
const Shader& FindShader(std::string_view name);
const Shader* TryFindShader(std::string_view name);

}  // namespace quarnel::render
