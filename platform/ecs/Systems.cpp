/*
 * Sorts each added system into per-phase lists by the interfaces it implements, then runs a phase
 * by walking its list in addition order. A nested list joins all four phases as an ordinary
 * member, so Initialize, Execute, Cleanup and TearDown recurse by themselves. The reactive-system
 * calls instead walk the owning member list and descend explicitly.
 */
#include "platform/ecs/Systems.h"

#include "platform/ecs/Errors.h"

namespace quarnel::ecs {

// The casts must be dynamic because ISystem is a virtual base. The phase lists hold raw pointers
// that members_ keeps alive, so the shared pointer is moved in only after the last cast has read
// it.
Systems& Systems::Add(std::shared_ptr<ISystem> system) {
  if (!system) throw EcsError("Cannot add a null system to a system list.", "Pass a constructed system.");
  if (auto* s = dynamic_cast<IInitializeSystem*>(system.get())) initialize_.push_back(s);
  if (auto* s = dynamic_cast<IExecuteSystem*>(system.get())) execute_.push_back(s);
  if (auto* s = dynamic_cast<ICleanupSystem*>(system.get())) cleanup_.push_back(s);
  if (auto* s = dynamic_cast<ITearDownSystem*>(system.get())) tearDown_.push_back(s);
  members_.push_back(std::move(system));
  return *this;
}

// Indexed loops: a member may be appended while a phase runs.
void Systems::Initialize() {
  for (std::size_t i = 0; i < initialize_.size(); ++i) initialize_[i]->Initialize();
}

void Systems::Execute() {
  for (std::size_t i = 0; i < execute_.size(); ++i) execute_[i]->Execute();
}

void Systems::Cleanup() {
  for (std::size_t i = 0; i < cleanup_.size(); ++i) cleanup_[i]->Cleanup();
}

void Systems::TearDown() {
  for (std::size_t i = 0; i < tearDown_.size(); ++i) tearDown_[i]->TearDown();
}

// Systems is not an IReactiveSystem, so a nested list needs its own branch; members that are
// neither are skipped.
void Systems::ActivateReactiveSystems() {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (auto* nested = dynamic_cast<Systems*>(members_[i].get())) {
      nested->ActivateReactiveSystems();
    } else if (auto* reactive = dynamic_cast<IReactiveSystem*>(members_[i].get())) {
      reactive->Activate();
    }
  }
}

void Systems::DeactivateReactiveSystems() {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (auto* nested = dynamic_cast<Systems*>(members_[i].get())) {
      nested->DeactivateReactiveSystems();
    } else if (auto* reactive = dynamic_cast<IReactiveSystem*>(members_[i].get())) {
      reactive->Deactivate();
    }
  }
}

void Systems::ClearReactiveSystems() {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (auto* nested = dynamic_cast<Systems*>(members_[i].get())) {
      nested->ClearReactiveSystems();
    } else if (auto* reactive = dynamic_cast<IReactiveSystem*>(members_[i].get())) {
      reactive->Clear();
    }
  }
}

}  // namespace quarnel::ecs
