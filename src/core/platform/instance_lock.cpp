#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace harbrook {

InstanceLock::InstanceLock(const std::filesystem::path& programDir, int waitMs) {
  std::filesystem::path lock = programDir / ".harbrook.lock";
  int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    acquired_ = true;  // a folder we cannot write to cannot hold the lock; do not refuse to start
    return;
  }
  // Polled, so that waiting ends after waitMs rather than when the other copy ends.
  for (int waited = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0; waited += 100) {
    if (waited >= waitMs) {
      ::close(fd);
      return;
    }
    ::usleep(100 * 1000);
  }
  fd_ = fd;
  acquired_ = true;
}

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace harbrook
