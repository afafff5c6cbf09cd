// ecs_workload --workload NAME --count N: runs exactly N operations of one workload once (after its set-up
// and warm-up) and prints the nanoseconds per operation; meant for instruction counts under callgrind.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/ecs/Workloads.h"
#include "bench/support/AllocationCounter.h"

namespace {

// The caller picks the stream: stdout when help was asked for, stderr after an error.
void PrintUsage(std::FILE* to) {
  std::fprintf(to, "usage: ecs_workload --workload NAME --count N\nworkloads:");
  for (const std::string& name : quarnel::ecs::bench::WorkloadNames()) std::fprintf(to, " %s", name.c_str());
  std::fprintf(to, "\n");
}

// Returns the exit code, so main can report a problem and leave in one statement.
int Usage(const std::string& problem) {
  std::fprintf(stderr, "ecs_workload: %s\n", problem.c_str());
  PrintUsage(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string name;
  // Stays at -1 when --count is missing, which the check after the loop rejects.
  long long count = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last, with no value after it, fails this test and ends as an unexpected
    // argument.
    if ((arg == "--workload" || arg == "--count") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--workload") {
        name = value;
      } else {
        char* end = nullptr;
        count = std::strtoll(value.c_str(), &end, 10);
        // strtoll stops at the first character it can't use, so "10x" leaves end on the x and is
        // refused. An empty value needs its own test, since end then already points at the
        // terminator.
        if (value.empty() || *end != '\0' || count <= 0) return Usage("--count needs a positive integer");
      }
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage(stdout);
      return 0;
    } else {
      return Usage("unexpected argument " + arg);
    }
  }
  if (name.empty() || count <= 0) return Usage("both --workload and --count are required");
  // Set-up and warm-up happen in here, before the clock starts.
  auto workload = quarnel::ecs::bench::MakeWorkload(name);
  if (!workload) return Usage("unknown workload " + name);

  // Both allocation reads lie outside the two clock reads, so the timed span holds only Run.
  const auto allocationsBefore = quarnel::bench::AllocationCount();
  const auto start = std::chrono::steady_clock::now();
  workload->Run(count);
  const auto stop = std::chrono::steady_clock::now();
  const auto allocations = quarnel::bench::AllocationCount() - allocationsBefore;
  const double ns = std::chrono::duration<double, std::nano>(stop - start).count();
  std::printf("%s: %lld operations, %.2f ns per operation, %llu allocations\n", name.c_str(), count,
              ns / static_cast<double>(count), static_cast<unsigned long long>(allocations));
  return 0;
}
