#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ecs/Errors.h"
#include "platform/ecs/IComponent.h"

namespace quarnel::ecs {

class ContextBase;

// Released records of one slot, shared by all entities of a context; the top is reused first.
using ComponentPool = std::vector<IComponent*>;

// The head of each block of entity objects a context makes. Blocks are aligned to their size, so an entity
// finds its slots from its own address: reading a component touches the slot column and this head (shared by
// the block, so it stays cached), never the entity object, which keeps group iteration to dense arrays.
struct EntityChunk {
  static constexpr std::uintptr_t kBytes = std::uintptr_t{1} << 16;
  std::uint32_t totalComponents;
  std::uint32_t strideShift;  // entity objects lie 1 << strideShift bytes apart
  // Then one address per slot: that slot's column entry for an entity at the block's offset 0 (the head's own
  // place, so never a real entry); the entity at offset k * stride has its entry k entries further on.
  std::uintptr_t* columns() { return reinterpret_cast<std::uintptr_t*>(this + 1); }
  IComponent* const* Entry(const void* entity, int index) const {
    const auto offset = reinterpret_cast<std::uintptr_t>(entity) & (kBytes - 1);
    return reinterpret_cast<IComponent* const*>(reinterpret_cast<const std::uintptr_t*>(this + 1)[index] +
                                                (offset >> strideShift) * sizeof(IComponent*));
  }
};

// An entity: one slot per component kind of its context. Entities are made and pooled by their context
// (never delete one); a generated entity class derives from this and adds typed members.
//
// Records: take one with CreateComponent<T>(i) (pool top, else a new record owned by the context), fill it,
// then AddComponent / ReplaceComponent. A record read through GetComponent stays valid only until that slot
// is replaced or removed; then it is in the pool and may be refilled by any entity's add or replace.
class Entity {
 public:
  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() = default;

  int totalComponents() const { return totalComponents_; }
  // The context's running count at creation: unique among the context's entities until its Reset.
  int creationIndex() const { return creationIndex_; }
  // False once destroyed (until the context hands the object out again as a new entity).
  bool isEnabled() const { return enabled_; }
  // Bumped every time the context hands this object out; EntityHandle compares it.
  std::uint32_t generation() const { return generation_; }
  // Dense number of this object in its context, stable for the context's life.
  std::uint32_t entityId() const { return id_; }
  ContextBase& context() const { return *context_; }

  bool HasComponent(int index) const {
    const EntityChunk& chunk = Chunk();
    return static_cast<unsigned>(index) < chunk.totalComponents && *chunk.Entry(this, index);
  }
  // HasComponent for an index known to be a slot of this entity's context.
  bool HasComponentInRange(int index) const { return filled_[index >> 6] >> (index & 63) & 1; }
  // Fails with MissingComponentError when the slot is empty.
  IComponent* GetComponent(int index) const {
    const EntityChunk& chunk = Chunk();
    IComponent* c =
        static_cast<unsigned>(index) < chunk.totalComponents ? *chunk.Entry(this, index) : nullptr;
    if (!c) ThrowMissing(index, "get");
    return c;
  }
  int componentCount() const { return componentCount_; }

  ComponentPool& GetComponentPool(int index) {
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(totalComponents_)) ThrowNoSlot(index);
    return pools_[index];
  }
  // A record for slot `index`: the pool's top (fields as last used) or a new T owned by the context.
  // T must be the slot's record type.
  template <class T>
  T* CreateComponent(int index) {
    ComponentPool& pool = GetComponentPool(index);
    if (pool.empty()) return MakeRecord<T>(index);
    IComponent* c = pool.back();
    pool.pop_back();
    return static_cast<T*>(c);
  }

  // Fails when destroyed or when the slot is filled.
  void AddComponent(int index, IComponent* component);
  // Filled slot: `component` takes the old one's place (old goes to the pool unless it is the same record);
  // groups watching the slot see removed, added, updated. Empty slot: as AddComponent. Fails when destroyed.
  void ReplaceComponent(int index, IComponent* component);
  // The record goes to the pool. Fails when destroyed or when the slot is empty.
  void RemoveComponent(int index);
  // Flag setter: nothing when the state is unchanged; true adds the pool's top or `sharedInstance`.
  void SetFlag(int index, bool value, IComponent* sharedInstance);

  // Removes every component (index order), leaves every group and index, and is reused by the context
  // once no owner retains it. Fails when already destroyed.
  void Destroy();

  // Owner tracking: each owner (any object identity) retains an entity at most once; the context retains
  // every live one. A destroyed entity is reused only after its last owner releases it. Retaining twice,
  // releasing an entity the owner does not retain, or releasing the last hold on a live entity fails.
  void Retain(const void* owner);
  void Release(const void* owner);
  bool IsRetainedBy(const void* owner) const;
  int retainCount() const { return static_cast<int>(owners_.size()) + (retainedByContext_ ? 1 : 0); }

  // "Entity_5 (Game)", used in error texts.
  std::string ToString() const;

 private:
  friend class ContextBase;
  // Room for owners every entity object gets when made: the collectors and systems that note one at once.
  static constexpr std::size_t kOwnersAtOnce = 16;

  template <class T>
  T* MakeRecord(int index);
  void* RecordStorage(int index, std::size_t size, std::size_t align);
  void AdoptRecord(IComponent* record);
  [[noreturn]] void ThrowMissing(int index, const char* op) const;
  [[noreturn]] void ThrowNoSlot(int index) const;
  [[noreturn]] void ThrowAlreadyHas(int index) const;
  [[noreturn]] void ThrowNullRecord(int index) const;
  [[noreturn]] void ThrowAlreadyRetained() const;
  [[noreturn]] void ThrowNotRetained() const;
  [[noreturn]] void ThrowReleasedWhileEnabled() const;
  [[noreturn]] void ThrowDestroyed(int index, const char* op) const;
  // Enabled and a valid slot number.
  void RequireSlot(int index, const char* op) const {
    if (!enabled_) ThrowDestroyed(index, op);
    if (static_cast<unsigned>(index) >= static_cast<unsigned>(totalComponents_)) ThrowNoSlot(index);
  }
  void RemoveAt(int index);
  void ReturnRecord(int index, IComponent* record);  // to the slot's pool
  void Attach(ContextBase* context, std::uint32_t id, int totalComponents, ComponentPool* pools);
  IComponent*& Slot(int index) { return slots_[static_cast<std::size_t>(index) * stride_]; }
  const EntityChunk& Chunk() const {
    return *reinterpret_cast<const EntityChunk*>(reinterpret_cast<std::uintptr_t>(this) &
                                                 ~(EntityChunk::kBytes - 1));
  }

  ContextBase* context_ = nullptr;
  // Slots live in the context: one block holding a column per component kind, each indexed by entityId(), so
  // members of a group read their components from dense arrays. slots_ points at this entity's element of
  // column 0; slot i is stride_ elements further on per i (readers go through the EntityChunk instead). The
  // bits say which slots are filled.
  IComponent** slots_ = nullptr;
  std::uint32_t stride_ = 0;
  std::uint32_t id_ = 0;
  int totalComponents_ = 0;
  std::uint64_t* filled_ = inlineFilled_;
  ComponentPool* pools_ = nullptr;  // the context's, one per slot
  int componentCount_ = 0;
  int creationIndex_ = 0;
  std::uint32_t generation_ = 0;
  bool enabled_ = false;
  bool retainedByContext_ = false;      // the context is an owner (kept apart from owners_)
  bool retainedAfterDestroy_ = false;   // counted in the context's retained entities
  std::uint64_t inlineFilled_[4] = {};  // enough for 256 slots; larger contexts use filledHeap_
  std::unique_ptr<std::uint64_t[]> filledHeap_;
  std::vector<const void*> owners_;  // every owner but the context
};

template <class T>
T* Entity::MakeRecord(int index) {
  static_assert(std::is_base_of_v<IComponent, T>);
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
  T* record = new (RecordStorage(index, sizeof(T), alignof(T))) T();
  AdoptRecord(record);
  return record;
}

// Names an entity across passes: alive() tells whether it still names the same live entity (not destroyed,
// not handed out again).
template <class TEntity>
class EntityHandle {
 public:
  EntityHandle() = default;
  EntityHandle(TEntity* entity) : entity_(entity), generation_(entity ? entity->generation() : 0) {}

  bool alive() const { return entity_ && entity_->isEnabled() && entity_->generation() == generation_; }
  // The entity when alive, else nullptr.
  TEntity* get() const { return alive() ? entity_ : nullptr; }
  // The object named at construction, whether or not it is still that entity.
  TEntity* raw() const { return entity_; }
  explicit operator bool() const { return alive(); }

  friend bool operator==(const EntityHandle& a, const EntityHandle& b) {
    return a.entity_ == b.entity_ && a.generation_ == b.generation_;
  }

 private:
  TEntity* entity_ = nullptr;
  std::uint32_t generation_ = 0;
};

}  // namespace quarnel::ecs
