#pragma once

#include <string_view>

#include "combat/config/ConfigReader.h"
#include "data/values/ShopValues.h"

// A price member {"value": "<digits>", "currency": 0|1|3} of a configuration entry of `file`; absent:
// free, in coins.
ShopPrice ReadShopPrice(std::string_view file, const ConfigReader& in, const char* member);
