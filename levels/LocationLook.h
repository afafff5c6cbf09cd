#pragma once

namespace quarnel::levels {

struct SCRLocation;

// The location's look at play-scene start: copies of its objsCreate, the sky material, the main camera's
// clear mode and colour, and the global shader values "AmbientColor", "_GlobalOffset" and "_FloorColor".
void ApplyLocationLook(const SCRLocation& location);

// The location's matcap as the global shader texture "_SpecMatcap"; nothing when it names none.
void SetGlobalMatcap(const SCRLocation& location);

}  // namespace quarnel::levels
