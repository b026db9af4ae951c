#pragma once
// Refuses a second running copy on the same program folder: the first copy holds an exclusive
// lock on a file there for as long as it runs (until Release, or the process ends).
#include <filesystem>

namespace harbrook {

class InstanceLock {
 public:
  explicit InstanceLock(const std::filesystem::path& programDir);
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
