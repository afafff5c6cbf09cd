/*
 * Keeps the storage and bookkeeping behind a context: entity objects in aligned chunks, their
 * components in slot columns, records in slabs, and the groups and indices that follow them. A new
 * entity comes from the reuse list, else from objects made ahead; when those run out, a chunk is
 * filled, and the columns double first if they are full. Entity writes its own slots and then
 * calls back here, and the change is passed on to the groups watching that slot. Destroying an
 * entity sends it to the reuse list at once, or later when its last owner lets go. An entity's id
 * is its place in entities_ and its row in each column, so it must never change.
 */
#include "platform/ecs/ContextBase.h"

#include <algorithm>
#include <bit>
#include <new>

#include "platform/ecs/EntityIndex.h"

namespace quarnel::ecs {

namespace {
// Chunks are aligned to their own size, so clearing the low 16 bits of an entity's address gives
// the chunk head. Allocation and deletion must both use this value.
constexpr std::align_val_t kChunkAlign{EntityChunk::kBytes};
}  // namespace

// The tables are sized with 0 for a negative count, so that the check in the body can report it
// instead of a vector failing on a huge size.
ContextBase::ContextBase(int totalComponents, int startCreationIndex, ContextInfo info, EntityFactory factory,
                         std::size_t entitySize)
    : info_(std::move(info)),
      totalComponents_(totalComponents),
      startCreationIndex_(startCreationIndex),
      creationIndex_(startCreationIndex),
      factory_(factory),
      pools_(totalComponents > 0 ? totalComponents : 0),
      recordSlabs_(totalComponents > 0 ? totalComponents : 0),
      groupsForIndex_(totalComponents > 0 ? totalComponents : 0) {
  if (totalComponents < 0 || (!info_.componentNames.empty() &&
                              info_.componentNames.size() != static_cast<std::size_t>(totalComponents))) {
    throw EcsError("Context " + info_.name + " has " + std::to_string(totalComponents) +
                       " component slots but " + std::to_string(info_.componentNames.size()) +
                       " component names.",
                   "Build the context description from the same component lookup as the slot count.");
  }
  // Entity objects lie a power of two apart, so an entity's place in its chunk is a shift of its address.
  const std::size_t stride =
      std::bit_ceil(std::max(entitySize, std::size_t{__STDCPP_DEFAULT_NEW_ALIGNMENT__}));
  // For example, a 200-byte entity gets a stride of 256 and a shift of 8.
  strideShift_ = static_cast<std::uint32_t>(std::countr_zero(stride));
  const std::size_t headBytes =
      sizeof(EntityChunk) + static_cast<std::size_t>(totalComponents) * sizeof(std::uintptr_t);
  // Rounded up to whole strides, so entities start on a stride boundary. With 100 slots and a
  // stride of 256 the head is 8 + 800 bytes, which takes 4 places and leaves 256 - 4 = 252
  // entities per chunk.
  headSlots_ = static_cast<std::uint32_t>((headBytes + stride - 1) / stride);
  if (headSlots_ >= EntityChunk::kBytes / stride) {
    throw EcsError("Context " + info_.name + " has too many component slots (" +
                       std::to_string(totalComponents) + ") or too large entities (" +
                       std::to_string(entitySize) + " bytes) for its entity chunks.",
                   "Split the components over more contexts.");
  }
  entitiesPerChunk_ = static_cast<std::uint32_t>(EntityChunk::kBytes / stride) - headSlots_;
}

// EntityChunk has a trivial destructor, so freeing the memory is enough. The entities inside must
// have been destroyed before this runs.
void ContextBase::ChunkDeleter::operator()(EntityChunk* chunk) const {
  ::operator delete(chunk, kChunkAlign);
}

ContextBase::~ContextBase() {
  indices_.clear();  // they release their entities while everything else still exists
  // Entities and records were built by placement new in raw memory, so nothing else runs their
  // destructors. The chunks and slabs are freed afterwards, as members.
  for (Entity* e : entities_) e->~Entity();
  for (IComponent* r : records_) r->~IComponent();
}

void ContextBase::GrowSlots() {
  const std::uint32_t capacity = capacity_ == 0 ? 64 : capacity_ * 2;
  const auto total = static_cast<std::size_t>(totalComponents_);
  auto slots = std::make_unique<IComponent*[]>(total * capacity);  // value-initialised: empty slots
  // Each column keeps its rows but starts elsewhere: growing from 64 to 128 moves column 2 from
  // element 128 to element 256.
  for (std::size_t i = 0; i < total && capacity_ > 0; ++i)
    std::copy_n(slots_.get() + i * capacity_, capacity_, slots.get() + i * capacity);
  slots_ = std::move(slots);
  capacity_ = capacity;
  // The old block is gone by now, so every pointer into it must be renewed: slots_ and stride_ in
  // the entities for writers, the chunk heads for readers.
  for (Entity* e : entities_) {
    e->slots_ = slots_.get() + e->id_;
    e->stride_ = capacity_;
  }
  for (std::size_t c = 0; c < entityChunks_.size(); ++c) PointChunkAtSlots(c);
  live_.Reserve(capacity);
  live_.ReserveMembers(capacity);
  reusable_.reserve(capacity);  // every entity may wait for reuse at once
  for (auto& [matcher, group] : groups_) group->members_.Reserve(capacity);
  entities_.reserve(capacity);
}

void ContextBase::MakeEntityObjects() {
  if (entities_.size() == capacity_) GrowSlots();
  // The objects a chunk holds are made with it (as far as the slots have room), so a new number of entities
  // makes an object, and the owner list it starts with, only when it needs a new chunk.
  const std::size_t first = entities_.size();
  // Stops at the end of the current chunk or at the capacity, whichever comes first. With 252 per
  // chunk, the first call makes ids 0 to 63 and the next, after growth to 128, makes 64 to 127 in
  // the same chunk.
  const std::size_t end =
      std::min<std::size_t>((first / entitiesPerChunk_ + 1) * entitiesPerChunk_, capacity_);
  unused_.reserve(entitiesPerChunk_);
  while (entities_.size() < end) MakeEntityObject();
  for (std::size_t id = end; id > first; --id) unused_.push_back(entities_[id - 1]);
}

void ContextBase::AddChunk() {
  void* memory = ::operator new(EntityChunk::kBytes, kChunkAlign);
  // Owned before the push_back, so the memory is freed if the vector cannot grow.
  std::unique_ptr<EntityChunk, ChunkDeleter> chunk(
      new (memory) EntityChunk{static_cast<std::uint32_t>(totalComponents_), strideShift_});
  entityChunks_.push_back(std::move(chunk));
  PointChunkAtSlots(entityChunks_.size() - 1);
}

void ContextBase::PointChunkAtSlots(std::size_t chunk) {
  const std::size_t firstId = chunk * entitiesPerChunk_;
  std::uintptr_t* columns = entityChunks_[chunk]->columns();
  // Addresses, not pointers: the place for offset 0 lies before the chunk's first entry.
  for (std::size_t i = 0; i < static_cast<std::size_t>(totalComponents_); ++i) {
    // Taking headSlots_ entries off here lets readers use the offset as it is. With 4 head places
    // and a stride of 256, the chunk's first entity lies at offset 1024, and 1024 >> 8 = 4 entries
    // further on is the entry for firstId.
    columns[i] = reinterpret_cast<std::uintptr_t>(slots_.get() + i * capacity_ + firstId) -
                 headSlots_ * sizeof(IComponent*);
  }
}

Entity* ContextBase::MakeEntityObject() {
  const std::size_t id = entities_.size();
  // Ids are dense, so the last chunk is always the one this id belongs to. With 252 per chunk and
  // 4 head places, id 300 lies in chunk 1 at place 4 + 48 = 52.
  if (id % entitiesPerChunk_ == 0) AddChunk();
  const std::size_t place = headSlots_ + id % entitiesPerChunk_;
  Entity* e = factory_(reinterpret_cast<std::byte*>(entityChunks_.back().get()) + (place << strideShift_));
  e->Attach(this, static_cast<std::uint32_t>(id), totalComponents_, pools_.data());
  e->slots_ = slots_.get() + id;
  e->stride_ = capacity_;
  e->owners_.reserve(Entity::kOwnersAtOnce);
  entities_.push_back(e);
  return e;
}

// Any index gets a name, even one out of range, so error texts can be built for a bad slot number.
std::string ContextBase::ComponentName(int index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < info_.componentNames.size())
    return info_.componentNames[index];
  return "#" + std::to_string(index);
}

Entity* ContextBase::CreateEntityBase() {
  Entity* e;
  if (!reusable_.empty()) {
    e = reusable_.back();
    reusable_.pop_back();
  } else {
    if (unused_.empty()) MakeEntityObjects();
    e = unused_.back();
    unused_.pop_back();
  }
  e->enabled_ = true;
  e->creationIndex_ = creationIndex_++;
  // Handles taken during the object's earlier life hold the old number and stop being alive here,
  // though the address is the same.
  ++e->generation_;
  e->retainedByContext_ = true;  // the context owns every live entity
  live_.Add(e);
  return e;
}

GroupBase& ContextBase::GetGroupBase(const Matcher& matcher, GroupFactory makeGroup) {
  // Equal matchers share one group, and makeGroup runs only for the first of them.
  if (auto it = groups_.find(matcher); it != groups_.end()) return *it->second;
  for (int i : matcher.indices()) {
    if (i < 0 || i >= totalComponents_) {
      throw EcsError("Matcher " + matcher.ToString() + " names component #" + std::to_string(i) +
                         ", but context " + info_.name + " has " + std::to_string(totalComponents_) +
                         " component slots.",
                     "Build matchers from the context's own component lookup.");
    }
  }
  std::unique_ptr<GroupBase> group(makeGroup(*this, matcher));
  group->members_.Reserve(capacity_);
  // Entities that already match go in before the group is hooked to its slots; from then on it
  // learns of changes through groupsForIndex_ alone.
  live_.ForEach([&](Entity* e) {
    if (matcher.Matches(*e)) group->AddSilently(e);
  });
  for (int i : matcher.indices()) groupsForIndex_[i].push_back({group.get(), group->RoleOf(i)});
  return *groups_.emplace(matcher, std::move(group)).first->second;
}

// Runs before the entity is touched, so a validator that throws leaves the slot, the filled bits
// and the groups as they were.
void ContextBase::Validate(Entity* e, int index, IComponent* keyComponent, bool present, bool replacing) {
  for (const GroupSlot& s : groupsForIndex_[index])
    if (s.group->hasValidators()) s.group->Validate(e, index, keyComponent, present, replacing);
}

void ContextBase::EntityDestroyed(Entity* e) {
  live_.Remove(e);
  e->retainedByContext_ = false;  // the context's release, without the checks it cannot fail
  if (e->owners_.empty()) {
    reusable_.push_back(e);
  } else {
    // Marks the entity as counted in retained_, so that EntityReleased takes it off the count
    // exactly once.
    e->retainedAfterDestroy_ = true;
    ++retained_;
  }
}

void ContextBase::EntityReleased(Entity* e) {
  if (e->retainedAfterDestroy_) {
    e->retainedAfterDestroy_ = false;
    --retained_;
  }
  reusable_.push_back(e);
}

// Returns raw memory: the caller constructs the record there and then adopts it, so that the
// destructor runs with the context.
void* ContextBase::RecordStorage(int index, std::size_t size, std::size_t align) {
  constexpr std::size_t kRecordsPerSlab = 64;
  RecordSlab& slab = recordSlabs_[index];
  // A slot with no slab yet has a null next and nothing left, so pad is 0 and the first request
  // opens a slab.
  const std::size_t pad = (align - reinterpret_cast<std::uintptr_t>(slab.next) % align) % align;
  if (slab.left < pad + size) {
    // New slab memory is aligned for any record (at most the default new alignment).
    slab.next = recordMemory_.emplace_back(std::make_unique<std::byte[]>(kRecordsPerSlab * size)).get();
    slab.left = kRecordsPerSlab * size;
    // The list of all records grows with the slabs, so making a record from a slab allocates nothing.
    recordRoom_ += kRecordsPerSlab;
    // Doubling keeps the copying rare: when 192 records are needed and the capacity is 128, it
    // becomes 256.
    if (records_.capacity() < recordRoom_) records_.reserve(std::max(recordRoom_, 2 * records_.capacity()));
    // So does the slot's pool, which never holds more records than the slot's slabs made.
    slab.room += kRecordsPerSlab;
    pools_[index].reserve(slab.room);
  } else {
    slab.next += pad;
    slab.left -= pad;
  }
  void* storage = slab.next;
  slab.next += size;
  slab.left -= size;
  ++slab.made;
  return storage;
}

void ContextBase::DestroyAllEntities() {
  // Works on a copy because Destroy takes entities out of live_. The enabled test skips one that a
  // handler has already destroyed during the loop.
  live_.CopyTo(scratch_);
  for (Entity* e : scratch_)
    if (e->isEnabled()) e->Destroy();
  scratch_.clear();
}

void ContextBase::Reset() {
  DestroyAllEntities();
  // On failure the entities are already destroyed, but the creation index goes on counting.
  // Groups, indices and pools outlive a reset either way.
  if (retained_ > 0) {
    throw StillRetainedError("Context " + info_.name + " still has " + std::to_string(retained_) +
                                 " retained entities after destroying all entities.",
                             "Clear or deactivate the collectors and reactive systems that hold them before "
                             "resetting the context.");
  }
  creationIndex_ = startCreationIndex_;
}

// Takes ownership, so a refused index is destroyed with the exception. The returned reference
// stays valid while indices_ grows, since the vector holds only pointers.
EntityIndexBase& ContextBase::AddEntityIndex(std::unique_ptr<EntityIndexBase> index) {
  for (auto& existing : indices_) {
    if (existing->name() == index->name()) {
      throw DuplicateIndexError(
          "Context " + info_.name + " already has an entity index '" + index->name() + "'.",
          "Register each entity index once, under its own name.");
    }
  }
  if (&index->group().context() != this) {
    throw EcsError("Entity index '" + index->name() + "' follows a group of context " +
                       index->group().context().name() + ", not of " + info_.name + ".",
                   "Build the index over a group of the context that registers it.");
  }
  return *indices_.emplace_back(std::move(index));
}

EntityIndexBase& ContextBase::GetEntityIndex(const std::string& name) const {
  for (auto& index : indices_)
    if (index->name() == name) return *index;
  throw MissingIndexError("Context " + info_.name + " has no entity index '" + name + "'.",
                          "Register the index with AddEntityIndex before looking it up.");
}

}  // namespace quarnel::ecs
