#pragma once

// Registers the runtime's scene components with the engine's type registry; safe to call again.
void RegisterRuntimeTypes();
