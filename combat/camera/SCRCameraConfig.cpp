#include "combat/camera/SCRCameraConfig.h"

#include <cmath>
#include <limits>

#include "combat/config/ConfigReader.h"
#include "runtime/core/ContentCatalogue.h"

namespace {
constexpr float kMissing = std::numeric_limits<float>::quiet_NaN();
}  // namespace

std::shared_ptr<SCRCameraConfig> SCRCameraConfig::Load(ContentCatalogue& content) {
  return Parse(LoadConfigText(content.resources(), Path), Path);
}

const SCRCameraConfig& SCRCameraConfig::Instance() {
  return ContentCatalogue::current().Get<SCRCameraConfig>();
}

std::shared_ptr<SCRCameraConfig> SCRCameraConfig::Parse(std::string_view text, std::string_view file) {
  const quarnel::Json fields = ParseConfigFields(text, file, "SCRCameraConfig");
  ConfigReader in(file, "settings", fields);
  auto config = std::make_shared<SCRCameraConfig>();
  config->minDistance = in.Float("minDistance", kMissing);
  config->maxDistance = in.Float("maxDistance", kMissing);
  if (!(config->minDistance > 0) || !std::isfinite(config->minDistance))
    in.Fail("\"minDistance\" must be a number above 0");
  if (!(config->maxDistance >= config->minDistance) || !std::isfinite(config->maxDistance))
    in.Fail("\"maxDistance\" must be a number no smaller than \"minDistance\"");
  auto rotation = fields.find("rotation");
  if (rotation == fields.end() || !rotation->is_object()) in.Fail("\"rotation\" must be an object {x, y, z}");
  ConfigReader angles(file, "rotation", *rotation);
  config->rotation = {angles.Float("x", 0), angles.Float("y", 0), angles.Float("z", 0)};
  if (!std::isfinite(config->rotation.x) || !std::isfinite(config->rotation.y) ||
      !std::isfinite(config->rotation.z))
    angles.Fail("the angles must be finite");
  return config;
}
