/*
 * Keeps the object trees of the loaded scenes and takes them through each frame. A parent or scene
 * owns each placed object, while an id table of raw pointers lets queued requests find out whether
 * their target still exists. Behaviours wait in a joining list until a merge puts them into the
 * ordered update list, which the start pass walks by index. Destroy, load and unload requests are
 * queued and take effect at the end of the frame, where destroy callbacks run before memory is
 * freed.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Json.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/ObjectBuilder.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace quarnel {
namespace {

// Callbacks that create objects while their scene unloads could keep it alive forever.
constexpr int kUnloadRounds = 4;

// A divisor near zero leaves the numerator as it is: 6 / 2 gives 3, but 6 / 0 gives 6 instead of
// infinity, so a parent flattened on one axis cannot put a non-finite scale into its child.
float SafeDivide(float a, float b) {
  return std::fabs(b) < 1e-12f ? a : a / b;
}

}  // namespace

// The persistent scene is held outside scenes_, so lookups by name and the sweep of a single load
// do not reach it.
World::World(Engine& engine) : engine_(engine) {
  persistent_.reset(new Scene("DontDestroyOnLoad"));
  persistent_->loaded_ = true;
  Scene& initial = AddScene("Untitled");
  initial.loaded_ = true;
  active_ = &initial;
}

World::~World() {
  Shutdown();
}

// The caller owns the result until it is placed, yet its id can be found from here on.
std::unique_ptr<SceneObject> World::NewObject(std::string name) {
  std::unique_ptr<SceneObject> object(new SceneObject(std::move(name)));
  object->id_ = nextObjectId_++;
  object->world_ = this;
  live_[object->id_] = object.get();
  return object;
}

SceneObject* World::FindLive(std::uint64_t id) const {
  auto it = live_.find(id);
  return it == live_.end() ? nullptr : it->second;
}

// The table holds raw pointers, so an entry has to go before its object's memory does; otherwise
// FindLive would return a dangling pointer.
void World::Forget(SceneObject& object) {
  live_.erase(object.id_);
}

void World::SetScene(SceneObject& object, Scene* scene) {
  object.scene_ = scene;
  for (auto& child : object.children_) SetScene(*child, scene);
}

// Expresses a world pose relative to the current parent, so parent_ must already be the new one.
// Scale is divided axis by axis: world scale 6 under a parent scale of 2 is stored as 3.
void World::SetLocalFromWorld(SceneObject& object, Vector3 position, Quaternion rotation, Vector3 scale) {
  Transform& t = object.transform();
  if (SceneObject* p = object.parent_) {
    const Transform& pt = p->transform();
    const Vector3 ps = pt.lossyScale();
    t.localPosition_ = pt.InverseTransformPoint(position);
    t.localRotation_ = pt.rotation().inverse() * rotation;
    t.localScale_ = {SafeDivide(scale.x, ps.x), SafeDivide(scale.y, ps.y), SafeDivide(scale.z, ps.z)};
  } else {
    t.localPosition_ = position;
    t.localRotation_ = rotation;
    t.localScale_ = scale;
  }
  // Cleared first so that MarkDirty finds the flag unset even when the transform was already
  // dirty.
  t.dirty_ = false;
  t.MarkDirty();
}

// The parent is asked first because a child also carries a scene pointer but is not among that
// scene's roots. Null means that the object has not been placed yet.
std::vector<std::unique_ptr<SceneObject>>* World::OwnerList(SceneObject& object) {
  if (object.parent_) return &object.parent_->children_;
  if (object.scene_) return &object.scene_->roots_;
  return nullptr;
}

std::unique_ptr<SceneObject> World::TakeFromOwner(SceneObject& object) {
  std::vector<std::unique_ptr<SceneObject>>* list = OwnerList(object);
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [&](const auto& o) { return o.get() == &object; });
  if (it == list->end()) return nullptr;
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list->erase(it);
  object.parent_ = nullptr;
  return owned;
}

// An object without an owner is left unchanged. The index counts positions after the object has
// been taken out: moving A to 1 in A, B, C gives B, A, C. A negative index or one past the end
// appends.
void World::Place(SceneObject& object, SceneObject* parent, Scene* scene, bool keepWorld,
                  std::ptrdiff_t index) {
  // Read before the object is detached, since its world pose depends on the old parent. Without
  // keepWorld the local values stay and the world pose follows the new parent.
  const Vector3 position = object.transform().position();
  const Quaternion rotation = object.transform().rotation();
  const Vector3 scale = object.transform().lossyScale();
  Scene* target = parent ? parent->scene_ : (scene ? scene : (object.scene_ ? object.scene_ : active_));
  std::unique_ptr<SceneObject> owned = TakeFromOwner(object);
  if (!owned) return;
  object.parent_ = parent;
  auto& list = parent ? parent->children_ : target->roots_;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    list.push_back(std::move(owned));
  else
    list.insert(list.begin() + index, std::move(owned));
  SetScene(object, target);
  if (keepWorld) SetLocalFromWorld(object, position, rotation, scale);
  object.transform().dirty_ = false;
  object.transform().MarkDirty();
  Lifecycle::Refresh(object);
}

// The root must not have a parent yet: its local values are taken as its world pose. Under a
// parent, keepWorld converts them; otherwise they stay local to that parent.
SceneObject& World::Adopt(std::unique_ptr<SceneObject> root, Transform* parent, bool keepWorld,
                          const Vector3* position, const Quaternion* rotation) {
  SceneObject& object = *root;
  const Transform& t = object.transform();
  const Vector3 worldPosition = t.localPosition_, worldScale = t.localScale_;
  const Quaternion worldRotation = t.localRotation_;
  SceneObject* p = parent ? &parent->object() : nullptr;
  Scene* scene = p ? p->scene_ : active_;
  object.parent_ = p;
  if (p)
    p->children_.push_back(std::move(root));
  else
    scene->roots_.push_back(std::move(root));
  SetScene(object, scene);
  if (keepWorld && p) SetLocalFromWorld(object, worldPosition, worldRotation, worldScale);
  object.transform().dirty_ = false;
  object.transform().MarkDirty();
  // Applied after parenting, so an explicit pose overrides what keepWorld worked out, and before
  // Refresh, so callbacks see the final pose.
  if (position) object.transform().SetPosition(*position);
  if (rotation) object.transform().SetRotation(*rotation);
  Lifecycle::Refresh(object);
  return object;
}

// Moves the whole tree that holds the object, because a child cannot change scene without its
// root.
void World::MakePersistent(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_) root = root->parent_;
  if (root->scene_ == persistent_.get()) return;
  Place(*root, nullptr, persistent_.get(), true);
}

// The behaviour only waits here; Merge moves it into update_. Its slot records the position so
// that Unregister can clear it without a search.
void World::Register(Behaviour& behaviour) {
  Lifecycle::SetSequence(behaviour, nextSequence_++);
  behaviour.slots_.joining = joining_.size();
  joining_.push_back(&behaviour);
}

void World::OrderChanged() {
  orderDirty_ = true;
  for (CallbackList& list : calls_) list.OrderChanged();
}

void World::JoinCallbacks(Behaviour& behaviour) {
  for (CallbackList& list : calls_) list.Join(behaviour);
}

void World::LeaveCallbacks(Behaviour& behaviour) {
  for (CallbackList& list : calls_) list.Leave(behaviour);
}

// Entries are nulled, not erased, because RunStarts may be walking update_ by index at this
// moment. Merge closes the holes later.
void World::Unregister(Behaviour& behaviour) {
  LeaveCallbacks(behaviour);
  auto leave = [&behaviour](std::vector<Behaviour*>& list, std::size_t& slot) {
    // The identity test keeps a slot number that no longer fits from clearing another behaviour's
    // entry.
    if (slot < list.size() && list[slot] == &behaviour) list[slot] = nullptr;
    slot = Behaviour::Slots::kNone;
  };
  leave(update_, behaviour.slots_.update);
  leave(joining_, behaviour.slots_.joining);
  holes_ = true;
}

void World::Merge() {
  if (joining_.empty() && !orderDirty_ && !holes_) return;
  // Holes go before the newcomers are counted: the count must match what is appended, and the loop
  // below dereferences each entry. With 5 entries, 2 of them holes, and 3 newcomers, update_ ends
  // with 6 and joined is 3.
  if (holes_) {
    std::erase(update_, nullptr);
    std::erase(joining_, nullptr);
    holes_ = false;
  }
  const std::size_t joined = joining_.size();
  for (Behaviour* b : joining_) {
    b->slots_.joining = Behaviour::Slots::kNone;
    update_.push_back(b);
  }
  joining_.clear();
  CallbackList::PlaceJoined(update_, joined, orderDirty_, false, merged_);
  // Erasing and sorting move entries. With an old slot, Unregister would miss its entry and leave
  // a pointer to a dead behaviour.
  for (std::size_t i = 0; i < update_.size(); ++i) update_[i]->slots_.update = i;
  orderDirty_ = false;
}

void World::RunStarts() {
  // The flag is cleared before the pass, so a request raised by a start callback brings another
  // round, whose Merge takes in behaviours registered meanwhile.
  while (startsPending_) {
    startsPending_ = false;
    Merge();
    for (std::size_t i = 0, n = update_.size(); i < n; ++i)
      if (Behaviour* b = update_[i]; b && Lifecycle::NeedsStart(*b)) Lifecycle::Start(*b);
  }
}

void World::RunFixedUpdate() {
  // RunStarts merges only when starts are pending, so this call covers the frames without them.
  Merge();
  RunStarts();
  calls_[CallbackList::kFixedUpdate].Walk([](Behaviour& b) { Lifecycle::FixedUpdate(b); });
}

void World::RunUpdate() {
  Merge();
  RunStarts();
  calls_[CallbackList::kUpdate].Walk([](Behaviour& b) { Lifecycle::Update(b); });
}

// Runs no starts: one that became pending during the update waits for the next fixed or normal
// update.
void World::RunLateUpdate() {
  Merge();
  calls_[CallbackList::kLateUpdate].Walk([](Behaviour& b) { Lifecycle::LateUpdate(b); });
}

// The flag drops repeated requests. An id is queued instead of a pointer, so an object freed
// earlier along with its parent is simply not found.
void World::QueueDestroy(SceneObject& object) {
  if (object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  destroyQueue_.push_back(object.id_);
}

void World::QueueDestroy(Component& component) {
  if (&component == &component.object().transform()) {
    Log::Error("Cannot destroy the Transform of '" + component.name() + "'; destroy the object instead");
    return;
  }
  // The pointer is not dereferenced until the owner is found by id and still lists the component,
  // so a second request for the same one does nothing.
  componentQueue_.emplace_back(component.object().id_, &component);
}

std::shared_ptr<SceneLoadOperation> World::QueueLoad(std::string name, LoadSceneMode mode) {
  auto op = std::make_shared<SceneLoadOperation>(name);
  const bool single = mode == LoadSceneMode::Single;
  // An additive load remembers the serial of the scene active now, so RunSceneOp can tell whether
  // that scene is still there.
  sceneOps_.push_back({single ? SceneOp::Kind::LoadSingle : SceneOp::Kind::LoadAdditive, std::move(name), op,
                       nullptr, single ? 0 : active_->serial_});
  return op;
}

std::shared_ptr<AsyncOperation> World::QueueUnload(std::string name) {
  auto op = std::make_shared<AsyncOperation>();
  sceneOps_.push_back({SceneOp::Kind::Unload, std::move(name), nullptr, op});
  return op;
}

void World::DestroyComponentNow(Component& component) {
  SceneObject& object = component.object();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) Lifecycle::Destroying(*b);
  std::erase_if(object.components_, [&](const auto& c) { return c.get() == &component; });
}

void World::FreeObjects(const std::vector<std::uint64_t>& ids) {
  // One pass over each list that holds a chosen object, then every chosen subtree is freed at once.
  // The lists keep the queue's order, never their addresses': what the frees undo (bodies leaving the
  // physics world, entities given back) must come out the same in every run.
  std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
  std::unordered_set<const void*> listed;
  for (std::uint64_t id : ids) {
    SceneObject* object = FindLive(id);
    if (!object || object->freeing_) continue;
    object->freeing_ = true;
    if (auto* list = OwnerList(*object); list && listed.insert(list).second) lists.push_back(list);
  }
  // Chosen objects stay alive here until each list is compacted, because a list may belong to a
  // parent that is itself chosen.
  std::vector<std::unique_ptr<SceneObject>> freed;
  for (auto* list : lists) {
    auto kept = list->begin();
    for (auto& entry : *list) {
      // Compacts in place and keeps the order: with B and D chosen from A, B, C, D, the list
      // becomes A, C.
      if (entry->freeing_)
        freed.push_back(std::move(entry));
      else
        *kept++ = std::move(entry);
    }
    list->erase(kept, list->end());
  }
  // A chosen child may be freed after its chosen parent, so the links are cut before the first
  // free.
  for (auto& object : freed) object->parent_ = nullptr;
  freed.clear();
}

void World::DestroyQueued() {
  // Destroy callbacks may queue more, so this repeats until both queues are empty. Each batch is
  // moved out first, as adding to a vector during its own walk would break the iteration.
  while (!destroyQueue_.empty() || !componentQueue_.empty()) {
    auto components = std::move(componentQueue_);
    componentQueue_.clear();
    for (const auto& queued : components) {
      SceneObject* object = FindLive(queued.first);
      if (!object) continue;
      Component* component = queued.second;
      const bool owned = std::any_of(object->components_.begin(), object->components_.end(),
                                     [&](const auto& c) { return c.get() == component; });
      if (owned) DestroyComponentNow(*component);
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    // The callbacks of the whole batch run before any of its objects is freed, so they can still
    // reach one another.
    for (std::uint64_t id : objects)
      if (SceneObject* object = FindLive(id)) Lifecycle::Destroying(*object);
    FreeObjects(objects);
  }
}

void World::EndOfFrame() {
  DestroyQueued();
  // Loads requested while these run wait for the next frame's end.
  auto ops = std::move(sceneOps_);
  sceneOps_.clear();
  for (SceneOp& op : ops) {
    RunSceneOp(op);
    DestroyQueued();
  }
  // Drops the holes left by destroyed behaviours and takes in those from newly built scenes.
  Merge();
}

Scene& World::AddScene(std::string name) {
  scenes_.push_back(std::unique_ptr<Scene>(new Scene(std::move(name))));
  scenes_.back()->serial_ = nextSceneSerial_++;
  return *scenes_.back();
}

// May leave active_ pointing at the removed scene, so callers choose another before or call
// EnsureActiveScene afterwards.
void World::RemoveScene(Scene& scene) {
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == &scene; });
}

Scene* World::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

void World::EnsureActiveScene() {
  const bool present =
      std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == active_; });
  if (present) return;
  if (scenes_.empty()) {
    Scene& empty = AddScene("Untitled");
    empty.loaded_ = true;
  }
  active_ = scenes_.front().get();
}

void World::UnloadScene(Scene& scene) {
  scene.loaded_ = false;
  for (int round = 0; round < kUnloadRounds && !scene.roots_.empty(); ++round) {
    // Ids are copied because callbacks can change roots_. A root that a callback moves to another
    // scene is still found by id and freed.
    std::vector<std::uint64_t> ids;
    ids.reserve(scene.roots_.size());
    for (const auto& root : scene.roots_) ids.push_back(root->id_);
    for (std::uint64_t id : ids)
      if (SceneObject* object = FindLive(id)) Lifecycle::Destroying(*object);
    FreeObjects(ids);
  }
  // What is left after the last round is freed without a Destroying call on it.
  scene.roots_.clear();
}

bool World::BuildScene(Scene& scene, const Json& file, const std::string& source) {
  ReadContext context(source, true);
  ObjectBuilder builder(*this);
  std::vector<SceneObject*> roots;
  // A file without objects gives an empty scene, not a failure.
  const Json& objects = file.contains("objects") ? file["objects"] : Json::array();
  if (!objects.is_array()) {
    context.Fail("objects: expected an array");
  } else {
    for (const Json& json : objects) {
      std::unique_ptr<SceneObject> object = builder.Build(json, context);
      SetScene(*object, &scene);
      roots.push_back(object.get());
      scene.roots_.push_back(std::move(object));
    }
  }
  // References are resolved once the roots are all built, since one may name a later root, and
  // before Refresh lets callbacks use them.
  builder.ResolveFrom(roots, context);
  scene.loaded_ = true;
  // Walks by index and rereads the size, because callbacks may add roots and make the vector
  // reallocate; those roots are refreshed too.
  for (std::size_t i = 0; i < scene.roots_.size(); ++i) Lifecycle::Refresh(*scene.roots_[i]);
  return context.failures() == 0;
}

void World::RunSceneOp(SceneOp& op) {
  if (op.kind == SceneOp::Kind::Unload) {
    Scene* scene = FindScene(op.name);
    if (!scene) {
      Log::Error("Cannot unload scene '" + op.name + "': it is not loaded");
      op.unload->Fail("scene '" + op.name + "' is not loaded");
      return;
    }
    UnloadScene(*scene);
    RemoveScene(*scene);
    EnsureActiveScene();
    op.unload->Complete();
    return;
  }
  // Compares serials, not names: if the load was queued on scene 3 and a single load replaced it
  // with scene 4, it fails even if both share a name.
  if (op.kind == SceneOp::Kind::LoadAdditive &&
      std::none_of(scenes_.begin(), scenes_.end(),
                   [&](const auto& s) { return s->serial_ == op.standsOn; })) {
    // Its scene went earlier in this frame: it would land on whatever replaced it.
    Log::Warning("Scene '" + op.name + "' is not loaded: the scene it was to stand on was unloaded first");
    op.load->Fail("the scene it was to stand on was unloaded first");
    return;
  }
  const std::string path = "Scenes/" + op.name;
  const Json* file = engine_.resources().LoadJson(path);
  // Checked before anything is unloaded, so a failed load leaves the current scenes in place.
  if (!file || !file->is_object() || file->value("kind", "") != "scene") {
    const std::string why = file ? "'" + path + "' is not a scene file" : "no scene file '" + path + "'";
    Log::Error("Cannot load scene '" + op.name + "': " + why);
    op.load->Fail(why);
    return;
  }
  const Json content = *file;  // the cache may be dropped by callbacks during the unload
  Scene& scene = AddScene(op.name);
  if (op.kind == SceneOp::Kind::LoadSingle) {
    // Made active before the old scenes go, so parentless objects created by their destroy
    // callbacks land in the new scene.
    active_ = &scene;
    // The newest first: a scene loaded on top of another (the HUD over the play scene) goes before what it
    // stands on, as it was set up after it.
    std::vector<Scene*> old;
    // A separate list is needed because RemoveScene changes scenes_.
    for (const auto& s : scenes_)
      if (s.get() != &scene) old.insert(old.begin(), s.get());
    for (Scene* s : old) {
      UnloadScene(*s);
      RemoveScene(*s);
    }
  }
  BuildScene(scene, content, path);
  // Set before Complete, so that whoever reacts to completion finds the scene.
  op.load->scene_ = &scene;
  op.load->Complete();
}

void World::Shutdown() {
  if (shutDown_) return;
  // Set before any callback runs, so a nested call returns at once, as does the destructor's call
  // after an explicit shutdown.
  shutDown_ = true;
  DestroyQueued();
  // Objects made by destroy callbacks land here and never wake.
  Scene& limbo = AddScene("Untitled");
  active_ = &limbo;
  std::vector<Scene*> old;
  for (const auto& s : scenes_)
    if (s.get() != &limbo) old.insert(old.begin(), s.get());
  for (Scene* s : old) {
    UnloadScene(*s);
    RemoveScene(*s);
  }
  // Persistent objects outlast the ordinary scenes, whose destroy callbacks may still use them.
  UnloadScene(*persistent_);
  UnloadScene(limbo);
  // Requests queued by the last callbacks are dropped, since no further frame end will run them.
  destroyQueue_.clear();
  componentQueue_.clear();
  sceneOps_.clear();
}

}  // namespace quarnel
