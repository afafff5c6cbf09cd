/*
 * Puts a counting layer between SQLite and its default VFS. Open wraps each real file in a File
 * whose method table forwards to the real one, with writes and syncs first passing through
 * TakeStep, which lets them go on, fails them or kills the process. The counter, the fault and the
 * wait callback sit in one file-wide state, so two FaultyDisk objects must not live at once. A
 * connection keeps the VFS it was opened with, so the disk has to exist before SQLite opens the
 * database.
 */
#include "tests/engine/FaultyDisk.h"

#include <sqlite3.h>

#include <csignal>
#include <functional>

#include "platform/engine/PreferenceStore.h"

namespace quarnel::testing {
namespace {

struct State {
  FaultyDisk::Fault fault = FaultyDisk::Fault::None;
  int limit = 0;
  // Counts attempts, including those that were refused.
  int steps = 0;
  // The default VFS found at construction; borrowed from SQLite, not owned.
  sqlite3_vfs* real = nullptr;
  std::function<void()> onWait;
};
State g_state;
// Has static storage because SQLite keeps the pointer for as long as the VFS is registered.
sqlite3_vfs g_vfs;

// False when the step must fail.
bool TakeStep() {
  // The increment stands first so that steps are counted even without a fault. With a limit of 2
  // the first two calls see 0 and 1 and pass; the third sees 2 and fails.
  if (g_state.steps++ < g_state.limit || g_state.fault == FaultyDisk::Fault::None) return true;
  if (g_state.fault == FaultyDisk::Fault::Kill) std::raise(SIGKILL);
  return false;
}

// SQLite sees just the base, which must stay the first member for the casts between the two types
// to hold.
struct File {
  sqlite3_file base;
  sqlite3_file* real;  // the real VFS's file, in the same allocation
};

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<File*>(f)->real;
}

int Close(sqlite3_file* f) {
  return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  // Refused before anything is passed on, so a failed write leaves no partial data.
  if (!TakeStep()) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file*, int) {
  return TakeStep() ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// Version 1: no shared memory nor memory maps, which a rollback journal does not use.
const sqlite3_io_methods kMethods = {1,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<File*>(f);
  // The real file lies directly behind the wrapper, in the extra room that szOsFile asks SQLite to
  // allocate.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->base.pMethods = nullptr;
  const int rc = g_state.real->xOpen(g_state.real, name, file->real, flags, outFlags);
  // SQLite calls xClose whenever the methods are set, even after a failed open. Mirroring the real
  // file's state lets a half-opened one be closed and keeps Close from following a null table.
  if (file->real->pMethods) file->base.pMethods = &kMethods;
  return rc;
}

// Claims the full time as slept without sleeping, so a busy timeout advances by waits alone.
int Sleep(sqlite3_vfs*, int microseconds) {
  if (g_state.onWait) g_state.onWait();
  return microseconds;
}

// A full disk fails no link nor rename: to it they are no steps.
void ObserveStep(const char*) {
  if (g_state.fault == FaultyDisk::Fault::Kill) TakeStep();
}

}  // namespace

FaultyDisk::FaultyDisk() {
  // Must come before the registration below, or the lookup could find this VFS and forward to
  // itself.
  g_state = {FaultyDisk::Fault::None, 0, 0, sqlite3_vfs_find(nullptr), {}};
  // Copying the real VFS leaves the operations not replaced below, such as delete and access,
  // going straight to it.
  g_vfs = *g_state.real;
  g_vfs.zName = "faulty-disk";
  g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_state.real->szOsFile;
  g_vfs.xOpen = Open;
  g_vfs.xSleep = Sleep;
  g_vfs.pNext = nullptr;
  sqlite3_vfs_register(&g_vfs, 1);
  preference_store::SetReplaceStepObserver(ObserveStep);
}

FaultyDisk::~FaultyDisk() {
  preference_store::SetReplaceStepObserver(nullptr);
  sqlite3_vfs_unregister(&g_vfs);
  // Names the former default explicitly, since unregistering alone does not say which VFS takes
  // its place.
  sqlite3_vfs_register(g_state.real, 1);
  // Also drops the wait callback and whatever it captured.
  g_state = {};
}

// Restarts the count but keeps the wait callback, so one disk can serve several runs.
void FaultyDisk::FailAfter(Fault fault, int limit) {
  g_state.fault = fault;
  g_state.limit = limit;
  g_state.steps = 0;
}

int FaultyDisk::steps() const {
  return g_state.steps;
}

void FaultyDisk::OnWait(std::function<void()> wait) {
  g_state.onWait = std::move(wait);
}

}  // namespace quarnel::testing
