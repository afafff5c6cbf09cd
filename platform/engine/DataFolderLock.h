#pragma once

#include <filesystem>
#include <string>

namespace quarnel {

// An advisory lock (flock) on "<folder>/quarnel.lock": one running game per player data folder. Released
// when destroyed or when the process ends, however it ends.
class DataFolderLock {
 public:
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Why the lock is not held; empty when it is.
  const std::string& error() const { return error_; }
  // True when another process (or another lock in this one) holds the folder.
  bool takenByAnother() const { return taken_; }

 private:
  int fd_ = -1;
  bool taken_ = false;
  std::string error_;
};

}  // namespace quarnel
