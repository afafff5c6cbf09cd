/*
 * Checks how a Systems list passes each phase on to its members. The members write to a log shared
 * by the whole test, so one comparison shows both who ran and in what order. Nested lists take
 * part at their own place, and reactive members can be cleared, stopped and resumed through the
 * outermost list.
 */
#include <gtest/gtest.h>

#include "tests/ecs/TestContext.h"

namespace quarnel::ecs::test {
namespace {

using namespace slot;

// Records each phase call as "<name>.<phase>".
class Probe : public IInitializeSystem, public IExecuteSystem, public ICleanupSystem, public ITearDownSystem {
 public:
  // The log is held by reference and has to outlive the system; sharing one among all probes is
  // what makes their order visible.
  Probe(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Initialize() override { log_.push_back(name_ + ".init"); }
  void Execute() override { log_.push_back(name_ + ".exec"); }
  void Cleanup() override { log_.push_back(name_ + ".clean"); }
  void TearDown() override { log_.push_back(name_ + ".down"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// Takes part in one phase only, to show that a list passes over members lacking the phase it runs.
class ExecuteOnly : public IExecuteSystem {
 public:
  ExecuteOnly(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Execute() override { log_.push_back(name_ + ".exec"); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(SystemsTest, PhasesRunTheirMembersInAdditionOrderNestedListsIncluded) {
  std::vector<std::string> log;
  Systems root;
  auto nested = std::make_shared<Systems>();
  nested->Add(std::make_unique<Probe>(log, "n1"));
  // Add returns the list, so calls can be chained. The nested list is shared, not given away, and
  // could still be filled through the test's own pointer.
  root.Add(std::make_unique<Probe>(log, "a")).Add(std::make_unique<ExecuteOnly>(log, "b")).Add(nested);
  root.Add(std::make_unique<Probe>(log, "c"));

  root.Initialize();
  root.Execute();
  root.Cleanup();
  root.TearDown();
  // The nested list stands third, so n1 comes after b and before c in the execute phase. In the
  // others b has no entry, and n1 follows a directly.
  EXPECT_EQ(log,
            (std::vector<std::string>{"a.init", "n1.init", "c.init", "a.exec", "b.exec", "n1.exec", "c.exec",
                                      "a.clean", "n1.clean", "c.clean", "a.down", "n1.down", "c.down"}));
}

TEST(SystemsTest, AMemberAppendedDuringAPassRunsInThatPassWhenItStandsAfterTheRunningOne) {
  std::vector<std::string> log;
  Systems root;
  class Appender : public IExecuteSystem {
   public:
    Appender(Systems& list, std::vector<std::string>& log) : list_(list), log_(log) {}
    void Execute() override {
      log_.push_back("appender.exec");
      // The list grows while it is running its members, so its loop must cope with an append that
      // may move their storage.
      if (!done_) list_.Add(std::make_unique<ExecuteOnly>(log_, "late"));
      done_ = true;
    }

   private:
    Systems& list_;
    std::vector<std::string>& log_;
    // Limits the append to the first pass; without it each pass would add another "late".
    bool done_ = false;
  };
  root.Add(std::make_unique<Appender>(root, log));
  root.Execute();
  root.Execute();
  // The appended member stands after the running one and so is reached in the same pass. The
  // second pass adds nothing and logs the same two entries.
  EXPECT_EQ(log, (std::vector<std::string>{"appender.exec", "late.exec", "appender.exec", "late.exec"}));
}

class CountingReactive final : public ReactiveSystem<TestEntity>, public ICleanupSystem {
 public:
  explicit CountingReactive(TestContext& context) : ReactiveSystem(context, M(Health).Added()) {}
  using ReactiveSystem::Execute;
  bool Filter(TestEntity*) override { return true; }
  void Execute(const std::vector<TestEntity*>& entities) override {
    // Adds up entities rather than calls, so a change noted twice or kept too long would show in
    // the sum.
    executed += static_cast<int>(entities.size());
  }
  void Cleanup() override { ++cleanups; }
  int executed = 0;
  int cleanups = 0;
};

TEST(SystemsTest, ReactiveMembersAreDeactivatedClearedAndActivatedRecursively) {
  TestContext context;
  // Held by shared_ptr so that the test can read the counters while the lists hold the systems
  // too.
  auto outer = std::make_shared<CountingReactive>(context);
  auto inner = std::make_shared<CountingReactive>(context);
  Systems root;
  auto nested = std::make_shared<Systems>();
  nested->Add(inner);
  root.Add(outer).Add(nested);

  TestEntity* e = context.CreateEntity();
  e->AddHealth(1, 1);
  // Both collectors noted the AddHealth above; the call has to reach the one in the nested list as
  // well.
  root.ClearReactiveSystems();
  root.Execute();
  EXPECT_EQ(outer->executed + inner->executed, 0);

  root.DeactivateReactiveSystems();
  e->ReplaceHealth(2, 2);
  root.Execute();
  EXPECT_EQ(outer->executed + inner->executed, 0);

  root.ActivateReactiveSystems();
  e->ReplaceHealth(3, 3);
  root.Execute();
  root.Cleanup();
  // Of the three changes only the last counts: the first was cleared and the second came while the
  // systems were inactive.
  EXPECT_EQ(outer->executed, 1);
  EXPECT_EQ(inner->executed, 1);
  EXPECT_EQ(outer->cleanups, 1);  // a reactive system can take part in other phases too
}

}  // namespace
}  // namespace quarnel::ecs::test
