/*
 * Checks a price against the balance and takes the payment. The two-argument check pays coins or
 * crystals at once and reports success; the three-argument one adds the video path and otherwise
 * runs the callback only after a successful payment.
 */
#include "meta/economy/PriceCheck.h"

#include <charconv>
#include <string>

#include "data/generated/components/GlobalComponents.h"
#include "meta/economy/EconomyServices.h"
#include "meta/economy/StoreWrite.h"
#include "platform/core/Error.h"

int PriceAmount(const ShopPrice& price) {
  const std::string& text = price.value;
  int amount = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
  // The whole text has to be a number: "12a" stops early, an amount beyond int sets the error, and
  // "-5" parses but is refused, since subtracting it would raise the balance.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || amount < 0)
    throw quarnel::Error("price \"" + text + "\" is not a decimal amount",
                         "A coins or crystals price holds the amount as decimal digits.");
  return amount;
}

bool SetCheckSystem(const ShopPrice& price, GlobalContext& gC) {
  const bool prem = price.currency == EShopCurrency::Prem;
  if (!prem && price.currency != EShopCurrency::Coins)
    throw quarnel::Error("price check: currency " + std::to_string(static_cast<int>(price.currency)) +
                             " cannot be paid at once",
                         "Only coins and crystals prices can be paid without a video.");
  const int amount = PriceAmount(price);
  const int balance = prem ? gC.premium()->Value() : gC.money()->Value();
  // An equal balance suffices: 50 coins pay a price of 50 and leave 0.
  if (balance < amount) {
    EconomyServices::popups().ShowNoMoney(prem ? 1 : 0);
    return false;
  }
  // What the payment buys follows it into the records; the file takes neither before both are there.
  StoreWrite::Touch();
  if (prem)
    gC.ReplacePremium(balance - amount);
  else
    gC.ReplaceMoney(balance - amount);
  return true;
}

void SetCheckSystem(const ShopPrice& price, GlobalContext& gc, std::function<void()> onResult) {
  if (price.currency == EShopCurrency::Ads) {
    IRewardedVideo& ads = EconomyServices::ads();
    // The callback goes to the video service, which runs it after a fully watched video or not at
    // all; without a video the player gets pop-up type 2.
    if (ads.HasVideo())
      ads.ShowReward(std::move(onResult));
    else
      EconomyServices::popups().ShowNoMoney(2);
    return;
  }
  if (SetCheckSystem(price, gc) && onResult) onResult();
}
