/*
 * Measures reading two components of each visited member of a group in the game's own context, in
 * two variants that differ only in how a component is reached. A workload fills its context with
 * 10,000 entities and warms itself up in its constructor; Run then walks the group until the
 * requested number of reads is done. The reader is a template argument, so the variant is fixed
 * when the workload is made and costs no choice per read.
 */
#include "bench/ecs/GameEntityWorkloads.h"

#include <algorithm>

#include "data/ContextsRoot.h"
#include "data/generated/Game/Game.h"
#include "data/generated/components/GameCharacterComponents.h"
#include "data/generated/components/GameSceneComponents.h"

namespace quarnel::ecs::bench {
namespace {

template <class T>
void Keep(const T& value) {
  // Emits no instruction, but the compiler must produce the value, so the loop that computed it
  // can't be dropped.
  asm volatile("" : : "r,m"(value) : "memory");
}

float ReadThroughAccessors(GameEntity* e) {
  return e->position()->Value().x * e->health()->value;
}

// The casts are unchecked: each lookup constant must be paired with the component type stored in
// that slot.
float ReadThroughStore(GameEntity* e) {
  const auto* position =
      static_cast<const PositionComponent*>(e->GetComponent(GameComponentsLookup::Position));
  const auto* health = static_cast<const HealthComponent*>(e->GetComponent(GameComponentsLookup::Health));
  return position->Value().x * health->value;
}

// One operation: read both components of one member; passes over the group as often as needed.
template <float (*Read)(GameEntity*)>
class GameGroupIterate final : public Workload {
 public:
  // Relies on contexts_ being declared before group_, since members are initialised in declaration
  // order.
  GameGroupIterate()
      : group_(
            &contexts_.game->GetGroup(GameMatcher::AllOf(GameMatcher::Position(), GameMatcher::Health()))) {
    for (int i = 0; i < 10000; ++i) {
      GameEntity* e = contexts_.game->CreateEntity();
      e->AddPosition(quarnel::Vector3{static_cast<float>(i), 0, 0});
      e->AddHealth(1, 1);
    }
    Run(10000);
  }
  void Run(std::int64_t n) override {
    float sum = 0;
    while (n > 0) {
      auto members = group_->GetEntities();
      const std::int64_t take = std::min<std::int64_t>(n, static_cast<std::int64_t>(members.size()));
      float passSum = 0;
      for (auto it = members.begin(), end = it + take; it != end; ++it) passSum += Read(*it);
      sum += passSum;
      n -= take;
    }
    Keep(sum);
  }

 private:
  Contexts contexts_;
  Group<GameEntity>* group_;
};

}  // namespace

std::unique_ptr<Workload> MakeGameGroupIterate(bool accessors) {
  if (accessors) return std::make_unique<GameGroupIterate<&ReadThroughAccessors>>();
  return std::make_unique<GameGroupIterate<&ReadThroughStore>>();
}

}  // namespace quarnel::ecs::bench
