#pragma once

#include <functional>

namespace quarnel::testing {

// SQLite's files on a disk that fails on cue: while one lives, its VFS over the default one is the default.
// Its syncs and its waits take no time (a kill or a full disk loses nothing a sync would keep, and no test
// here cuts the power). Every write and sync SQLite makes counts as a step.
class FaultyDisk {
 public:
  enum class Fault { None, Full, Kill };
  FaultyDisk();
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // Counts the steps from 0 again; once `limit` were taken, a Full disk fails every further write and sync
  // as a full disk does, and a Kill disk ends the process (SIGKILL) at the next step, where each step the
  // store's Replace takes on its own (a link, a rename) counts too. None: the disk works again.
  void FailAfter(Fault fault, int limit);
  // The steps taken since the last FailAfter.
  int steps() const;
  // Called at each of SQLite's waits for a lock held elsewhere (the busy timeout's sleeps): the timeout
  // runs out after its length in waits, whatever the clock says.
  void OnWait(std::function<void()> wait);
};

}  // namespace quarnel::testing
