#pragma once

#include <string>

#include "platform/ecs/Systems.h"

// Stands in a tree for a member that a later part of the game builds. It does nothing and says so once
// per process, the first time its tree initializes or runs it.
class PendingSystem final : public quarnel::ecs::IInitializeSystem, public quarnel::ecs::IExecuteSystem {
 public:
  // name: the member's own name ("ArenaFeature"); owner: the area that builds it ("levels").
  PendingSystem(std::string name, std::string owner) : name_(std::move(name)), owner_(std::move(owner)) {}

  const std::string& name() const { return name_; }
  void Initialize() override { Announce(); }
  void Execute() override { Announce(); }

 private:
  void Announce() const;

  std::string name_;
  std::string owner_;
};

// Logs "<what> is not built yet (<owner>)" once per process for each `what`.
void LogNotBuiltOnce(const std::string& what, const std::string& owner);
