#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ecs/Entity.h"
#include "platform/ecs/EntitySet.h"
#include "platform/ecs/Group.h"
#include "platform/ecs/Matcher.h"

namespace quarnel::ecs {

class EntityIndexBase;

// What a context is: its name (used in messages) and, per slot, the component's name and record type.
struct ContextInfo {
  std::string name;
  std::vector<std::string> componentNames;
  std::vector<std::type_index> componentTypes;  // may be empty
};

// The untyped machinery of a context; use Context<TEntity>.
class ContextBase {
 public:
  // Constructs an entity in `storage` (sizeof and alignment as given to the constructor).
  using EntityFactory = Entity* (*)(void* storage);
  using GroupFactory = GroupBase* (*)(ContextBase&, const Matcher&);

  ContextBase(int totalComponents, int startCreationIndex, ContextInfo info, EntityFactory factory,
              std::size_t entitySize);
  ContextBase(const ContextBase&) = delete;
  ContextBase& operator=(const ContextBase&) = delete;
  virtual ~ContextBase();

  const std::string& name() const { return info_.name; }
  const ContextInfo& contextInfo() const { return info_; }
  int totalComponents() const { return totalComponents_; }
  // Live (enabled) entities.
  int count() const { return live_.count(); }
  bool HasEntity(const Entity* e) const { return &e->context() == this && live_.Contains(e); }
  // Destroyed entities waiting for reuse / destroyed entities still retained by some owner.
  int reusableEntitiesCount() const { return static_cast<int>(reusable_.size()); }
  int retainedEntitiesCount() const { return retained_; }
  // Entity ids the tables indexed by id have room for; it doubles when the entities outgrow it.
  std::uint32_t capacity() const { return capacity_; }

  void DestroyAllEntities();
  // Destroys every entity, fails with StillRetainedError when some are still retained, then restarts the
  // creation index.
  void Reset();

  // Registers an index under its name; DuplicateIndexError when the name is taken. Returns it.
  EntityIndexBase& AddEntityIndex(std::unique_ptr<EntityIndexBase> index);
  // MissingIndexError when no index has that name.
  EntityIndexBase& GetEntityIndex(const std::string& name) const;

  ComponentPool& GetComponentPool(int index) { return pools_[index]; }
  // Records of slot `index` made so far, in use or in the slot's pool.
  std::size_t recordsMade(int index) const { return recordSlabs_[index].made; }
  // Makes a record of slot `index` onto the slot's pool, for a user that knows it will take one later, and
  // returns it to be filled. T must be the slot's record type.
  template <class T>
  T* MakePooledRecord(int index) {
    static_assert(std::is_base_of_v<IComponent, T>);
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    T* record = new (RecordStorage(index, sizeof(T), alignof(T))) T();
    AdoptRecord(record);
    pools_[index].push_back(record);
    return record;
  }
  // The slot's name, or "#index" when the context has no names.
  std::string ComponentName(int index) const;
  std::string ToString() const { return info_.name; }

 protected:
  Entity* CreateEntityBase();
  GroupBase& GetGroupBase(const Matcher& matcher, GroupFactory makeGroup);
  template <class F>
  void ForEachEntity(F f) const {
    live_.ForEach(f);
  }

 private:
  friend class Entity;

  void ComponentAdded(Entity* e, int index, IComponent* c) {
    for (const GroupSlot& s : groupsForIndex_[index]) s.group->HandleAdded(e, index, c, s.role);
  }
  void ComponentRemoved(Entity* e, int index, IComponent* c) {
    for (const GroupSlot& s : groupsForIndex_[index]) s.group->HandleRemoved(e, index, c, s.role);
  }
  void ComponentReplaced(Entity* e, int index, IComponent* previous, IComponent* current) {
    for (const GroupSlot& s : groupsForIndex_[index]) s.group->HandleReplaced(e, index, previous, current);
  }
  // Lets every validated group that `e` would enter refuse the change before it is committed.
  void Validate(Entity* e, int index, IComponent* keyComponent, bool present, bool replacing);
  bool needsValidation() const { return validators_ > 0; }
  void EntityDestroyed(Entity* e);
  void EntityReleased(Entity* e);
  Entity* MakeEntityObject();
  // Fills unused_ with the next objects, lowest id last.
  void MakeEntityObjects();
  void AddChunk();
  // Points the chunk's head at its entities' entries in the slot columns (again after they move).
  void PointChunkAtSlots(std::size_t chunk);
  void GrowSlots();
  void* RecordStorage(int index, std::size_t size, std::size_t align);
  void AdoptRecord(IComponent* record) { records_.push_back(record); }
  void ValidatorAdded() { ++validators_; }
  void ValidatorRemoved() { --validators_; }
  friend class GroupBase;

  ContextInfo info_;
  int totalComponents_;
  int startCreationIndex_;
  int creationIndex_;
  EntityFactory factory_;
  struct ChunkDeleter {
    void operator()(EntityChunk* chunk) const;
  };
  std::uint32_t strideShift_ = 0;  // entity objects lie 1 << strideShift_ bytes apart
  std::uint32_t headSlots_ = 0;    // places a chunk's head takes, in entity strides
  std::uint32_t entitiesPerChunk_ = 0;
  std::vector<std::unique_ptr<EntityChunk, ChunkDeleter>> entityChunks_;
  std::vector<Entity*> entities_;  // every entity object ever made, by id
  // The records of all entities: totalComponents_ columns of capacity_ elements, column i, element id.
  std::unique_ptr<IComponent*[]> slots_;
  std::uint32_t capacity_ = 0;
  EntitySet live_;
  std::vector<Entity*> reusable_;
  std::vector<Entity*> unused_;  // made with their chunk, never handed out yet
  int retained_ = 0;
  std::vector<ComponentPool> pools_;
  // Records live in per-slot slabs, so one component's records lie close together; they are destroyed
  // with the context, never before.
  struct RecordSlab {
    std::byte* next = nullptr;
    std::size_t left = 0;
    std::size_t room = 0;  // records all of the slot's slabs hold
    std::size_t made = 0;  // records made from them
  };
  std::vector<RecordSlab> recordSlabs_;
  std::vector<std::unique_ptr<std::byte[]>> recordMemory_;
  std::vector<IComponent*> records_;  // every record made by this context
  std::size_t recordRoom_ = 0;        // records the slabs hold
  std::unordered_map<Matcher, std::unique_ptr<GroupBase>, MatcherHash> groups_;
  struct GroupSlot {
    GroupBase* group;
    GroupBase::SlotRole role;
  };
  std::vector<std::vector<GroupSlot>> groupsForIndex_;  // per slot, in group creation order
  std::vector<std::unique_ptr<EntityIndexBase>> indices_;
  int validators_ = 0;
  std::vector<Entity*> scratch_;
};

}  // namespace quarnel::ecs
