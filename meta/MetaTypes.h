#pragma once

// Registers the menu behaviours, their records and the window state behaviours with the engine's type
// registry and the animator layer (again: no effect).
void RegisterMetaTypes();
