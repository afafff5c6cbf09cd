#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Currencies a price can be paid in.
enum class EShopCurrency : int { Coins = 0, Prem = 1, Ads = 3 };

// A price: the amount as a decimal integer in text (or empty) and its currency. Copied by value.
struct ShopPrice {
  std::string value;
  EShopCurrency currency = EShopCurrency::Coins;
};

// One item of a shop pack.
struct ShopItem {
  int shopId = 0;
  ShopPrice price;
  int type = 0;
  int idObj = 0;
  bool purchased = false;
  std::function<void()> onPurchase;
};

// A pack of items as the shop window shows it.
struct ShopPack {
  std::string namePack;
  std::shared_ptr<std::vector<ShopItem>> items;
};

// The state of one daily task: its progress count and whether its reward was claimed.
struct DailyObj {
  int value = 0;
  bool taken = false;
};
