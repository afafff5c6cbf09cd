/*
 * Gives the ECS tests an entity with typed members over six component slots, a context for it, a
 * matcher helper and an event recorder. A typed Add or Replace gets a record from CreateComponent,
 * fills it and hands it over under the same slot; flags pass one shared record instead. Slot
 * numbers, the order of the names and the casts must agree, as nothing here checks them.
 */
#pragma once

// A tiny hand-written context in the shape of the generated ones: data components, flags, typed members.

#include <string>
#include <vector>

#include "platform/ecs/Ecs.h"

namespace quarnel::ecs::test {

struct PositionComponent : IComponent {
  float x = 0, y = 0;
};
struct HealthComponent : IComponent {
  float value = 0, maxValue = 0;
};
struct IdComponent : IComponent {
  int value = 0;
};
struct NameComponent : IComponent {
  std::string value;
};
// Flags have no data: being present is all they say.
struct PlayerComponent : IComponent {};
struct DeadComponent : IComponent {};

namespace slot {
// Total is the number of slots, not a slot. A new component goes before it and needs its name at
// the same position in TestNames.
inline constexpr int Position = 0, Health = 1, Id = 2, Name = 3, Player = 4, Dead = 5, Total = 6;
}

inline const std::vector<std::string>& TestNames() {
  // Built on first use and then shared by all callers, so the returned reference stays valid.
  static const std::vector<std::string> names{"Position", "Health", "Id", "Name", "Player", "Dead"};
  return names;
}

class TestEntity : public Entity {
 public:
  PositionComponent* position() const {
    // The cast is unchecked; it holds because only MakePosition's records are put into this slot
    // by the typed members.
    return static_cast<PositionComponent*>(GetComponent(slot::Position));
  }
  bool hasPosition() const { return HasComponent(slot::Position); }
  void AddPosition(float x, float y) { AddComponent(slot::Position, MakePosition(x, y)); }
  void ReplacePosition(float x, float y) { ReplaceComponent(slot::Position, MakePosition(x, y)); }
  void RemovePosition() { RemoveComponent(slot::Position); }

  HealthComponent* health() const { return static_cast<HealthComponent*>(GetComponent(slot::Health)); }
  bool hasHealth() const { return HasComponent(slot::Health); }
  void AddHealth(float value, float maxValue) { AddComponent(slot::Health, MakeHealth(value, maxValue)); }
  // Goes through ReplaceComponent with a filled record instead of writing to the current one; this
  // is how collectors get to note the change.
  void ReplaceHealth(float value, float maxValue) {
    ReplaceComponent(slot::Health, MakeHealth(value, maxValue));
  }
  void RemoveHealth() { RemoveComponent(slot::Health); }

  IdComponent* id_() const { return static_cast<IdComponent*>(GetComponent(slot::Id)); }
  bool hasId() const { return HasComponent(slot::Id); }
  void AddId(int value) { AddComponent(slot::Id, MakeId(value)); }
  void ReplaceId(int value) { ReplaceComponent(slot::Id, MakeId(value)); }
  void RemoveId() { RemoveComponent(slot::Id); }

  bool isPlayer() const { return HasComponent(slot::Player); }
  // Adds or removes the flag according to value; the overload without arguments reads it.
  void isPlayer(bool value) { SetFlag(slot::Player, value, &sharedPlayer); }
  bool isDead() const { return HasComponent(slot::Dead); }
  void isDead(bool value) { SetFlag(slot::Dead, value, &sharedDead); }

  // One record serves every entity of every context, so it must never hold anything belonging to a
  // single entity.
  static inline PlayerComponent sharedPlayer;
  static inline DeadComponent sharedDead;

 private:
  PositionComponent* MakePosition(float x, float y) {
    auto* c = CreateComponent<PositionComponent>(slot::Position);
    c->x = x;
    c->y = y;
    return c;
  }
  // Sets each field, since a record can come from the pool with an earlier use behind it.
  HealthComponent* MakeHealth(float value, float maxValue) {
    auto* c = CreateComponent<HealthComponent>(slot::Health);
    c->value = value;
    c->maxValue = maxValue;
    return c;
  }
  IdComponent* MakeId(int value) {
    auto* c = CreateComponent<IdComponent>(slot::Id);
    c->value = value;
    return c;
  }
};

class TestContext : public Context<TestEntity> {
 public:
  explicit TestContext(std::string name = "Test")
      : Context(slot::Total, 0, ContextInfo{std::move(name), TestNames(), {}}) {}
};

// With the names attached, M(Health) prints "AllOf(Health)" where AllOf(Health) alone prints
// "AllOf(1)". Matching and equality are unaffected.
inline Matcher M(int index) {
  return AllOf(index).WithComponentNames(TestNames());
}

// Records every group event it sees, as "+Entity_0:Health" / "-..." / "~...".
class EventLog : public IGroupObserver {
 public:
  void OnEntityAdded(GroupBase&, Entity* e, int index, IComponent*) override { Note('+', e, index); }
  void OnEntityRemoved(GroupBase&, Entity* e, int index, IComponent*) override { Note('-', e, index); }
  void OnEntityUpdated(GroupBase&, Entity* e, int index, IComponent*, IComponent*) override {
    Note('~', e, index);
  }
  std::vector<std::string> events;

 private:
  void Note(char kind, Entity* e, int index) {
    // A '+' for entity 0 at index 1 is stored as "+0:Health": creation index, then the name from
    // the entity's own context.
    events.push_back(kind + std::to_string(e->creationIndex()) + ":" + e->context().ComponentName(index));
  }
};

}  // namespace quarnel::ecs::test
