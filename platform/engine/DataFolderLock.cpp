/*
 * Tries for the lock once, without waiting, and holds it by keeping the descriptor open until
 * destruction. Failures are stored as text, not thrown.
 */
#include "platform/engine/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quarnel {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  std::error_code ec;
  // An error here is left for open to report.
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = folder / "quarnel.lock";
  // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would hold
  // the lock after the game ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // With LOCK_NB, a lock held elsewhere fails at once with EWOULDBLOCK; any other errno is a
    // different fault.
    taken_ = errno == EWOULDBLOCK;
    error_ = taken_ ? "another running game uses " + folder.string()
                    : "cannot lock " + file.string() + ": " + std::strerror(errno);
    ::close(fd);
    return;
  }
  fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace quarnel
