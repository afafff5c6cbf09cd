#pragma once

namespace quarnel {

// Registers VirtualCamera, CameraTargetGroup and their records with the type registry (idempotent).
void RegisterCameraTypes();

}  // namespace quarnel
