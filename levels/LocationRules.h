#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "levels/LocationTemplates.h"
#include "levels/SCRLocation.h"

namespace quarnel::levels {

// Arena sides below this draw the arena centre backwards.
inline constexpr int kMinArenaSize = 11;
// The finish or boss room hangs this many cells above its arena's centre.
inline constexpr int kFinishRoomOffset = 40;
// A booster room's centre lies this many cells beyond its arena's edge.
inline constexpr int kBoosterRoomOffset = 35;
// Cells kept between a booster room and its arena for the wall rings and the corridor's mouth.
inline constexpr int kBoosterClearance = 5;

// Checks one location against the rules the builder relies on and reads the facts of its templates.
// Throws Error "<source>: <field>: <rule>" for the first rule broken; field is e.g.
// "locations[1].wallTypes[0]".
LocationTemplates CheckLocation(const SCRLocation& location, std::string_view source, const std::string& field,
                             const ContentLookup& lookup);

// Checks that every roster's enemyId and, when checkBosses, every location's boss index lie inside the
// enemy catalogue's tables; throws Error "<source>: <field>: <rule>" for the first that does not.
void CheckEnemyIndices(std::span<const SCRLocation> locations, std::size_t enemies, std::size_t bosses,
                       bool checkBosses, std::string_view source);

}  // namespace quarnel::levels
