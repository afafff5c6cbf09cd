#pragma once

#include <algorithm>
#include <vector>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameBoosterComponents.h"

// The buffs of one kind whose effect is on their target, so that each effect is taken away exactly once:
// when its buff is marked for destruction, or when the buff is gone without that mark. A buff is counted
// the first pass it is seen alive, so one that was never counted is never taken away either.
class BuffLedger {
 public:
  struct Entry {
    quarnel::ecs::EntityHandle<GameEntity> buff;
    int target = -1;
    float amount = 0;  // what apply added, for undo to take away
  };

  // live: the buffs of the kind that are not marked for destruction. apply(buff) adds the effect and
  // returns the amount it added; undo(entry) takes it away.
  template <class Apply, class Undo>
  void Update(quarnel::ecs::Group<GameEntity>& live, Apply&& apply, Undo&& undo) {
    // Ends first: a buff that ends as another begins leaves the sum of the living ones.
    std::erase_if(_entries, [&undo](const Entry& e) {
      const GameEntity* buff = e.buff.get();
      if (buff && !buff->isDestroyEntity()) return false;
      undo(e);
      return true;
    });
    for (GameEntity* buff : live.GetEntities()) {
      if (Counted(buff)) continue;
      _entries.push_back({buff, buff->buff()->to, apply(*buff)});
    }
  }

 private:
  bool Counted(const GameEntity* buff) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [buff](const Entry& e) { return e.buff.raw() == buff && e.buff.alive(); });
  }

  std::vector<Entry> _entries;
};
