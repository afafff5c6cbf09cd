#pragma once

#include <functional>

#include "data/ContextsRoot.h"
#include "data/generated/Global/Global.h"
#include "data/values/ShopValues.h"

// The amount of a coins or crystals price; an Error for a value that is not a decimal integer.
int PriceAmount(const ShopPrice& price);

// Pays a coins or crystals price at once: true when paid; false (and the not-enough pop-up) when the
// balance is short, nothing paid. An Ads price is an error here, never paid from the coins.
bool SetCheckSystem(const ShopPrice& price, GlobalContext& gC);

// Pays any price; onResult (may be empty) runs once the payment succeeded: at once for coins and
// crystals, after a watched video for Ads. No video ready: the not-enough pop-up with type 2.
void SetCheckSystem(const ShopPrice& price, GlobalContext& gc, std::function<void()> onResult);
