#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Math.h"

class ContentCatalogue;

// The play camera's settings ("Configs/CNFCameraConfig"), read and checked on first use and kept.
class SCRCameraConfig {
 public:
  static constexpr std::string_view Path = "Configs/CNFCameraConfig";

  // World units from the player.
  float minDistance = 0;  // with no enemy near; also the starting distance
  float maxDistance = 0;  // approached as the farthest enemy in range nears 15 units
  // Euler degrees of the fixed camera rotation, applied z, then x, then y (left-handed, y up, z forward).
  quarnel::Vector3 rotation;

  // Owned by the current content catalogue.
  static const SCRCameraConfig& Instance();
  // Reads and checks the file from the catalogue's resources, for the catalogue to keep.
  static std::shared_ptr<SCRCameraConfig> Load(ContentCatalogue& content);
  // Reads and checks the settings (0 < minDistance <= maxDistance, finite angles); `file` names the file
  // in errors.
  static std::shared_ptr<SCRCameraConfig> Parse(std::string_view text, std::string_view file);
};
