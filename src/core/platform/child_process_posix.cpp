// Child processes on POSIX: posix_spawnp with pipes, poll for reads with a time limit.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/child_process.h"

// Passed to posix_spawnp so that each program started here gets this process's environment.
extern char** environ;

namespace harbrook::os {

// Owned by a started ChildProcess; Stop closes both descriptors, reaps pid and deletes it.
struct ChildProcess::Native {
  pid_t pid = -1;
  int input = -1;   // the program's standard input, our writing end
  int output = -1;  // its standard output, our reading end
};

namespace {

// The pointers point into argv's strings, so argv must outlive the result; the final null ends the
// list as posix_spawnp requires.
std::vector<char*> ArgumentPointers(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

// The child starts with the default action for SIGPIPE even though this process ignores it.
bool SpawnAttributes(posix_spawnattr_t& attr) {
  if (posix_spawnattr_init(&attr) != 0) return false;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // The signal set given above is applied only when this flag is set.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
  return true;
}

// Gives the exit code, -1 when the program died by a signal or waitpid failed, or -2 when block is
// false and it still runs; an interrupted wait is retried.
int WaitFor(pid_t pid, bool block) {
  int status = 0;
  for (;;) {
    pid_t r = ::waitpid(pid, &status, block ? 0 : WNOHANG);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return r == 0 ? -2 : -1;  // -2: still running
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
}

}  // namespace

ChildProcess::~ChildProcess() { Stop(0); }

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string& error) {
  // A ChildProcess runs at most one program: an earlier one is ended first, so its Native is not
  // leaked.
  Stop(0);
  if (argv.empty() || argv[0].empty()) {
    error = "no command given";
    return false;
  }
  // A program that ended must not end this one through a write to its pipe: the write fails instead.
  ::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2];
  // Close-on-exec keeps these ends out of any program started later; the dup2 actions below give
  // the child descriptors 0 and 1 without that flag.
  if (::pipe2(in, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    return false;
  }
  if (::pipe2(out, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
#ifdef F_SETPIPE_SZ
  // A larger pipe for the program's output: a megabyte of records crosses in a few turns rather than
  // in sixteen, each of which waits for the other process to be scheduled.
  ::fcntl(out[0], F_SETPIPE_SZ, 1 << 20);
#endif
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawnattr_t attr;
  SpawnAttributes(attr);
  pid_t pid = -1;
  auto args = ArgumentPointers(argv);
  int r = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(in[0]);
  ::close(out[1]);
  // Closing the child's ends in this process lets Read see 0 once the program ends and lets Write
  // fail once it stops reading; on a failed start our ends are closed too.
  if (r != 0) {
    ::close(in[1]);
    ::close(out[0]);
    error = "cannot start " + argv[0] + ": " + std::strerror(r);
    return false;
  }
  // Native keeps our writing end of the input pipe and our reading end of the output pipe.
  native_ = new Native{pid, in[1], out[0]};
  return true;
}

bool ChildProcess::Started() const { return native_ != nullptr; }

long ChildProcess::Id() const { return native_ ? static_cast<long>(native_->pid) : -1; }

bool ChildProcess::Write(std::string_view bytes) {
  if (!native_ || native_->input < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(native_->input, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A failed write, such as EPIPE once the program has closed its input, gives false.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

long ChildProcess::Read(char* buffer, size_t n, int timeoutMs) {
  if (!native_ || native_->output < 0) return kError;
  // The deadline is fixed once, so a retry after EINTR waits only for the time left; it is not
  // used when timeoutMs is negative.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int wait = -1;
    if (timeoutMs >= 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      // For example, timeoutMs 100 with 30 ms gone gives a 70 ms poll; past the deadline poll gets
      // 0 and returns at once.
      wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    pollfd p{native_->output, POLLIN, 0};
    int ready = ::poll(&p, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return kError;
    if (ready == 0) return kTimedOut;
    // Reads only what is there, possibly fewer than n bytes; once the program has ended and the
    // pipe is drained, read gives 0.
    ssize_t got = ::read(native_->output, buffer, n);
    if (got < 0 && errno == EINTR) continue;
    return got < 0 ? kError : static_cast<long>(got);
  }
}

int ChildProcess::Stop(int graceMs) {
  if (!native_) return -1;
  // Closing its input first lets a program that reads to end of input finish by itself within the
  // grace time.
  if (native_->input >= 0) ::close(native_->input);
  int code = -2;
  // Checks every 10 ms: graceMs 25 checks at 0, 10, 20 and 30 ms; graceMs 0 checks once without
  // sleeping.
  for (int waited = 0; (code = WaitFor(native_->pid, false)) == -2 && waited < graceMs; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (code == -2) {
    ::kill(native_->pid, SIGKILL);
    // The blocking wait after SIGKILL reaps the program, so no zombie is left.
    WaitFor(native_->pid, true);
    code = -1;
  }
  if (native_->output >= 0) ::close(native_->output);
  delete native_;
  native_ = nullptr;
  return code;
}

int RunToFiles(const std::vector<std::string>& argv, const std::string& outPath, const std::string& errPath,
               std::string& error) {
  if (argv.empty()) {
    error = "no command given";
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens both files as it starts, creating or truncating them; its standard input stays
  // this process's.
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attr;
  SpawnAttributes(attr);
  pid_t pid = -1;
  auto args = ArgumentPointers(argv);
  int r = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (r != 0) {
    error = "cannot start " + argv[0] + ": " + std::strerror(r);
    return -1;
  }
  // Blocks until the program ends, so -2 cannot come back; -1 also means it died by a signal.
  return WaitFor(pid, true);
}

}  // namespace harbrook::os
