#pragma once

#include <array>

// The fixed rules of weapon experience and of the level and type of new weapons. Rarity index: 0 common,
// 1 rare, 2 legendary. Arithmetic is single precision, truncated to int, the product taken first.
struct SCRCraft {
  static constexpr int NEEDEXPCOMMON = 50;
  static constexpr int NEEDEXPRARE = 100;
  static constexpr int NEEDEXPLEGENDARY = 200;
  static constexpr std::array<int, 3> NEEDEXP{NEEDEXPCOMMON, NEEDEXPRARE, NEEDEXPLEGENDARY};

  static constexpr int ADDCOMMONEXP = 20;
  static constexpr int ADDRAREEXP = 40;
  static constexpr int ADDLEGENDARYEXP = 80;
  static constexpr std::array<int, 3> ADDEXP{ADDCOMMONEXP, ADDRAREEXP, ADDLEGENDARYEXP};

  static constexpr float NEEDEXPPERLEVEL = 0.4f;
  static constexpr float ADDEXPPERLEVEL = 0.35f;
  static constexpr int PRICEADDEXP = 3;

  // Levels per player level, by rarity.
  static constexpr float COMMONLVL = 1.0f;
  static constexpr float RARELVL = 0.5f;
  static constexpr float EPICLVL = 0.25f;
  static constexpr std::array<float, 3> LVLEXP{COMMONLVL, RARELVL, EPICLVL};

  // Experience a weapon of this level needs to rise one level.
  static int GetNeedExp(int level, int rarity);
  // Experience a weapon of this level gives when fed.
  static int GetAddExp(int level, int rarity);
  // Coins for that much needed experience.
  static int GetPrice(int exp) { return exp * PRICEADDEXP; }
  // b = (int)(LVLEXP[rarity] * playerLevel); b or b + 1, evenly.
  static int GetRandomLvl(int playerLevel, int rarity);
  // A weapon type in 0..count-1 where `type` weighs weightValue + 1 and every other type 1. Fails for a
  // count below 1 or a negative weight.
  static int GetType(int type, int count, int weightValue);
  // The same pick from a value r in 0..count+weightValue-1, for tests and callers with their own draw.
  static int TypeAt(int type, int count, int weightValue, int r);
};
