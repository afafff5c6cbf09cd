#pragma once

#include <string>
#include <string_view>

#include "data/values/ShopValues.h"
#include "platform/engine/ConfigReader.h"

// A price {"value": "<digits>", "currency": 0|1|3}, the entry `entry` of `file`.
ShopPrice ReadShopPrice(std::string_view file, std::string entry, const quarnel::Json& object);

// The price member of a configuration entry; absent: free, in coins.
ShopPrice ReadShopPrice(const quarnel::ConfigReader& in, const char* member);
