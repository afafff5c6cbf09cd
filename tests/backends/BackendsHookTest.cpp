#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "platform/backends/ServiceBackends.h"
#include "tests/support/EngineHarness.h"

using quarnel::backends::ServiceBackends;
using quarnel::testing::EngineHarness;

// Back-ends pump once a frame of the engine they were last installed in, and of no other engine, even when
// that engine is not the current one.
TEST(ServiceBackendsHook, PumpsOnlyInTheEngineLastInstalledIn) {
  EngineHarness first;
  ServiceBackends backends({});
  backends.Install(first.engine());
  first.Step();
  EXPECT_EQ(backends.queue().pumps(), 1);
  {
    EngineHarness second;  // now the current engine
    backends.Install(second.engine());
    second.Step();
    first.Step();
    EXPECT_EQ(backends.queue().pumps(), 2) << "the first engine kept its hook";
    backends.Install(first.engine());  // back, while the second is still current
    second.Step();
    EXPECT_EQ(backends.queue().pumps(), 2) << "the second engine kept its hook";
  }
  first.Step();
  EXPECT_EQ(backends.queue().pumps(), 3);
}

// Back-ends destroyed while another engine is current leave no hook behind in theirs. New back-ends made in
// the same place show it: a hook left over would pump them.
TEST(ServiceBackendsHook, DestructionLeavesNoHookInAnEngineThatIsNotCurrent) {
  EngineHarness first;
  alignas(ServiceBackends) std::byte storage[sizeof(ServiceBackends)];
  auto* backends = new (storage) ServiceBackends({});
  backends->Install(first.engine());
  {
    EngineHarness second;
    backends->~ServiceBackends();
  }
  backends = new (storage) ServiceBackends({});  // never installed
  first.Step();
  EXPECT_EQ(backends->queue().pumps(), 0);
  backends->~ServiceBackends();
}

// Back-ends that outlive their engine neither touch it when they go nor when they move on.
TEST(ServiceBackendsHook, AnEngineThatIsGoneIsLeftAlone) {
  ServiceBackends backends({});
  {
    EngineHarness gone;
    backends.Install(gone.engine());
  }
  EngineHarness next;
  backends.Install(next.engine());
  next.Step();
  EXPECT_EQ(backends.queue().pumps(), 1);
}
