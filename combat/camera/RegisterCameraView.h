#pragma once

class GameRegistry;

// Registers the play scene's "Camera" and "View" features. Building "Camera" reads and checks the camera
// configuration, so a broken file stops the scene's start with the file and the rule named.
void RegisterCameraView(GameRegistry& registry);
