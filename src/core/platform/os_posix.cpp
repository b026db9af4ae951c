// The POSIX side of the operating-system layer (Linux).
#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "platform/os.h"

namespace harbrook::os {

const bool kWindows = false;
const char* const kPathSeparators = "/";

namespace {

// Owner-only files get read and write for the owner alone (0600); the others are readable by
// everyone (0644). The process umask can still narrow either mode.
mode_t Mode(bool ownerOnly) { return ownerOnly ? 0600 : 0644; }

// One converter per direction and thread; iconv_open is far too slow to call per character.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert CP932");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts one complete character; false when it is invalid or has no mapping.
  bool One(const char* in, size_t inLen, std::string& out) {
    // Resetting the conversion state first keeps a character that failed part-way through an
    // earlier call from affecting this one.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* src = const_cast<char*>(in);
    char* dst = buf;
    size_t srcLeft = inLen;
    size_t dstLeft = sizeof buf;
    // A failed call means an invalid or incomplete byte sequence, and any input left unconverted
    // also counts as failure, so only whole characters are ever appended.
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0) return false;
    out.append(buf, dst);
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::filesystem::path PathOf(std::string_view utf8) {
  // The bytes are read as char8_t so the path takes them as UTF-8 rather than in the locale's
  // narrow encoding.
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

// Non-blocking, so that a FIFO (or a device) in a file's place never holds the reader at the open;
// callers check for a regular file before they read.
int OpenForReading(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int OpenForReadingAt(int folder, const std::string& name) {
  return ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int CreateNewAt(int folder, const std::string& name, bool ownerOnly) {
  // O_CREAT with O_EXCL fails with EEXIST for any existing name, a symbolic link included, so the
  // descriptor always refers to a file this call made.
  return ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode(ownerOnly));
}

int OpenLockFile(const std::filesystem::path& path) {
  // O_NONBLOCK keeps a FIFO in the lock file's place from holding up the open, and O_NOFOLLOW
  // refuses a symbolic link under the name.
  return ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
}

int OpenLockFileAt(int folder, const std::string& name) {
  return ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
}

long Read(int file, char* buffer, size_t n) {
  for (;;) {
    ssize_t r = ::read(file, buffer, n);
    // A read interrupted by a signal before any byte arrived is started again; any other result is
    // returned as it is.
    if (r < 0 && errno == EINTR) continue;
    return static_cast<long>(r);
  }
}

long ReadAt(int file, char* buffer, size_t n, uint64_t offset) {
  for (;;) {
    ssize_t r = ::pread(file, buffer, n, static_cast<off_t>(offset));
    if (r < 0 && errno == EINTR) continue;
    return static_cast<long>(r);
  }
}

bool WriteAll(int file, std::string_view bytes) {
  size_t done = 0;
  // write may accept fewer bytes than offered, so the loop resumes at done until all are out, for
  // example 10000 bytes taken as 8192 and then 1808.
  while (done < bytes.size()) {
    ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<uint64_t> RegularFileSize(int file) {
  struct stat st;
  // A FIFO or device opened without blocking by OpenForReading gets nothing here, so callers turn
  // it away before reading.
  if (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

bool SyncFile(int file) { return ::fsync(file) == 0; }

bool Close(int file) { return ::close(file) == 0; }

bool LockExclusive(int file, bool wait) {
  for (;;) {
    // With LOCK_NB flock fails at once with EWOULDBLOCK when another open file holds the lock; a
    // wait cut short by a signal is retried.
    if (::flock(file, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0) return true;
    if (errno != EINTR) return false;
  }
}

int OpenFolder(const std::string& folder) { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

bool MakeFolder(const std::string& folder) { return ::mkdir(folder.c_str(), 0755) == 0; }

bool RenameAt(int folder, const std::string& from, const std::string& to) {
  return ::renameat(folder, from.c_str(), folder, to.c_str()) == 0;
}

bool RenameNewAt(int folder, const std::string& from, const std::string& to) {
  // A link never replaces: it fails with EEXIST when the name is taken.
  if (::linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) return false;
  ::unlinkat(folder, from.c_str(), 0);
  // The old name goes only after the new one exists, so a crash between the two steps leaves both
  // names on one file, never neither.
  return true;
}

bool RemoveAt(int folder, const std::string& name) { return ::unlinkat(folder, name.c_str(), 0) == 0; }

bool SyncFolder(int folder) { return ::fsync(folder) == 0; }

Unnamed WriteUnnamedAt(int folder, const std::string& name, std::string_view bytes, bool ownerOnly, bool sync) {
  // O_TMPFILE makes a file with no name inside the folder; where the kernel or file system lacks
  // it, the open fails with one of the three errors mapped to kUnsupported.
  int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode(ownerOnly));
  if (fd < 0)
    return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? Unnamed::kUnsupported : Unnamed::kFailed;
  if (!WriteAll(fd, bytes) || (sync && ::fsync(fd) != 0)) {
    // errno is saved across close so that close cannot replace the reason the write or sync
    // failed.
    int saved = errno;
    ::close(fd);
    errno = saved;
    return Unnamed::kFailed;
  }
  // Linking the descriptor itself needs a privilege; the /proc name of it does not, but costs a
  // path lookup. The first refusal decides for the rest of the run.
  static bool emptyPathAllowed = true;
  int r = -1;
  if (emptyPathAllowed) {
    r = ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH);
    // Only these three errors turn the descriptor link off; EEXIST, ENOSPC and the like leave it
    // on and are reported below.
    if (r != 0 && (errno == EPERM || errno == ENOENT || errno == EINVAL)) emptyPathAllowed = false;
  }
  if (!emptyPathAllowed) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    // AT_SYMLINK_FOLLOW links what the /proc entry points to, the unnamed file itself, rather than
    // the entry.
    r = ::linkat(AT_FDCWD, self, folder, name.c_str(), AT_SYMLINK_FOLLOW);
  }
  int saved = errno;
  ::close(fd);
  errno = saved;
  if (r == 0) return Unnamed::kLinked;
  if (errno == EEXIST) return Unnamed::kExists;
  return errno == ENOENT || errno == EPERM || errno == EXDEV ? Unnamed::kUnsupported : Unnamed::kFailed;
}

long ProcessId() {
  static const long pid = static_cast<long>(::getpid());
  return pid;
}

// Signal 0 only checks that the pid exists; EPERM means it runs under another user, so only ESRCH
// counts as ended.
bool ProcessEnded(long pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

void SleepMilliseconds(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool DecodeCp932Char(const char* cp932, size_t n, std::string& utf8) {
  // Each thread gets its own converter because an iconv descriptor carries state between calls.
  thread_local Converter c("UTF-8", "CP932");
  return c.One(cp932, n, utf8);
}

bool EncodeCp932Char(const char* utf8, size_t n, std::string& cp932) {
  thread_local Converter c("CP932", "UTF-8");
  return c.One(utf8, n, cp932);
}

bool LocalTime(std::time_t t, std::tm& out) { return ::localtime_r(&t, &out) != nullptr; }

std::filesystem::path ExecutablePath() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::filesystem::path(std::string(buf, static_cast<size_t>(n)));
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  // argv[0], the program name, is skipped; with argc of 1 or less the result is empty.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

void UseBinaryStandardStreams() {}

std::optional<std::string> Environment(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  if (!v) return std::nullopt;
  return std::string(v);
}

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    ::setenv(name.c_str(), value->c_str(), 1);
  else
    ::unsetenv(name.c_str());
}

}  // namespace harbrook::os
