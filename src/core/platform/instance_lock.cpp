#include "platform/instance_lock.h"

#include "platform/os.h"

namespace harbrook {

InstanceLock::InstanceLock(const std::filesystem::path& programDir, int waitMs) {
  std::filesystem::path lock = programDir / ".harbrook.lock";
  int fd = os::OpenLockFile(lock);
  if (fd < 0) {
    acquired_ = true;  // a folder we cannot write to cannot hold the lock; do not refuse to start
    return;
  }
  // Polled, so that waiting ends after waitMs rather than when the other copy ends.
  for (int waited = 0; !os::LockExclusive(fd, /*wait=*/false); waited += 100) {
    if (waited >= waitMs) {
      os::Close(fd);
      return;
    }
    os::SleepMilliseconds(100);
  }
  fd_ = fd;
  acquired_ = true;
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
  if (fd_ >= 0) os::Close(fd_);
  fd_ = -1;
}

}  // namespace harbrook
