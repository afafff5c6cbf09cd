#pragma once

#include <string_view>

class GameEntity;

// The AI type keys (compared exactly) and the markers each gives an enemy.
class EnemiesType {
 public:
  static constexpr std::string_view AICOMMON = "AiCommonType";
  static constexpr std::string_view AISNIPER = "AiSniperType";
  static constexpr std::string_view AIMELEE = "AiMeleeType";
  static constexpr std::string_view AIMELEETELEPORT = "AiMeleeTypeTeleport";
  static constexpr std::string_view AISUICIDE = "AiSuicide";
  static constexpr std::string_view AICLOCKBOSS = "AiClockBoss";
  static constexpr std::string_view AIFATBOSS = "AiFatBoss";
  static constexpr std::string_view AIILLUSIONIST = "AiIllusionist";

  static bool IsKnown(std::string_view type);
  // Adds the markers of the type; an unknown or empty key adds nothing.
  static void SetEnemyType(GameEntity* entity, std::string_view type);
};
