#pragma once

#include <concepts>
#include <functional>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ecs/ContextBase.h"
#include "platform/ecs/Group.h"

namespace quarnel::ecs {

// A named index that follows one group of its context; registered with Context::AddEntityIndex.
class EntityIndexBase : public IGroupObserver, public IGroupValidator {
 public:
  EntityIndexBase(std::string name, GroupBase& group);
  ~EntityIndexBase() override;
  const std::string& name() const { return name_; }
  GroupBase& group() const { return *group_; }

 protected:
  [[noreturn]] void ThrowDuplicate(const std::string& keyText, Entity* holder, Entity* incoming) const;

 private:
  std::string name_;
  GroupBase* group_;
};

namespace detail {
template <class TKey>
std::string KeyText(const TKey& key) {
  if constexpr (std::is_arithmetic_v<TKey>) {
    return std::to_string(key);
  } else if constexpr (std::is_convertible_v<const TKey&, std::string_view>) {
    return "\"" + std::string(std::string_view(key)) + "\"";
  } else {
    return "(key)";
  }
}
}  // namespace detail

// At most one entity per key. An entity entering the group is registered under the key taken from the
// component instance that made it enter; leaving (removal, destroy, the removed half of a replace)
// unregisters it under the key it was registered under. The index retains every registered entity.
// A key held by another entity is refused before the change is committed (DuplicateKeyError): the second
// entity stays unchanged, the first stays registered.
template <class TEntity, class TKey>
class PrimaryEntityIndex final : public EntityIndexBase {
 public:
  using GetKey = std::function<TKey(TEntity* entity, IComponent* component)>;

  PrimaryEntityIndex(std::string name, Group<TEntity>& group, GetKey getKey)
      : EntityIndexBase(std::move(name), group),
        getKey_(std::move(getKey)),
        byKey_(&nodes_),
        byEntity_(&nodes_) {
    // Entities already in the group are keyed by the component of the matcher's first all-of index.
    const auto& all = group.matcher().allOfIndices();
    std::vector<TEntity*> members;
    try {
      for (TEntity* e : group.GetEntities(members))
        Register(e, all.empty() ? nullptr : e->GetComponent(all.front()));
    } catch (...) {
      ReleaseAll();
      throw;
    }
  }
  ~PrimaryEntityIndex() override { ReleaseAll(); }

  // The entity registered under `key`, or nullptr.
  TEntity* GetEntity(const TKey& key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : static_cast<TEntity*>(it->second);
  }
  int count() const { return static_cast<int>(byKey_.size()); }

  void CheckAdd(Entity* entity, IComponent* component) override {
    TKey key = getKey_(static_cast<TEntity*>(entity), component);
    auto it = byKey_.find(key);
    if (it != byKey_.end() && it->second != entity) ThrowDuplicate(detail::KeyText(key), it->second, entity);
  }
  void OnEntityAdded(GroupBase&, Entity* entity, int, IComponent* component) override {
    Register(static_cast<TEntity*>(entity), component);
  }
  void OnEntityRemoved(GroupBase&, Entity* entity, int, IComponent*) override {
    auto it = byEntity_.find(entity);
    if (it == byEntity_.end()) return;
    byKey_.erase(it->second);
    byEntity_.erase(it);
    entity->Release(this);
  }

 private:
  void ReleaseAll() {
    for (auto& [entity, key] : byEntity_) entity->Release(this);
    byEntity_.clear();
    byKey_.clear();
  }
  void Register(TEntity* entity, IComponent* component) {
    TKey key = getKey_(entity, component);
    auto [it, inserted] = byKey_.try_emplace(key, entity);
    if (!inserted) ThrowDuplicate(detail::KeyText(key), it->second, entity);
    byEntity_.emplace(entity, std::move(key));
    entity->Retain(this);
  }

  GetKey getKey_;
  std::pmr::unsynchronized_pool_resource nodes_;  // recycles map nodes: no allocation once warm
  std::pmr::unordered_map<TKey, Entity*> byKey_;
  std::pmr::unordered_map<Entity*, TKey> byEntity_;
};

}  // namespace quarnel::ecs
