/*
 * Wraps a Bullet rigid body that switches between dynamic and kinematic. The collision object owns
 * the Bullet body, and the two flags here are the source from which ApplyMode derives mass,
 * collision flags, gravity and activation. Whatever changes a flag must therefore call ApplyMode
 * afterwards.
 */
#include "platform/physics/Body.h"

#include <btBulletDynamicsCommon.h>
#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace quarnel::physics {

// Bullet takes zero mass to mean static, so mass is held to at least 0.001. The clamp is repeated
// because collider_ is initialized before mass_.
Body::Body(PhysicsWorld& world, Shape shape, float mass, int layer)
    : world_(world),
      collider_(world, std::move(shape), layer, ColliderKind::Body, std::max(mass, 1e-3f)),
      mass_(std::max(mass, 1e-3f)) {
  collider_.body_ = this;
  // Without some damping a resting sphere would roll on for ever.
  bt().setDamping(0, 0.05f);
  bt().setRollingFriction(0.05f);
  ApplyMode();
  // Entering comes last, since Bullet picks the body's list from the flags ApplyMode has set.
  collider_.Enter();
}

btRigidBody& Body::bt() const {
  return *btRigidBody::upcast(collider_.object_.get());
}

void Body::ApplyMode() {
  btRigidBody& b = bt();
  btVector3 inertia(0, 0, 0);
  if (!kinematic_) b.getCollisionShape()->calculateLocalInertia(mass_, inertia);
  b.setMassProps(kinematic_ ? 0 : mass_, inertia);
  b.updateInertiaTensor();
  int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(kinematic_ ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
  // Without this flag Bullet would give the body the world's gravity again whenever it is added.
  b.setFlags(useGravity_ ? b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                         : b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.setGravity(useGravity_ && !kinematic_ ? world_.bullet().getGravity() : btVector3(0, 0, 0));
  if (kinematic_) {
    b.setLinearVelocity({0, 0, 0});
    b.setAngularVelocity({0, 0, 0});
  }
  // Forced, because plain setActivationState does not leave DISABLE_DEACTIVATION, and a body
  // turned dynamic again could never sleep.
  b.forceActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
}

void Body::Renew() {
  btRigidBody& b = bt();
  b.setLinearVelocity({0, 0, 0});
  b.setAngularVelocity({0, 0, 0});
  b.setInterpolationLinearVelocity({0, 0, 0});
  b.setInterpolationAngularVelocity({0, 0, 0});
  b.clearForces();
  b.setDeactivationTime(0);
  b.setHitFraction(1);
  // Set directly, not through SetKinematic: a body out of the world needs no re-sorting.
  kinematic_ = false;
  useGravity_ = true;
  ApplyMode();
}

void Body::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // Bullet sorts bodies into static and dynamic lists when they are added, so go out and back in.
  const bool wasIn = collider_.enabled();
  if (wasIn) collider_.SetEnabled(false);
  ApplyMode();
  if (wasIn) collider_.SetEnabled(true);
}

void Body::SetUseGravity(bool useGravity) {
  if (useGravity == useGravity_) return;
  useGravity_ = useGravity;
  ApplyMode();
}

void Body::AddVelocityChange(Vector3 dv) {
  if (kinematic_) return;
  bt().setLinearVelocity(bt().getLinearVelocity() + ToBt(dv));
  // A sleeping body is not simulated, so it must be woken for the new velocity to move it.
  bt().activate(true);
}

Vector3 Body::velocity() const {
  return FromBt(bt().getLinearVelocity());
}

}  // namespace quarnel::physics
