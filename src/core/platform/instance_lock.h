#pragma once
// Refuses a second running copy on the same program folder: the first copy holds an exclusive
// lock on a file there for as long as it runs (until Release, or the process ends).
// jvtool's commands that write into the store take the same lock.
#include <filesystem>

namespace harbrook {

class InstanceLock {
 public:
  // waitMs: how long to wait for the other copy to let go before giving up.
  explicit InstanceLock(const std::filesystem::path& programDir, int waitMs = 0);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  // False when another copy already runs on this folder.
  bool Acquired() const { return acquired_; }
  // Lets the next copy start at once, before this process has ended.
  void Release();

 private:
  int fd_ = -1;
  bool acquired_ = false;
};

}  // namespace harbrook
