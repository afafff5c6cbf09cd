/*
 * Holds an integer balance, initially 0, that payment code reads and replaces through
 * ICurrencyItem.
 */
#pragma once

#include "data/components/ICurrencyItem.h"
#include "platform/ecs/IComponent.h"

// The player's crystals.
struct PremiumComponent final : quarnel::ecs::IComponent, ICurrencyItem {
  int Value() const override { return value_; }
  void Value(int value) override { value_ = value; }

 private:
  int value_ = 0;
};
