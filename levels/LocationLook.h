#pragma once

namespace quarnel::render {
class RenderWorld;
}

namespace quarnel::levels {

struct SCRLocation;

// The location's look at play-scene start: copies of its objsCreate, the sky material (from `render`), the
// main camera's clear mode and colour, and the global shader values "AmbientColor", "_GlobalOffset" and
// "_FloorColor".
void ApplyLocationLook(render::RenderWorld& render, const SCRLocation& location);

// The location's matcap, loaded by `render`, as the global shader texture "_SpecMatcap"; nothing when it
// names none.
void SetGlobalMatcap(render::RenderWorld& render, const SCRLocation& location);

}  // namespace quarnel::levels
