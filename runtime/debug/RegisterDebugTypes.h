#pragma once

// Registers the console, its parts and the developer test behaviours with the engine's type registry
// (idempotent). Needs the ui layer's types first.
void RegisterDebugTypes();
