/*
 * Keeps Bullet's world in line with the colliders placed in it and turns contacts into trigger
 * events. Attach and Detach take a collider in and out of the simulation, while the broadphase
 * caches the pairs that the filter lets through. Step moves the bodies first and only then
 * compares the touching pairs with those of the step before, so events reflect the new poses.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <vector>

#include "platform/physics/Body.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CollisionObject.h"
#include "platform/physics/Internal.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace quarnel::physics {
PhysicsWorld::PhysicsWorld(const CollisionMatrix& matrix) : matrix_(matrix), impl_(std::make_unique<Impl>()) {
  // The filter reads the matrix through this pointer, so SetMatrix changes its answers by
  // assigning matrix_ in place.
  impl_->filter.matrix = &matrix_;
  impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
  // Every pose change refreshes its own bounds, so sleeping static colliders need no per-step update.
  impl_->world.setForceUpdateAllAabbs(false);
  impl_->world.setGravity({0, -9.81f, 0});
}

PhysicsWorld::~PhysicsWorld() {
  // Bullet touches the objects' proxies on teardown: take every collider out first.
  for (CollisionObject* c : impl_->colliders) {
    if (c->inWorld()) Detach(*c);
    // Colliders are not owned and may outlive the world, so none may keep a pointer to it.
    c->world_ = nullptr;
  }
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
  return impl_->world;
}

void PhysicsWorld::SetMatrix(const CollisionMatrix& matrix) {
  matrix_ = matrix;
  // Cached pairs were judged under the old matrix; refreshing a proxy drops its pairs and has the
  // filter decide anew.
  for (CollisionObject* c : impl_->colliders)
    if (c->inWorld()) impl_->world.refreshBroadphaseProxy(c->object_.get());
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  impl_->world.setGravity(ToBt(gravity));
}

void PhysicsWorld::Register(CollisionObject& collider) {
  impl_->colliders.push_back(&collider);
}

void PhysicsWorld::Unregister(CollisionObject& collider) {
  std::erase(impl_->colliders, &collider);
}

void PhysicsWorld::Attach(CollisionObject& c) {
  if (auto* body = btRigidBody::upcast(c.object_.get())) {
    impl_->world.addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    body->activate(true);
  } else {
    impl_->world.addCollisionObject(c.object_.get(), btBroadphaseProxy::DefaultFilter,
                                    btBroadphaseProxy::AllFilter);
    c.object_->setActivationState(ISLAND_SLEEPING);
  }
}

void PhysicsWorld::Detach(CollisionObject& c) {
  if (auto* body = btRigidBody::upcast(c.object_.get()))
    impl_->world.removeRigidBody(body);
  else
    impl_->world.removeCollisionObject(c.object_.get());
  // A collider that leaves the world leaves its triggers silently; back in, it enters anew.
  auto involves = [&](const detail::TriggerPair& p) { return p.trigger == &c || p.other == &c; };
  // With the pair forgotten, the next step reports no exit, and no stored pair or event still
  // points at the collider.
  std::erase_if(impl_->previous, involves);
  std::erase_if(impl_->events, [&](const TriggerEvent& e) { return e.trigger == &c || e.other == &c; });
}

void PhysicsWorld::Step(float dt) {
  // Zero substeps make Bullet take one step of exactly dt instead of accumulating fixed ones.
  if (dt > 0) impl_->world.stepSimulation(dt, 0);
  UpdateTriggers();
}

std::span<const TriggerEvent> PhysicsWorld::triggerEvents() const {
  return impl_->events;
}

void PhysicsWorld::UpdateTriggers() {
  auto& touching = impl_->touching;
  auto& previous = impl_->previous;
  auto& events = impl_->events;
  touching.clear();
  events.clear();
  // Broadphase pairs are only candidates: an exact contact test decides, so exits are not held back by
  // stale manifold points.
  btBroadphasePairArray& pairs = impl_->world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    CollisionObject* a = ObjectOf(pairs[i].m_pProxy0);
    CollisionObject* b = ObjectOf(pairs[i].m_pProxy1);
    if (a->isTrigger() == b->isTrigger()) continue;
    CollisionObject* trigger = a->isTrigger() ? a : b;
    CollisionObject* other = a->isTrigger() ? b : a;
    detail::TouchCallback touch;
    impl_->world.contactPairTest(trigger->object_.get(), other->object_.get(), touch);
    if (touch.touching) touching.push_back({trigger->id(), other->id(), trigger, other});
  }
  std::sort(touching.begin(), touching.end());

  auto now = touching.begin();
  auto before = previous.begin();
  // Walks two sorted lists side by side: a pair only in touching is an enter, one only in previous
  // an exit, one in both is silent. With previous (1,2), (1,5) and touching (1,2), (3,4), the
  // first pair is passed over, then (1,5) exits and (3,4) enters.
  while (now != touching.end() || before != previous.end()) {
    if (before == previous.end() || (now != touching.end() && *now < *before)) {
      events.push_back({now->trigger, now->other, true});
      ++now;
    } else if (now == touching.end() || *before < *now) {
      events.push_back({before->trigger, before->other, false});
      ++before;
    } else {
      ++now;
      ++before;
    }
  }
  // This step's pairs become the next step's baseline, and both vectors keep their storage.
  std::swap(touching, previous);
}

}  // namespace quarnel::physics
