#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace quarnel {

// Placement of a scene object: local position, rotation and scale relative to its parent, and the world
// placement derived from them (cached, refreshed when an ancestor changes). Every object has exactly one.
// Positions are in world units, Euler angles in degrees.
class Transform final : public Component {
 public:
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  void SetPositionAndRotation(Vector3 world, Quaternion rotation);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // World rotation about the vertical axis, in degrees [0, 360).
  float yaw() const { return eulerAngles().y; }
  void SetYaw(float degrees);
  // Scale in world space, ignoring skew.
  Vector3 lossyScale() const;
  // Grows whenever the world placement may have changed (this transform or an ancestor was moved, turned,
  // scaled or re-parented); equal values mean an unchanged placement.
  std::uint64_t version() const { return version_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 v);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 v);

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  // A zero direction keeps the current rotation.
  void SetForward(Vector3 direction);
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  Matrix4x4 localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }

  // Hierarchy. A null parent means the root of the object's scene. With keepWorld the world placement
  // is kept (local values are recomputed), otherwise the local values are kept.
  Transform* parent() const;
  void SetParent(Transform* parent, bool keepWorld = true);
  std::size_t childCount() const;
  // Room for `count` children in all, so that parenting up to that many under this one allocates nothing.
  void ReserveChildren(std::size_t count);
  Transform& GetChild(std::size_t index) const;
  std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  Transform& root() const;
  // A child by a path of names ("Model/Muzzle"); null when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class ObjectBuilder;
  friend class SceneObject;
  friend class World;
  void MarkDirty();
  void Refresh() const;

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::one();

  mutable bool dirty_ = true;
  std::uint64_t version_ = 0;
  mutable Matrix4x4 world_{};
  mutable Quaternion worldRotation_{};
};

}  // namespace quarnel
