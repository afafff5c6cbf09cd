/*
 * Reads one price member of an entry and checks it before the number becomes an EShopCurrency; an
 * absent member returns the default ShopPrice.
 */
#include "meta/shop/ReadShopPrice.h"

#include <string>

ShopPrice ReadShopPrice(std::string_view file, const ConfigReader& in, const char* member) {
  ShopPrice price;
  auto found = in.object().find(member);
  if (found == in.object().end()) return price;
  ConfigReader priceIn(file, in.entry() + " " + member, *found);
  price.value = priceIn.String("value");
  for (char c : price.value)
    if (c < '0' || c > '9') priceIn.Fail("\"value\" must be decimal digits");
  const int currency = priceIn.Int("currency", 0);
  // The accepted numbers have a gap at 2, so a range test would not do.
  if (currency != 0 && currency != 1 && currency != 3) priceIn.Fail("\"currency\" must be 0, 1 or 3");
  price.currency = static_cast<EShopCurrency>(currency);
  return price;
}
