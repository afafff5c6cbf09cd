/*
 * Turns the shop's configuration text into one checked SCRShopConfig. Load fetches the text, Parse
 * builds the object through the small readers above it, and CheckWeapons then compares the three
 * pools with the weapon catalogue. Parse needs no catalogue, so a text can be parsed on its own.
 * The readers report a bad value through the ConfigReader they work with, which for a pack is one
 * made for that row.
 */
#include "meta/shop/SCRShopConfig.h"

#include <algorithm>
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
quarnel::Color ReadColor(const ConfigReader& in, const std::string& text) {
  const auto hexDigit = [&](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // The lambda relies on Fail not returning here: there is no digit to give back.
    in.Fail("colour \"" + text + "\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
  };
  // The loop below counts on these lengths: 11 characters would make it write a fifth channel.
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
    in.Fail("colour \"" + text + "\" must be \"#RRGGBB\" or \"#RRGGBBAA\"");
  float channels[4] = {1, 1, 1, 1};
  // Two digits make one channel: "#FF8000" gives 255/255, 128/255 and 0/255, and the loop ends at
  // c = 3 because 3 * 2 + 1 is not below 7. Alpha then keeps its starting 1.
  for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c)
    channels[c] = static_cast<float>(hexDigit(text[1 + c * 2]) * 16 + hexDigit(text[2 + c * 2])) / 255.0f;
  return {channels[0], channels[1], channels[2], channels[3]};
}

std::vector<quarnel::Color> ReadColors(const ConfigReader& in, const char* name) {
  std::vector<quarnel::Color> colors;
  for (const std::string& text : in.Strings(name)) colors.push_back(ReadColor(in, text));
  return colors;
}

std::vector<int> ReadIds(const ConfigReader& in, const char* name) {
  std::vector<int> ids;
  for (const Json& item : in.Array(name)) {
    // A fraction or a quoted number is refused here instead of being converted by get.
    if (!item.is_number_integer()) in.Fail(std::string("\"") + name + "\" must hold weapon ids");
    ids.push_back(item.get<int>());
  }
  if (ids.empty()) in.Fail(std::string("\"") + name + "\" must name at least one weapon");
  return ids;
}

std::vector<SCRShopConfig::Pack> ReadPacks(std::string_view file, const ConfigReader& root,
                                           const char* name) {
  std::vector<SCRShopConfig::Pack> packs;
  const Json& rows = root.Array(name);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The row gets its own reader, labelled for example "moneys 0", so a failure can point at the
    // pack.
    const ConfigReader in(file, std::string(name) + " " + std::to_string(i), rows[i]);
    SCRShopConfig::Pack pack;
    pack.count = in.Int("count", 0);
    pack.price = ReadShopPrice(in, "price");
    pack.sprite = in.String("sprite");
    in.Close();
    if (pack.count < 1) in.Fail("\"count\" must be 1 or more");
    packs.push_back(std::move(pack));
  }
  if (packs.empty()) root.Fail(std::string("\"") + name + "\" must hold at least one pack");
  return packs;
}
}  // namespace

std::shared_ptr<SCRShopConfig> SCRShopConfig::Load(ContentCatalogue& content) {
  auto config = Parse(LoadConfigText(content.resources(), Path), Path);
  // Done before the return, so Load does not hand out a pool with an unknown id.
  config->CheckWeapons(content.Get<SCRWeapons>(), Path);
  return config;
}

const SCRShopConfig& SCRShopConfig::Instance() {
  return ContentCatalogue::current().Get<SCRShopConfig>();
}

std::shared_ptr<SCRShopConfig> SCRShopConfig::Parse(std::string_view text, std::string_view file) {
  const Json fields = ParseConfigFields(text, file, "SCRShopConfig");
  const ConfigReader root(file, "shop", fields);
  auto config = std::make_shared<SCRShopConfig>();
  config->bestOffer = ReadIds(root, "bestOffer");
  config->rareWeapons = ReadIds(root, "rareWeapons");
  config->simpleWeapons = ReadIds(root, "simpleWeapons");
  config->moneys = ReadPacks(file, root, "moneys");
  config->prems = ReadPacks(file, root, "prems");
  const Json& prices = root.Array("prices");
  // Checked before the loop, which reads rows 0 to 2; DrawOffer later uses a weapon's rarity as
  // this index.
  if (prices.size() != 3) root.Fail("\"prices\" must hold one price per rarity (3)");
  for (std::size_t r = 0; r < 3; ++r)
    config->prices[r] = ReadShopPrice(file, "price " + std::to_string(r), prices[r]);
  config->moneyColor = ReadColor(root, root.String("moneyColor", "#FFFFFF"));
  config->crystalColor = ReadColor(root, root.String("crystalColor", "#FFFFFF"));
  const auto rare = ReadColors(root, "rareColors");
  // The copy target holds three colours, so a fourth would be written past its end.
  if (rare.size() != 3) root.Fail("\"rareColors\" must hold one colour per rarity (3)");
  std::copy(rare.begin(), rare.end(), config->rareColors.begin());
  config->chestColors = ReadColors(root, "chestColors");
  root.Close();
  return config;
}

void SCRShopConfig::CheckWeapons(SCRWeapons& weapons, std::string_view file) const {
  for (const auto* pool : {&bestOffer, &rareWeapons, &simpleWeapons}) {
    for (int id : *pool) {
      try {
        // Called only to see whether it throws; the weapon itself is dropped. DrawOffer later
        // makes the same call with these ids.
        weapons.Weapon(id, -1);
      } catch (const quarnel::Error&) {
        throw quarnel::Error(
            std::string(file) + ": weapon id " + std::to_string(id) + " is not in the catalogue",
            "Name only weapons of the weapon configuration in the shop pools.");
      }
    }
  }
}
