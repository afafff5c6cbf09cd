#pragma once

class GameEntity;

enum class EnemyState { Aggresive = 0, Scout = 1 };

// The two state flags of an enemy, indexed by EnemyState.
class AiStates {
 public:
  using Setter = void (*)(GameEntity* entity, bool value);
  static const Setter States[2];

  // Sets exactly the flag of `state` and always replaces the timer, so re-entering a state restarts it.
  static void ReplaceState(GameEntity* entity, EnemyState state, float timer);
};
