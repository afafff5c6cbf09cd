#pragma once

#include <memory>
#include <string>

#include "platform/anim/StateBehaviour.h"
#include "platform/engine/TypeRegistry.h"

namespace quarnel {

// Registers the Animator component with the type registry (idempotent).
void RegisterAnimTypes();

// Makes a state behaviour type available to animator descriptions under `name`; its authored fields are
// read through the type registry, where T must be registered (as a record) under the same name.
template <class T>
void RegisterStateBehaviour(const std::string& name) {
  StateBehaviourTypes::global().Register(name, [name](const Json& fields) -> std::unique_ptr<StateBehaviour> {
    auto behaviour = std::make_unique<T>();
    ReadContext context("state behaviour " + name);
    TypeRegistry::global().FromJson(fields, *behaviour, context);
    return behaviour;
  });
}

}  // namespace quarnel
