#pragma once

// A currency record (coins or crystals), so that a price can be paid from either through one path.
class ICurrencyItem {
 public:
  virtual int Value() const = 0;
  virtual void Value(int value) = 0;

 protected:
  ~ICurrencyItem() = default;
};
