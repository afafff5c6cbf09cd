#pragma once

#include <memory>
#include <vector>

namespace quarnel::ecs {

// A system takes part in the phases whose interfaces it implements (one object may implement several).
class ISystem {
 public:
  virtual ~ISystem() = default;
};

// Once, when the owning list is set up, before its first Execute.
class IInitializeSystem : public virtual ISystem {
 public:
  virtual void Initialize() = 0;
};

// Every step of the owning list (a frame, or a fixed step for the fixed list).
class IExecuteSystem : public virtual ISystem {
 public:
  virtual void Execute() = 0;
};

// Every step, after every member's Execute: where a step's flags and events are cleared.
class ICleanupSystem : public virtual ISystem {
 public:
  virtual void Cleanup() = 0;
};

// Once, when the owner goes away; the contexts are still there.
class ITearDownSystem : public virtual ISystem {
 public:
  virtual void TearDown() = 0;
};

// An execute system driven by collected changes.
class IReactiveSystem : public IExecuteSystem {
 public:
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;  // stops collecting and drops the collected entities
  virtual void Clear() = 0;       // drops the collected entities
};

// An ordered list of systems; a nested list takes part in every phase. Each phase calls its members in
// addition order and re-reads the member count on every step, so a member appended during a pass runs in
// that pass when it stands after the running member.
class Systems : public IInitializeSystem,
                public IExecuteSystem,
                public ICleanupSystem,
                public ITearDownSystem {
 public:
  Systems() = default;
  Systems(const Systems&) = delete;
  Systems& operator=(const Systems&) = delete;

  // Appends `system` (owned, or shared with whoever keeps it) to each phase it implements.
  Systems& Add(std::shared_ptr<ISystem> system);

  void Initialize() override;
  void Execute() override;
  void Cleanup() override;
  void TearDown() override;

  // Recursive into nested lists.
  void ActivateReactiveSystems();
  void DeactivateReactiveSystems();
  void ClearReactiveSystems();

 private:
  std::vector<std::shared_ptr<ISystem>> members_;
  std::vector<IInitializeSystem*> initialize_;
  std::vector<IExecuteSystem*> execute_;
  std::vector<ICleanupSystem*> cleanup_;
  std::vector<ITearDownSystem*> tearDown_;
};

}  // namespace quarnel::ecs
