#pragma once

#include <string>

#include "platform/core/Error.h"

namespace quarnel::ecs {

// Every failure of the entity store is one of these; what() is message + "\n" + hint.
class EcsError : public quarnel::Error {
 public:
  using quarnel::Error::Error;
};

// AddComponent on a filled slot.
class AlreadyHasComponentError : public EcsError {
 public:
  using EcsError::EcsError;
};

// GetComponent or RemoveComponent on an empty slot.
class MissingComponentError : public EcsError {
 public:
  using EcsError::EcsError;
};

// Any change (or destroy) of an entity that is already destroyed.
class DestroyedEntityError : public EcsError {
 public:
  using EcsError::EcsError;
};

// Group::GetSingleEntity on a group with more than one member.
class SingleEntityError : public EcsError {
 public:
  using EcsError::EcsError;
};

// A primary entity index refused a key that another entity holds.
class DuplicateKeyError : public EcsError {
 public:
  using EcsError::EcsError;
};

// Context::GetEntityIndex with an unknown name.
class MissingIndexError : public EcsError {
 public:
  using EcsError::EcsError;
};

// Context::AddEntityIndex with a name already registered.
class DuplicateIndexError : public EcsError {
 public:
  using EcsError::EcsError;
};

// Context::Reset while destroyed entities are still retained by some owner.
class StillRetainedError : public EcsError {
 public:
  using EcsError::EcsError;
};

// Entity::Retain by an owner that already retains the entity.
class AlreadyRetainedError : public EcsError {
 public:
  using EcsError::EcsError;
};

// Entity::Release by an object that does not retain the entity.
class NotRetainedError : public EcsError {
 public:
  using EcsError::EcsError;
};

// Entity::Release of the last owner while the entity is still enabled.
class ReleasedWhileEnabledError : public EcsError {
 public:
  using EcsError::EcsError;
};

}  // namespace quarnel::ecs
