/*
 * Reads a shop price from JSON, keeping the amount as text and rejecting characters other than
 * digits.
 */
#include "combat/config/ReadShopPrice.h"

using quarnel::ConfigReader;

ShopPrice ReadShopPrice(std::string_view file, std::string entry, const quarnel::Json& object) {
  const ConfigReader in(file, std::move(entry), object);
  ShopPrice price;
  price.value = in.String("value");
  for (char c : price.value)
    if (c < '0' || c > '9') in.Fail("\"value\" must be decimal digits");
  const int currency = in.Int("currency", 0);
  // Checked before the cast, so 2 never becomes an EShopCurrency.
  if (currency != 0 && currency != 1 && currency != 3) in.Fail("\"currency\" must be 0, 1 or 3");
  price.currency = static_cast<EShopCurrency>(currency);
  in.Close();
  return price;
}

ShopPrice ReadShopPrice(const ConfigReader& in, const char* member) {
  const quarnel::Json* found = in.Find(member);
  // The member name extends the entry, so errors read like "hero 2 price".
  return found ? ReadShopPrice(in.file(), in.entry() + " " + member, *found) : ShopPrice{};
}
