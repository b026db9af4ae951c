// Child processes on Windows: CreateProcessW with a command line quoted as the C runtime parses it;
// the program's output comes through a named pipe read with overlapped I/O, so that a read can wait
// with a time limit.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <atomic>
#include <string>

#include "platform/child_process.h"

namespace harbrook::os {

// Owned by a started ChildProcess; event is a manual-reset event reused by every overlapped Read.
struct ChildProcess::Native {
  HANDLE process = nullptr;
  HANDLE input = nullptr;   // the program's standard input, our writing end
  HANDLE output = nullptr;  // its standard output, our reading end (overlapped)
  HANDLE event = nullptr;
};

namespace {

// Asks for the UTF-16 length first, then converts into a string of that size; when no length is
// reported the result is empty.
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

// One argument quoted so that the program's C runtime gives it back unchanged.
std::wstring Quote(const std::wstring& a) {
  std::wstring q = L"\"";
  size_t slashes = 0;
  for (wchar_t c : a) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    q.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
    slashes = 0;
    q.push_back(c);
  }
  q.append(slashes * 2, L'\\');
  return q + L"\"";
}

std::wstring CommandLine(const std::vector<std::string>& argv) {
  std::wstring line;
  // Every argument is quoted, so an empty one comes out as two quotes.
  for (const auto& a : argv) line += (line.empty() ? L"" : L" ") + Quote(Wide(a));
  return line;
}

// Common errors get a short reason; any other gives only its code.
std::string StartError(const std::string& program, DWORD e) {
  const char* why = e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? "No such file or directory"
                    : e == ERROR_ACCESS_DENIED                             ? "Permission denied"
                    : e == ERROR_BAD_EXE_FORMAT                            ? "not a program for this system"
                                                                           : "Windows error";
  return "cannot start " + program + ": " + why + " (" + std::to_string(e) + ")";
}

// A duplicate the child can inherit, or nullptr when h is missing or cannot be duplicated; the
// caller closes it.
HANDLE Inheritable(HANDLE h) {
  HANDLE copy = nullptr;
  if (!h || h == INVALID_HANDLE_VALUE) return nullptr;
  if (!::DuplicateHandle(::GetCurrentProcess(), h, ::GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS))
    return nullptr;
  return copy;
}

// Resets h to nullptr, so a second call on the same handle does nothing.
void CloseIf(HANDLE& h) {
  if (h && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
  h = nullptr;
}

// Starts the command line with the three standard handles given (inheritable); the process handle.
HANDLE Launch(const std::vector<std::string>& argv, HANDLE in, HANDLE out, HANDLE err, std::string& error) {
  std::wstring line = CommandLine(argv);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  // With this flag the child gets exactly the three handles given; they must be inheritable, and
  // CreateProcessW below passes TRUE to inherit them.
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = in;
  si.hStdOutput = out;
  si.hStdError = err;
  PROCESS_INFORMATION pi{};
  // Wine, on a busy machine, now and then fails a start with ERROR_INTERNAL_ERROR that the next try
  // does not see again: such a failure is tried up to three times more; any other is reported at once.
  for (int tries = 1;; ++tries) {
    // No application name is given, so the program is the first word of the command line; the line
    // buffer must be writable because CreateProcessW may change it.
    if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
      break;
    const DWORD e = ::GetLastError();
    // The retries wait 50, 100 and 150 ms; a fourth failure is reported.
    if (e != ERROR_INTERNAL_ERROR || tries == 4) {
      error = StartError(argv[0], e);
      return nullptr;
    }
    ::Sleep(50 * tries);
  }
  ::CloseHandle(pi.hThread);
  // The thread handle is not needed; the caller owns and closes the process handle.
  return pi.hProcess;
}

}  // namespace

ChildProcess::~ChildProcess() { Stop(0); }

bool ChildProcess::Start(const std::vector<std::string>& argv, std::string& error) {
  Stop(0);
  if (argv.empty() || argv[0].empty()) {
    error = "no command given";
    return false;
  }
  static std::atomic<unsigned> serial{0};
  // The process id and the counter make the name unique, and FIRST_PIPE_INSTANCE makes creation
  // fail rather than join a pipe that already has this name.
  const std::wstring pipeName =
      L"\\\\.\\pipe\\harbrook-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++serial);
  SECURITY_ATTRIBUTES inherit{static_cast<DWORD>(sizeof inherit), nullptr, TRUE};
  // Only our end is overlapped; the child's end opened below is plain, so the program writes to it
  // as to any file.
  HANDLE output =
      ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 1 << 16, 1 << 16, 0, nullptr);
  HANDLE childOut = output == INVALID_HANDLE_VALUE
                        ? INVALID_HANDLE_VALUE
                        : ::CreateFileW(pipeName.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
  HANDLE childIn = nullptr, input = nullptr;
  // Both standard input ends come from the inheritable attributes; our writing end is made
  // non-inheritable just after, since a child holding it would never see its input end.
  if (childOut == INVALID_HANDLE_VALUE || !::CreatePipe(&childIn, &input, &inherit, 1 << 16)) {
    error = "cannot make a pipe (Windows error " + std::to_string(::GetLastError()) + ")";
    if (output != INVALID_HANDLE_VALUE) ::CloseHandle(output);
    CloseIf(childOut);
    return false;
  }
  ::SetHandleInformation(input, HANDLE_FLAG_INHERIT, 0);
  // The program shares this process's standard error, or gets none when there is none.
  HANDLE childErr = Inheritable(::GetStdHandle(STD_ERROR_HANDLE));
  HANDLE process = Launch(argv, childIn, childOut, childErr, error);
  ::CloseHandle(childIn);
  ::CloseHandle(childOut);
  CloseIf(childErr);
  // The child's ends are closed here by now, so the output pipe breaks, and Read gives 0, once
  // every holder of its writing end has closed it.
  if (!process) {
    ::CloseHandle(input);
    ::CloseHandle(output);
    return false;
  }
  // The event starts unsignaled.
  native_ = new Native{process, input, output, ::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  return true;
}

bool ChildProcess::Started() const { return native_ != nullptr; }

long ChildProcess::Id() const { return native_ ? static_cast<long>(::GetProcessId(native_->process)) : -1; }

bool ChildProcess::Write(std::string_view bytes) {
  if (!native_ || !native_->input) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    // A blocking write on an anonymous pipe: it waits while the pipe is full and fails once the
    // program's end is closed.
    if (!::WriteFile(native_->input, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote, nullptr))
      return false;
    done += wrote;
  }
  return true;
}

long ChildProcess::Read(char* buffer, size_t n, int timeoutMs) {
  if (!native_ || !native_->output) return kError;
  OVERLAPPED ov{};
  // The event is reset before the read starts, so the wait below cannot see a completion left from
  // an earlier read.
  ov.hEvent = native_->event;
  ::ResetEvent(native_->event);
  DWORD got = 0;
  if (::ReadFile(native_->output, buffer, static_cast<DWORD>(n), &got, &ov)) return static_cast<long>(got);
  DWORD e = ::GetLastError();
  // A broken pipe means every writer is gone, reported as 0 like end of file.
  if (e == ERROR_BROKEN_PIPE) return 0;
  if (e != ERROR_IO_PENDING) return kError;
  // timeoutMs 0 only checks whether the read has completed.
  DWORD waited = ::WaitForSingleObject(native_->event, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
  // ov and buffer belong to this call, so a cancelled read must be finished before returning; the
  // waiting GetOverlappedResult below does that.
  if (waited != WAIT_OBJECT_0) ::CancelIo(native_->output);
  // After a cancel the read may still have completed: what it read counts.
  if (::GetOverlappedResult(native_->output, &ov, &got, TRUE)) return static_cast<long>(got);
  e = ::GetLastError();
  if (e == ERROR_BROKEN_PIPE) return 0;
  // A read cancelled by the timeout gives kTimedOut; any other failure gives kError.
  return e == ERROR_OPERATION_ABORTED ? kTimedOut : kError;
}

int ChildProcess::Stop(int graceMs) {
  if (!native_) return -1;
  CloseIf(native_->input);
  int code = -1;
  // A negative grace becomes 0, so the program is only checked; one that has not ended is
  // terminated with code 1, waited for up to 5 s, and -1 is returned.
  if (::WaitForSingleObject(native_->process, static_cast<DWORD>(graceMs < 0 ? 0 : graceMs)) == WAIT_OBJECT_0) {
    DWORD exit = 0;
    // When the exit code cannot be read, -1 stays.
    if (::GetExitCodeProcess(native_->process, &exit)) code = static_cast<int>(exit);
  } else {
    ::TerminateProcess(native_->process, 1);
    ::WaitForSingleObject(native_->process, 5000);
  }
  CloseIf(native_->output);
  CloseIf(native_->process);
  CloseIf(native_->event);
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
  SECURITY_ATTRIBUTES inherit{static_cast<DWORD>(sizeof inherit), nullptr, TRUE};
  // Each file is created or truncated, inheritable so the child can receive it, and readable by
  // others while it is written.
  auto create = [&](const std::string& path) {
    return ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE out = create(outPath), err = create(errPath);
  HANDLE process = nullptr;
  // When either file cannot be made nothing is started; CloseIf below closes whichever was made.
  if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE)
    error = "cannot write " + outPath + " or " + errPath;
  else
    process = Launch(argv, nullptr, out, err, error);
  // The child holds its own inherited copies, so closing ours does not stop its writing.
  CloseIf(out);
  CloseIf(err);
  if (!process) return -1;
  ::WaitForSingleObject(process, INFINITE);
  // Waits without a limit; the DWORD exit code is returned as an int.
  DWORD code = 0;
  ::GetExitCodeProcess(process, &code);
  ::CloseHandle(process);
  return static_cast<int>(code);
}

}  // namespace harbrook::os
