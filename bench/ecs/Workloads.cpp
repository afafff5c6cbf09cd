/*
 * Holds the entity store's workloads and the table that makes them by name. Most build on a bench
 * entity and context that mimic generated game code; the two game-group ones come from another
 * factory. A workload owns its context and builds its entities once, in its constructor, except
 * for the one that measures creation itself. Positions and counters kept in members carry over
 * from one Run to the next, so repeated batches continue where the last one stopped.
 */
#include "bench/ecs/Workloads.h"

#include <functional>
#include <map>

#include "bench/ecs/GameEntityWorkloads.h"
#include "platform/ecs/Ecs.h"

namespace quarnel::ecs::bench {
namespace {

// Shaped like the game's largest context: 206 slots, the components at their slots there.
namespace slot {
// Total must stay above every slot index, as it is the number of slots the context is given.
inline constexpr int Health = 114, Id = 117, Player = 146, Position = 149, Total = 206;
}

struct PositionComponent : IComponent {
  float x = 0, y = 0, z = 0;
};
struct HealthComponent : IComponent {
  float value = 0, maxValue = 0;
};
struct IdComponent : IComponent {
  int value = 0;
};
// Has no fields: whether the component is present is the whole information.
struct PlayerComponent : IComponent {};

// Plays the part of a generated entity class: typed wrappers over the slot calls. The casts are
// unchecked, so each slot must hold only its own component type, and the workloads read a
// component only from entities that were given it.
class BenchEntity : public Entity {
 public:
  PositionComponent* position() const {
    return static_cast<PositionComponent*>(GetComponent(slot::Position));
  }
  HealthComponent* health() const { return static_cast<HealthComponent*>(GetComponent(slot::Health)); }
  void AddPosition(float x, float y, float z) {
    auto* c = CreateComponent<PositionComponent>(slot::Position);
    c->x = x;
    c->y = y;
    c->z = z;
    // Added after the fields are filled, so whatever the add triggers sees the final values.
    AddComponent(slot::Position, c);
  }
  // Shared by add and replace: both hand over a freshly requested, filled component instead of
  // changing the current one in place.
  HealthComponent* MakeHealth(float value, float maxValue) {
    auto* c = CreateComponent<HealthComponent>(slot::Health);
    c->value = value;
    c->maxValue = maxValue;
    return c;
  }
  void AddHealth(float value, float maxValue) { AddComponent(slot::Health, MakeHealth(value, maxValue)); }
  void ReplaceHealth(float value, float maxValue) {
    ReplaceComponent(slot::Health, MakeHealth(value, maxValue));
  }
  void RemoveHealth() { RemoveComponent(slot::Health); }
  void AddId(int value) {
    auto* c = CreateComponent<IdComponent>(slot::Id);
    c->value = value;
    AddComponent(slot::Id, c);
  }
  // Every entity uses the same static component, so setting the flag needs no component of its
  // own.
  void isPlayer(bool value) { SetFlag(slot::Player, value, &sharedPlayer); }
  static inline PlayerComponent sharedPlayer;
};

class BenchContext : public Context<BenchEntity> {
 public:
  // The groups are made before any entity exists, so each later change of Position or Health is
  // measured with groups that depend on it.
  BenchContext() : Context(slot::Total, 0, ContextInfo{"Bench", {}, {}}) {
    // The groups a play scene typically has on these components.
    GetGroup(AllOf(slot::Position));
    GetGroup(AllOf(slot::Health));
    GetGroup(AllOf(slot::Position, slot::Health));
  }
};

// Keeps a value alive for the optimiser.
template <class T>
void Keep(const T& value) {
  // An empty asm statement that takes the value as input: nothing is executed, yet the work behind
  // the value can't be optimised away.
  asm volatile("" : : "r,m"(value) : "memory");
}

// One operation is a whole life: create, two component adds, destroy. No entity is left over, so
// the context is as empty after Run as before.
class CreateDestroy final : public Workload {
 public:
  CreateDestroy() { Run(1000); }
  void Run(std::int64_t n) override {
    for (std::int64_t i = 0; i < n; ++i) {
      BenchEntity* e = context_.CreateEntity();
      e->AddPosition(1, 2, 3);
      e->AddHealth(10, 10);
      e->Destroy();
    }
  }

 private:
  BenchContext context_;
};

// The entity keeps its Position, so each operation moves it into and out of both groups that need
// Health. It ends without Health, which the next add relies on.
class AddRemove final : public Workload {
 public:
  AddRemove() : entity_(context_.CreateEntity()) {
    entity_->AddPosition(0, 0, 0);
    Run(1000);
  }
  void Run(std::int64_t n) override {
    for (std::int64_t i = 0; i < n; ++i) {
      entity_->AddHealth(1, 1);
      entity_->RemoveHealth();
    }
  }

 private:
  BenchContext context_;
  BenchEntity* entity_;
};

// Reacts to Health being added. Execute reads health() without a check, so it depends on Filter to
// keep out entities that lack the component.
class HealthSystem final : public ReactiveSystem<BenchEntity> {
 public:
  explicit HealthSystem(BenchContext& context) : ReactiveSystem(context, AllOf(slot::Health).Added()) {}
  using ReactiveSystem::Execute;
  bool Filter(BenchEntity* e) override { return e->HasComponent(slot::Health); }
  void Execute(const std::vector<BenchEntity*>& entities) override {
    for (BenchEntity* e : entities) sum_ += e->health()->value;
    Keep(sum_);
  }

 private:
  float sum_ = 0;
};

// Replaces Health on the entities in turn and runs the reactive system after every 64
// replacements, so the time per operation includes a share of collecting and executing.
class ReplaceCollected final : public Workload {
 public:
  // The system is built from context_ and must be declared after it. It also exists before the
  // entities, so their first Health is added with the system in place.
  ReplaceCollected() : system_(context_) {
    for (int i = 0; i < kEntities; ++i) {
      BenchEntity* e = context_.CreateEntity();
      e->AddPosition(0, 0, 0);
      e->AddHealth(1, 1);
      entities_.push_back(e);
    }
    // Ten rounds make 10,240 replacements and 160 executions. Both 1024 and 64 divide that evenly,
    // so next_ and sinceExecute_ are back at 0 when measuring starts.
    Run(10 * kEntities);
  }
  void Run(std::int64_t n) override {
    for (std::int64_t i = 0; i < n; ++i) {
      entities_[next_]->ReplaceHealth(static_cast<float>(i), 1);
      next_ = (next_ + 1) % kEntities;
      // The count outlives a Run: after 100 operations 36 are pending, and the next Run executes
      // after 28 more.
      if (++sinceExecute_ == 64) {
        system_.Execute();
        sinceExecute_ = 0;
      }
    }
  }

 private:
  static constexpr int kEntities = 1024;
  BenchContext context_;
  HealthSystem system_;
  std::vector<BenchEntity*> entities_;
  int next_ = 0;
  int sinceExecute_ = 0;
};

class FlagToggle final : public Workload {
 public:
  FlagToggle() : entity_(context_.CreateEntity()) {
    // The bench context makes no group on Player, so one is added here; otherwise the toggles
    // would change no group's members.
    context_.GetGroup(AllOf(slot::Player));
    Run(1000);
  }
  void Run(std::int64_t n) override {
    for (std::int64_t i = 0; i < n; ++i) {
      entity_->isPlayer(true);
      entity_->isPlayer(false);
    }
  }

 private:
  BenchContext context_;
  BenchEntity* entity_;
};

class GroupIterate final : public Workload {
 public:
  // Takes the group that the context constructor already asked for. Both components are added to
  // every entity, so all 10,000 become members.
  GroupIterate() : group_(&context_.GetGroup(AllOf(slot::Position, slot::Health))) {
    for (int i = 0; i < 10000; ++i) {
      BenchEntity* e = context_.CreateEntity();
      e->AddPosition(static_cast<float>(i), 0, 0);
      e->AddHealth(1, 1);
    }
    Run(10000);
  }
  // One operation: read both components of one member; passes over the group as often as needed.
  void Run(std::int64_t n) override {
    float sum = 0;
    while (n > 0) {
      auto members = group_->GetEntities();
      // For n = 25,000 the passes take 10,000, 10,000 and 5,000. The group must not be empty, or
      // take would be 0 and the loop would not end; the constructor guarantees members.
      const std::int64_t take = std::min<std::int64_t>(n, static_cast<std::int64_t>(members.size()));
      float passSum = 0;  // local to the pass, so it stays in a register across the loop
      for (auto it = members.begin(), end = it + take; it != end; ++it) {
        BenchEntity* e = *it;
        passSum += e->position()->x * e->health()->value;
      }
      sum += passSum;
      n -= take;
    }
    Keep(sum);
  }

 private:
  BenchContext context_;
  Group<BenchEntity>* group_;
};

class IndexLookup final : public Workload {
 public:
  IndexLookup() {
    // The index is registered before the entities get their ids. The lambda tells it which key a
    // component stands for.
    context_.AddEntityIndex(std::make_unique<PrimaryEntityIndex<BenchEntity, int>>(
        "Id", context_.GetGroup(AllOf(slot::Id)),
        [](BenchEntity*, IComponent* c) { return static_cast<IdComponent*>(c)->value; }));
    index_ = &static_cast<PrimaryEntityIndex<BenchEntity, int>&>(context_.GetEntityIndex("Id"));
    // Ids run from 0 to 9999 without repeats, as a primary index allows one entity per key.
    // Lookups stay in that range, so each one finds an entity.
    for (int i = 0; i < kEntities; ++i) context_.CreateEntity()->AddId(i);
    Run(kEntities);
  }
  void Run(std::int64_t n) override {
    for (std::int64_t i = 0; i < n; ++i) {
      // Starting from 0 the keys are 7919, 5838, 3757 and so on. Full coverage needs a stride that
      // shares no factor with kEntities, so check this when changing either number.
      key_ = (key_ + 7919) % kEntities;  // a prime stride visits every key in a scattered order
      Keep(index_->GetEntity(key_));
    }
  }

 private:
  static constexpr int kEntities = 10000;
  BenchContext context_;
  PrimaryEntityIndex<BenchEntity, int>* index_ = nullptr;
  int key_ = 0;
};

// One operation: read one component of one of 10,000 entities.
class Get final : public Workload {
 public:
  Get() {
    for (int i = 0; i < 10000; ++i) {
      BenchEntity* e = context_.CreateEntity();
      e->AddHealth(static_cast<float>(i), 1);
      entities_.push_back(e);
    }
  }
  void Run(std::int64_t n) override {
    float sum = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      sum += entities_[next_]->health()->value;
      // Wraps by comparison, which avoids a division in the measured loop.
      if (++next_ == entities_.size()) next_ = 0;
    }
    Keep(sum);
  }

 private:
  BenchContext context_;
  std::vector<BenchEntity*> entities_;
  std::size_t next_ = 0;
};

// Gives each workload class a plain function of the same type, so the table can hold pointers to
// them.
template <class T>
std::unique_ptr<Workload> Make() {
  return std::make_unique<T>();
}

// Holds makers, not workloads: nothing is built until a maker is called. The static local is
// filled on first use, and the map keeps the names sorted.
const std::map<std::string, std::unique_ptr<Workload> (*)()>& Registry() {
  static const std::map<std::string, std::unique_ptr<Workload> (*)()> registry{
      {"create_destroy", &Make<CreateDestroy>},
      {"add_remove", &Make<AddRemove>},
      {"replace_collected", &Make<ReplaceCollected>},
      {"flag_toggle", &Make<FlagToggle>},
      {"group_iterate", &Make<GroupIterate>},
      {"index_lookup", &Make<IndexLookup>},
      {"get", &Make<Get>},
      {"game_group_iterate", [] { return MakeGameGroupIterate(true); }},
      {"game_group_iterate_store", [] { return MakeGameGroupIterate(false); }}};
  return registry;
}

}  // namespace

std::unique_ptr<Workload> MakeWorkload(const std::string& name) {
  auto it = Registry().find(name);
  // Calling the maker runs the constructor, so this line includes the set-up and any warm-up; time
  // a workload only after it returns.
  return it == Registry().end() ? nullptr : it->second();
}

const std::vector<std::string>& WorkloadNames() {
  // Built once from the table, so it can't drift from what MakeWorkload accepts and comes out in
  // alphabetical order.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (auto& [name, make] : Registry()) out.push_back(name);
    return out;
  }();
  return names;
}

}  // namespace quarnel::ecs::bench
