/*
 * Reads the chest kinds from the configuration and refuses bad data at load time, so that later
 * code can use them without checking again. Load parses the text row by row, then compares the
 * result with the weapon catalogue, since a chest may be well formed and still ask for a rarity
 * that a weapon pack lacks. Lookups go through Instance and At, where a kind is the row's position
 * in the file.
 */
#include "meta/chests/SCRChests.h"

#include <cmath>
#include <string>

#include "combat/config/ReadShopPrice.h"
#include "combat/config/SCRWeapons.h"
#include "platform/core/Error.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::ConfigReader;
using quarnel::Json;
using quarnel::LoadConfigText;
using quarnel::ParseConfigFields;

namespace {
// The position in the list is the rarity, so the order of the file is kept and a weight of 0 stays
// as a placeholder.
std::vector<float> ReadWeights(const ConfigReader& in) {
  std::vector<float> weights;
  float total = 0;
  for (const Json& item : in.Array("weights")) {
    if (!item.is_number()) in.Fail("\"weights\" must hold numbers");
    const auto weight = static_cast<float>(item.get<double>());
    // Tested after the conversion to float, since that is the value kept and summed.
    if (!std::isfinite(weight) || weight < 0) in.Fail("\"weights\" must be finite and 0 or more");
    weights.push_back(weight);
    total += weight;
  }
  // An all-zero list leaves the rarity draw nothing to pick.
  if (!(total > 0)) in.Fail("\"weights\" must hold at least one weight above 0");
  return weights;
}
}  // namespace

// The weapons are asked for from the same catalogue, so both configurations belong to one set of
// content.
std::shared_ptr<SCRChests> SCRChests::Load(ContentCatalogue& content) {
  auto chests = Parse(LoadConfigText(content.resources(), Path), Path);
  chests->CheckWeapons(content.Get<SCRWeapons>(), Path);
  return chests;
}

const SCRChests& SCRChests::Instance() {
  return ContentCatalogue::current().Get<SCRChests>();
}

std::shared_ptr<SCRChests> SCRChests::Parse(std::string_view text, std::string_view file) {
  const Json fields = ParseConfigFields(text, file, "SCRChests");
  const ConfigReader root(file, "chests", fields);
  const Json& rows = root.Array("chests");
  root.Close();
  if (rows.size() < 2) root.Fail("chest kinds 0 and 1 must exist (the daily rewards give them)");
  auto result = std::make_shared<SCRChests>();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The row number goes into the reader's name, so an error points at the chest that caused it.
    const ConfigReader in(file, "chest " + std::to_string(i), rows[i]);
    Chest chest;
    chest.nameChest = in.String("nameChest");
    chest.backColor = in.String("backColor");
    chest.price = ReadShopPrice(in, "price");
    chest.minMoney = in.Int("minMoney", 0);
    chest.maxMoney = in.Int("maxMoney", 0);
    chest.minCount = in.Int("minCount", 0);
    chest.maxCount = in.Int("maxCount", 0);
    chest.img = in.String("img");
    chest.weights = ReadWeights(in);
    in.Close();
    // Equal bounds pass, as in 100 and 100; a maximum below the minimum does not.
    if (chest.minMoney < 0 || chest.maxMoney < chest.minMoney)
      in.Fail("\"minMoney\" must be 0 or more and not above \"maxMoney\"");
    if (chest.minCount < 0 || chest.maxCount < chest.minCount)
      in.Fail("\"minCount\" must be 0 or more and not above \"maxCount\"");
    result->chests.push_back(std::move(chest));
  }
  return result;
}

// Checks each rarity with a weight against every weapon pack and throws at the first gap. Weights
// 70, 30 and 0 require weapons of rarity 0 and 1 in each pack and ask nothing about rarity 2.
void SCRChests::CheckWeapons(const SCRWeapons& weapons, std::string_view file) const {
  for (std::size_t c = 0; c < chests.size(); ++c) {
    const Chest& chest = chests[c];
    for (std::size_t r = 0; r < chest.weights.size(); ++r) {
      if (chest.weights[r] == 0) continue;
      for (std::size_t pack = 0; pack < weapons._weapons.size(); ++pack) {
        if (weapons.WeaponsRare(static_cast<int>(r), static_cast<int>(pack)).empty())
          throw quarnel::Error(std::string(file) + ": chest " + std::to_string(c) + ": weapon pack " +
                                   std::to_string(pack) + " has no weapon of rarity " + std::to_string(r),
                               "Give every pack a weapon of each rarity a chest can draw, or set that "
                               "weight to 0.");
      }
    }
  }
}

// The reference points into `chests`, so it holds only as long as this object lives and the list
// isn't changed.
const SCRChests::Chest& SCRChests::At(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(chests.size()))
    throw quarnel::Error("chest kind " + std::to_string(kind) + " is not in " + std::string(Path),
                         "Request only the chest kinds of the configuration.");
  return chests[static_cast<std::size_t>(kind)];
}
