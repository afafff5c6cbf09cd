#include "combat/config/SCRPlayer.h"

#include "combat/config/ConfigReader.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::Json;

std::shared_ptr<SCRPlayer> SCRPlayer::Load(ContentCatalogue& content) {
  return Parse(LoadConfigText(content.resources(), Path), Path);
}

SCRPlayer& SCRPlayer::Instance() {
  return ContentCatalogue::current().Get<SCRPlayer>();
}

std::shared_ptr<SCRPlayer> SCRPlayer::Parse(std::string_view text, std::string_view file) {
  const Json fields = ParseConfigFields(text, file, "SCRPlayer");
  const Json& rows = ConfigReader(file, "catalogue", fields).Array("players");
  auto catalogue = std::make_shared<SCRPlayer>();
  if (rows.empty()) ConfigReader(file, "catalogue", fields).Fail("\"players\" holds no hero");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ConfigReader in(file, "hero " + std::to_string(i), rows[i]);
    Player p;
    p.nameHero = in.String("nameHero");
    p.playerGo = in.String("playerGo");
    p.health = in.Int("health", 0);
    p.skillCooldown = in.Float("skillCooldown", 0);
    p.healthStats = in.Float("healthStats", 0);
    p.damageStats = in.Float("damageStats", 0);
    p.damageTypeStats = in.String("damageTypeStats");
    p.weaponTypeStats = in.String("weaponTypeStats");
    p.description = in.String("description");
    if (p.playerGo.empty()) in.Fail("\"playerGo\" must name a model under \"Player\"");
    if (p.health <= 0) in.Fail("\"health\" must be above 0");
    if (!(p.skillCooldown >= 0)) in.Fail("\"skillCooldown\" must be 0 or more");
    auto price = rows[i].find("price");
    if (price != rows[i].end()) {
      ConfigReader priceIn(file, in.entry() + " price", *price);
      p.price.value = priceIn.String("value");
      const int currency = priceIn.Int("currency", 0);
      if (currency != 0 && currency != 1 && currency != 3) priceIn.Fail("\"currency\" must be 0, 1 or 3");
      p.price.currency = static_cast<EShopCurrency>(currency);
    }
    catalogue->players.push_back(std::move(p));
  }
  return catalogue;
}

std::shared_ptr<SCRMinimap> SCRMinimap::Load(ContentCatalogue& content) {
  return Parse(LoadConfigText(content.resources(), Path), Path);
}

const SCRMinimap& SCRMinimap::Instance() {
  return ContentCatalogue::current().Get<SCRMinimap>();
}

std::shared_ptr<SCRMinimap> SCRMinimap::Parse(std::string_view text, std::string_view file) {
  const Json fields = ParseConfigFields(text, file, "SCRMinimap");
  ConfigReader in(file, "settings", fields);
  auto settings = std::make_shared<SCRMinimap>();
  settings->defaultMaterial = in.String("defaultMaterial");
  settings->playerMarker = in.String("playerMarker");
  if (settings->playerMarker.empty()) in.Fail("\"playerMarker\" must name the minimap marker");
  return settings;
}
