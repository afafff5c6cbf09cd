/*
 * Turns the camera settings text into a checked object: Load fetches the text and hands it to
 * Parse, while Instance asks the current catalogue for the copy it keeps.
 */
#include "combat/camera/SCRCameraConfig.h"

#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::ConfigReader;
using quarnel::LoadConfigText;

std::shared_ptr<SCRCameraConfig> SCRCameraConfig::Load(ContentCatalogue& content) {
  return Parse(LoadConfigText(content.resources(), Path), Path);
}

const SCRCameraConfig& SCRCameraConfig::Instance() {
  return ContentCatalogue::current().Get<SCRCameraConfig>();
}

std::shared_ptr<SCRCameraConfig> SCRCameraConfig::Parse(std::string_view text, std::string_view file) {
  const quarnel::Json fields = quarnel::ParseConfigFields(text, file, "SCRCameraConfig");
  const ConfigReader in(file, "settings", fields);
  auto config = std::make_shared<SCRCameraConfig>();
  config->minDistance = in.RequireFloat("minDistance");
  config->maxDistance = in.RequireFloat("maxDistance");
  // The comparison is negated so that NaN, which fails every ordering test, is refused as well;
  // the next check does the same.
  if (!(config->minDistance > 0)) in.Fail("\"minDistance\" must be a number above 0");
  if (!(config->maxDistance >= config->minDistance))
    in.Fail("\"maxDistance\" must be a number no smaller than \"minDistance\"");
  // The rotation object itself is required, but an angle left out of it counts as 0.
  const ConfigReader angles(file, "rotation", in.Require("rotation"));
  in.Close();
  config->rotation = {angles.Float("x", 0), angles.Float("y", 0), angles.Float("z", 0)};
  angles.Close();
  return config;
}
