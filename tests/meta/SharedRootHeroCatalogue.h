#pragma once

#include "data/Contexts.h"
#include "data/components/WeaponsEquipComponent.h"

// A hero catalogue whose chosen hero is the one in the shared contexts, which the menu fixtures run on.
struct SharedRootHeroCatalogue : WeaponsEquipComponent::HeroCatalogue {
  int ChosenHero() const override { return Contexts::sharedInstance().global->choosenHero()->choosenHero; }
};
