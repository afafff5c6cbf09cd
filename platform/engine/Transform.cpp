/*
 * Keeps local placement as the source of truth and derives the world placement only when it is
 * read. Setters write local values and mark the subtree dirty; readers call Refresh, which
 * rebuilds the cached matrix and rotation from the parent chain. World setters first convert their
 * argument into the parent's space and then use the local setters. Hierarchy calls work on the
 * child lists of SceneObject, and re-parenting is handed to the World.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace quarnel {

void Transform::MarkDirty() {
  // A dirty transform has dirty descendants, so a dirty node stops the walk.
  if (dirty_) return;
  dirty_ = true;
  ++version_;
  for (const auto& child : object().children_) child->transform().MarkDirty();
}

void Transform::Refresh() const {
  if (!dirty_) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (const Transform* p = parent()) {
    // The parent is cleaned first, both because its matrix is used next and because MarkDirty
    // relies on a clean transform having no dirty ancestor.
    p->Refresh();
    world_ = p->world_ * local;
    worldRotation_ = p->worldRotation_ * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

Vector3 Transform::position() const {
  Refresh();
  return {world_.at(0, 3), world_.at(1, 3), world_.at(2, 3)};
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  // Under an unturned parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0, 0).
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left: under a parent
  // turned 90 degrees about the vertical, a world yaw of 120 is stored as 30.
  SetLocalRotation(p ? p->rotation().inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rotation) {
  SetPosition(world);
  SetRotation(rotation);
}

void Transform::SetYaw(float degrees) {
  Vector3 e = eulerAngles();
  e.y = degrees;
  SetEulerAngles(e);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent(); p; p = p->parent()) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetLocalPosition(Vector3 v) {
  localPosition_ = v;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 v) {
  localScale_ = v;
  MarkDirty();
}

void Transform::SetForward(Vector3 direction) {
  // The limit is on the squared length, so directions shorter than about 1e-6 count as zero; they
  // have no usable heading.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction));
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 d = worldTarget - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Refresh();
  return world_;
}

Transform* Transform::parent() const {
  SceneObject* p = object().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  SceneObject* target = parent ? &parent->object() : nullptr;
  if (target == object().parent()) return;
  // IsChildOf counts the transform itself, so this also refuses an object as its own parent. A
  // cycle would make the walks up the parent chain endless.
  if (parent && parent->IsChildOf(*this))
    throw Error("Cannot parent '" + name() + "' under its own descendant '" + parent->name() + "'");
  Engine::current().world().Place(object(), target, nullptr, keepWorld);
}

std::size_t Transform::childCount() const {
  return object().childCount();
}

void Transform::ReserveChildren(std::size_t count) {
  object().children_.reserve(count);
}

Transform& Transform::GetChild(std::size_t index) const {
  return object().child(index).transform();
}

std::size_t Transform::GetSiblingIndex() const {
  const SceneObject& self = object();
  const auto& siblings = self.parent() ? self.parent()->children_ : self.scene()->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &self) return i;
  return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
  SceneObject& self = object();
  if (!self.parent() && !self.scene()) return;
  auto& siblings = self.parent() ? self.parent()->children_ : self.scene()->roots_;
  const std::size_t from = GetSiblingIndex();
  // The list holds at least this object, so the subtraction cannot wrap. The index is the place
  // after the move: in A, B, C, D, moving A to 2 gives B, C, A, D, and an index of 9 becomes 3,
  // the end of the list once A is taken out.
  index = std::min(index, siblings.size() - 1);
  auto moved = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
}

Transform& Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform&>(*t);
}

// Goes down one level per name, looking at direct children only. "Model/Muzzle" first matches
// "Model", then looks for "Muzzle" below it. Among children of equal name the first wins, without
// trying the others later; an empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const SceneObject* node = &object();
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : node->children_)
      if (child->name() == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return &const_cast<SceneObject*>(node)->transform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &ancestor) return true;
  return false;
}

}  // namespace quarnel
