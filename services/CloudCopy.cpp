/*
 * Converts the cloud progress to XML bytes and back. Decode works in a fixed order: parse, reject
 * what cannot be used, then repair the rest in place, so a caller gets either a fully checked copy
 * or nothing and a reason.
 */
#include "services/CloudCopy.h"

#include <cmath>

#include "platform/core/Error.h"
#include "runtime/save/SaveRepair.h"
#include "runtime/save/XMLSerialization.h"

namespace CloudCopy {

std::vector<std::uint8_t> Encode(const CloudProgress& cloud) {
  const std::string xml = XMLSerialization::Serialize(cloud);
  return {xml.begin(), xml.end()};
}

std::optional<CloudProgress> Decode(const std::vector<std::uint8_t>& bytes, const SaveCatalogue& catalogue,
                                    std::string& why) {
  std::optional<CloudProgress> cloud;
  // A parse failure becomes an ordinary refusal with its message in `why`; exceptions other than
  // quarnel::Error still reach the caller.
  try {
    cloud = XMLSerialization::Deserialize<CloudProgress>(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const quarnel::Error& e) {
    why = e.message();
    return std::nullopt;
  }
  if (!cloud) {
    why = "the saved game holds no copy";
    return std::nullopt;
  }
  const auto& bonuses = cloud->levelProgress;
  for (double b : {bonuses.bonusCritDmg, bonuses.bonusDmg, bonuses.bonusHealth, bonuses.bonusLootEarn,
                   bonuses.bonusSkill, bonuses.bonusSpeed}) {
    // Infinities are refused as well as NaN, with the same reason.
    if (!std::isfinite(b)) {
      why = "a level-up bonus is not a number";
      return std::nullopt;
    }
  }
  // A number the game cannot use makes the whole copy unusable; the device's progress stays.
  for (auto refused : {SaveRepair::Refused(cloud->progress), SaveRepair::Refused(cloud->levelProgress)}) {
    // The first refusal found is the one reported, progress before levelProgress.
    if (refused) {
      why = *refused;
      return std::nullopt;
    }
  }
  // Repairs come last, so no refused copy is altered; progress alone is checked against the
  // catalogue.
  SaveRepair::Repair(cloud->progress, catalogue);
  SaveRepair::Repair(cloud->levelProgress);
  SaveRepair::Repair(cloud->chestProgress);
  SaveRepair::Repair(cloud->dailyProgress);
  return cloud;
}

}  // namespace CloudCopy
