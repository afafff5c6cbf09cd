#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "platform/ecs/Systems.h"

struct Services;

// Shared pieces of the boss fights: delayed calls that find their boss again by id, and a watchdog that
// ends an action whose animation event never comes.
namespace bosses {

// The boss of the id when it still lives: null once it is gone, dead or disabled.
GameEntity* LiveBoss(Contexts& contexts, int id);

// The entity's id, given one when it has none, so that late callbacks can find it again.
int BossId(GameEntity* boss, Services& services);

// After `seconds` of game time, runs `action` on the boss of the id if it still lives. The sequence is held
// by a play-scene entity, so leaving the scene kills it uncalled.
void AfterGameTime(Contexts& contexts, int id, float seconds, std::function<void(GameEntity*)> action);

// A short effect that tells the player which skill comes, loaded as the skill is chosen: on the boss and
// following it, or at a point (where a leap lands).
void ShowTell(Contexts& contexts, GameEntity* boss, const char* effect);
void ShowTellAt(Contexts& contexts, quarnel::Vector3 at, const char* effect);

// Ends what a boss waits for when it waits too long: a walking order whose `time` has run out counts as
// arrived, and an action that has waited `limit` seconds for its animation event is ended.
class BossActionWatchdog final : public quarnel::ecs::IExecuteSystem {
 public:
  using Test = std::function<bool(GameEntity*)>;
  using End = std::function<void(GameEntity*)>;

  BossActionWatchdog(Contexts& contexts, const quarnel::ecs::Matcher& boss, float limit, Test waiting,
                     End end);
  void Execute() override;

 private:
  quarnel::ecs::Group<GameEntity>& _group;
  float _limit;
  Test _waiting;
  End _end;
  std::unordered_map<int, float> _waited;
  std::vector<GameEntity*> _buffer;
};

}  // namespace bosses
