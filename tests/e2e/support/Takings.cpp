/*
 * Tallies coins, weapons, health packs and kills as entities enter two groups of the shared Game
 * context. The constructor subscribes the watcher to both groups and the destructor unsubscribes
 * it, so the groups have to outlive it.
 */
#include "tests/e2e/support/Takings.h"

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameArenaComponents.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "levels/RewardRules.h"

namespace quarnel::e2e {

TakingsWatch::TakingsWatch()
    : reached_(Contexts::sharedInstance().game->GetGroup(GameMatcher::CollectedReward())),
      killed_(Contexts::sharedInstance().game->GetGroup(
          ecs::AllOf(GameMatcher::Dead(), GameMatcher::EnemyReward()))) {
  reached_.Subscribe(this, ecs::GroupEvent::Added);
  killed_.Subscribe(this, ecs::GroupEvent::Added);
}

TakingsWatch::~TakingsWatch() {
  reached_.Unsubscribe(this);
  killed_.Unsubscribe(this);
}

void TakingsWatch::Clear() {
  // The subscriptions stay in place, so counting carries on from zero.
  takings_ = {};
}

void TakingsWatch::OnEntityAdded(ecs::GroupBase& group, ecs::Entity* entity, int index, ecs::IComponent*) {
  auto* e = static_cast<GameEntity*>(entity);
  if (&group == &reached_) {
    const CollectedRewardComponent& got = *e->collectedReward();
    if (got.id == levels::COINID)
      takings_.coins += got.value;
    else if (got.id == levels::HEALTHID)
      ++takings_.healthPacks;
    else
      takings_.weapons.push_back(got.id);
    return;
  }
  // A suicide enemy dies twice (blown up, then gone): it pays at the final death.
  if (index != GameComponentsLookup::Dead || e->dead()->typeDeath != 0) return;
  // A death with typeDeath 0 and exp 10 adds 10 here and 1 to kills; an entity that enters because
  // its EnemyReward arrived adds nothing.
  takings_.killExperience += e->enemyReward()->exp;
  ++takings_.kills;
}

}  // namespace quarnel::e2e
