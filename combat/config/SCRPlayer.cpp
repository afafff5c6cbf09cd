/*
 * Builds the hero catalogue and the minimap settings from their JSON files. For both, Load fetches
 * the text and passes it to Parse, which checks it and returns a shared object, and Instance asks
 * the current content catalogue for its copy. Parse fills a local object, so a fault throws
 * without handing out a half-read one.
 */
#include "combat/config/SCRPlayer.h"

#include "combat/config/ReadShopPrice.h"
#include "platform/engine/ConfigReader.h"
#include "platform/engine/Json.h"
#include "runtime/core/ContentCatalogue.h"

using quarnel::ConfigReader;
using quarnel::Json;
using quarnel::LoadConfigText;
using quarnel::ParseConfigFields;

std::shared_ptr<SCRPlayer> SCRPlayer::Load(ContentCatalogue& content) {
  return Parse(LoadConfigText(content.resources(), Path), Path);
}

SCRPlayer& SCRPlayer::Instance() {
  return ContentCatalogue::current().Get<SCRPlayer>();
}

std::shared_ptr<SCRPlayer> SCRPlayer::Parse(std::string_view text, std::string_view file) {
  const Json fields = ParseConfigFields(text, file, "SCRPlayer");
  const ConfigReader root(file, "catalogue", fields);
  const Json& rows = root.Array("players");
  root.Close();
  auto catalogue = std::make_shared<SCRPlayer>();
  // An empty list is refused here, so a parsed catalogue has at least hero 0.
  if (rows.empty()) root.Fail("\"players\" holds no hero");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A hero is known by its row, so errors name the index: the first row is "hero 0".
    const ConfigReader in(file, "hero " + std::to_string(i), rows[i]);
    Player p;
    p.nameHero = in.String("nameHero");
    p.playerGo = in.RequireString("playerGo");
    p.health = in.RequireInt("health");
    p.skillCooldown = in.Float("skillCooldown", 0);
    p.healthStats = in.Float("healthStats", 0);
    p.damageStats = in.Float("damageStats", 0);
    p.damageTypeStats = in.String("damageTypeStats");
    p.weaponTypeStats = in.String("weaponTypeStats");
    p.description = in.String("description");
    p.price = ReadShopPrice(in, "price");
    in.Close();
    if (p.playerGo.empty()) in.Fail("\"playerGo\" must name a model under \"Player\"");
    if (p.health <= 0) in.Fail("\"health\" must be above 0");
    // The negated form rejects NaN along with negative values; 0 is allowed.
    if (!(p.skillCooldown >= 0)) in.Fail("\"skillCooldown\" must be 0 or more");
    // The checks come before this line because the move empties p.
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
  const ConfigReader in(file, "settings", fields);
  auto settings = std::make_shared<SCRMinimap>();
  settings->defaultMaterial = in.String("defaultMaterial");
  settings->playerMarker = in.RequireString("playerMarker");
  in.Close();
  // RequireString settles presence and this test settles content, so a marker given as "" is
  // refused too.
  if (settings->playerMarker.empty()) in.Fail("\"playerMarker\" must name the minimap marker");
  return settings;
}
