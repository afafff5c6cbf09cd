#pragma once

#include <vector>

#include "platform/ecs/Group.h"

namespace quarnel::e2e {

// What the hero took in a run, counted as it happened in the world rather than read from the run's totals.
struct Takings {
  int coins = 0;             // coin pickups' values as they reached the hero
  std::vector<int> weapons;  // weapon pickups' ids as they reached the hero
  int healthPacks = 0;
  int killExperience = 0;  // the experience each killed enemy carried
  int kills = 0;
};

// Watches the Game context for pickups reaching the hero and enemies dying, for as long as it lives.
class TakingsWatch : public ecs::IGroupObserver {
 public:
  TakingsWatch();
  ~TakingsWatch() override;
  TakingsWatch(const TakingsWatch&) = delete;
  TakingsWatch& operator=(const TakingsWatch&) = delete;

  const Takings& takings() const { return takings_; }
  void Clear();

  void OnEntityAdded(ecs::GroupBase& group, ecs::Entity* entity, int index,
                     ecs::IComponent* component) override;
  void OnEntityRemoved(ecs::GroupBase&, ecs::Entity*, int, ecs::IComponent*) override {}

 private:
  ecs::GroupBase& reached_;  // pickups that reached the hero
  ecs::GroupBase& killed_;   // enemies that died carrying their reward
  Takings takings_;
};

}  // namespace quarnel::e2e
