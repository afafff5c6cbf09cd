#pragma once

// The settings window, its controls and the cloud-save dialog, registered with the type registry.
void RegisterSettingsTypes();
