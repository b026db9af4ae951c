// The Windows side of the operating-system layer. Descriptors are the C runtime's, each over a
// Win32 handle opened with CreateFileW (wide-character paths); reads and writes go to the handle
// itself, so no text-mode translation ever touches a record. A folder descriptor remembers its
// folder's path for the calls that name a file inside it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h:
#include <fcntl.h>
#include <io.h>
#include <sddl.h>
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <unordered_map>

#include "platform/os.h"

namespace harbrook::os {

const bool kWindows = true;
const char* const kPathSeparators = "\\/";

namespace {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

std::string Utf8(const wchar_t* w, size_t n) {
  if (n == 0) return {};
  int m = ::WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(n), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(m > 0 ? m : 0), '\0');
  if (m > 0) ::WideCharToMultiByte(CP_UTF8, 0, w, static_cast<int>(n), s.data(), m, nullptr, nullptr);
  return s;
}

// errno for a Win32 error code, for the callers' messages and their checks (EEXIST, ENOENT, ...).
void SetErrno(DWORD e) {
  switch (e) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
      errno = ENOENT;
      break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      errno = EEXIST;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      errno = EACCES;
      break;
    case ERROR_DIRECTORY:
      errno = ENOTDIR;
      break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      errno = ENOSPC;
      break;
    case ERROR_NOT_SAME_DEVICE:
      errno = EXDEV;
      break;
    case ERROR_TOO_MANY_OPEN_FILES:
      errno = EMFILE;
      break;
    case ERROR_NOT_SUPPORTED:
    case ERROR_INVALID_FUNCTION:
      errno = ENOSYS;
      break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      errno = ENOMEM;
      break;
    case ERROR_INVALID_HANDLE:
      errno = EBADF;
      break;
    default:
      errno = EIO;
  }
}

int Fail() {
  SetErrno(::GetLastError());
  return -1;
}
bool Failed() {
  SetErrno(::GetLastError());
  return false;
}

HANDLE Native(int file) { return reinterpret_cast<HANDLE>(::_get_osfhandle(file)); }

// A C runtime descriptor owning handle h; -1 (handle closed) when none is free.
int Adopt(HANDLE h, int flags) {
  if (h == INVALID_HANDLE_VALUE) return Fail();
  int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(h);
    errno = EMFILE;
  }
  return fd;
}

std::mutex& FolderMutex() {
  static std::mutex m;
  return m;
}
std::unordered_map<int, std::wstring>& FolderPaths() {
  static std::unordered_map<int, std::wstring> paths;
  return paths;
}

std::wstring At(int folder, const std::string& name) {
  std::wstring base;
  {
    std::lock_guard<std::mutex> lock(FolderMutex());
    auto it = FolderPaths().find(folder);
    if (it != FolderPaths().end()) base = it->second;
  }
  if (base.empty()) base = L".";
  return base + L"\\" + Wide(name);
}

// Every reader shares everything: a file being read can still be replaced, renamed or removed.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE OpenReadHandle(const std::wstring& path) {
  return ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A security descriptor that lets only the file's owner in, for files created owner-only.
struct OwnerOnly {
  OwnerOnly() {
    if (::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;FA;;;OW)", SDDL_REVISION_1, &descriptor,
                                                               nullptr))
      attributes = {static_cast<DWORD>(sizeof attributes), descriptor, FALSE};
  }
  ~OwnerOnly() {
    if (descriptor) ::LocalFree(descriptor);
  }
  SECURITY_ATTRIBUTES* Get() { return descriptor ? &attributes : nullptr; }
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  SECURITY_ATTRIBUTES attributes{};
};

bool IsFolder(const std::wstring& path) {
  DWORD a = ::GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Calls that another program's open handle refuses for a moment (a virus scanner, an indexer, a
// reader without delete sharing) are tried again for about two seconds.
template <class F>
bool WhileRefused(F f, const std::wstring& target) {
  for (int wait = 1;; wait *= 2) {
    if (f()) return true;
    DWORD e = ::GetLastError();
    const bool refused = e == ERROR_ACCESS_DENIED || e == ERROR_SHARING_VIOLATION || e == ERROR_LOCK_VIOLATION;
    if (!refused || wait > 1024 || IsFolder(target)) {
      SetErrno(e);
      return false;
    }
    ::Sleep(static_cast<DWORD>(wait));
  }
}

}  // namespace

std::filesystem::path PathOf(std::string_view utf8) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

int OpenForReading(const std::filesystem::path& path) { return Adopt(OpenReadHandle(path.wstring()), _O_RDONLY); }

int OpenForReadingAt(int folder, const std::string& name) { return Adopt(OpenReadHandle(At(folder, name)), _O_RDONLY); }

int CreateNewAt(int folder, const std::string& name, bool ownerOnly) {
  OwnerOnly security;
  // CREATE_NEW refuses any name that is there, a link or a junction included; the reparse flag
  // keeps the call from ever opening what such a name points to.
  HANDLE h = ::CreateFileW(At(folder, name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           ownerOnly ? security.Get() : nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  return Adopt(h, _O_WRONLY);
}

int OpenLockFile(const std::filesystem::path& path) {
  HANDLE h = ::CreateFileW(path.wstring().c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  return Adopt(h, _O_RDWR);
}

int OpenLockFileAt(int folder, const std::string& name) {
  HANDLE h = ::CreateFileW(At(folder, name).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  return Adopt(h, _O_RDWR);
}

long Read(int file, char* buffer, size_t n) {
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min<size_t>(n, 1u << 30));
  if (!::ReadFile(Native(file), buffer, want, &got, nullptr)) {
    DWORD e = ::GetLastError();
    if (e == ERROR_HANDLE_EOF || e == ERROR_BROKEN_PIPE) return 0;
    SetErrno(e);
    return -1;
  }
  return static_cast<long>(got);
}

long ReadAt(int file, char* buffer, size_t n, uint64_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  const DWORD want = static_cast<DWORD>(std::min<size_t>(n, 1u << 30));
  if (!::ReadFile(Native(file), buffer, want, &got, &at)) {
    DWORD e = ::GetLastError();
    if (e == ERROR_HANDLE_EOF) return 0;
    SetErrno(e);
    return -1;
  }
  return static_cast<long>(got);
}

bool WriteAll(int file, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (!::WriteFile(Native(file), bytes.data() + done, want, &wrote, nullptr)) return Failed();
    done += wrote;
  }
  return true;
}

std::optional<uint64_t> RegularFileSize(int file) {
  HANDLE h = Native(file);
  BY_HANDLE_FILE_INFORMATION info;
  if (::GetFileType(h) != FILE_TYPE_DISK || !::GetFileInformationByHandle(h, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  return (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

bool SyncFile(int file) { return ::FlushFileBuffers(Native(file)) || Failed(); }

bool Close(int file) {
  {
    std::lock_guard<std::mutex> lock(FolderMutex());
    FolderPaths().erase(file);
  }
  return ::_close(file) == 0;
}

bool LockExclusive(int file, bool wait) {
  // The first byte stands for the file (a lock may lie beyond the end of a file).
  OVERLAPPED first{};
  DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
  if (::LockFileEx(Native(file), flags, 0, 1, 0, &first)) return true;
  errno = EWOULDBLOCK;
  return false;
}

int OpenFolder(const std::string& folder) {
  std::wstring path = Wide(folder);
  while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/') && path[path.size() - 2] != L':')
    path.pop_back();
  if (path.empty()) path = L".";
  HANDLE h = ::CreateFileW(path.c_str(), FILE_LIST_DIRECTORY, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Fail();
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(h, &info) || !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ::CloseHandle(h);
    errno = ENOTDIR;
    return -1;
  }
  int fd = Adopt(h, _O_RDONLY);
  if (fd < 0) return -1;
  std::lock_guard<std::mutex> lock(FolderMutex());
  FolderPaths()[fd] = path;
  return fd;
}

bool MakeFolder(const std::string& folder) { return ::CreateDirectoryW(Wide(folder).c_str(), nullptr) || Failed(); }

bool RenameAt(int folder, const std::string& from, const std::string& to) {
  const std::wstring a = At(folder, from), b = At(folder, to);
  return WhileRefused(
      [&] { return ::MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0; }, b);
}

bool RenameNewAt(int folder, const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING a rename never replaces (ERROR_ALREADY_EXISTS).
  const std::wstring a = At(folder, from), b = At(folder, to);
  return ::MoveFileExW(a.c_str(), b.c_str(), MOVEFILE_WRITE_THROUGH) || Failed();
}

bool RemoveAt(int folder, const std::string& name) {
  const std::wstring path = At(folder, name);
  return WhileRefused([&] { return ::DeleteFileW(path.c_str()) != 0; }, path);
}

// Renames are written through (MOVEFILE_WRITE_THROUGH): nothing is left to flush in the folder.
bool SyncFolder(int) { return true; }

Unnamed WriteUnnamedAt(int, const std::string&, std::string_view, bool, bool) {
  errno = ENOSYS;
  return Unnamed::kUnsupported;
}

long ProcessId() { return static_cast<long>(::GetCurrentProcessId()); }

bool ProcessEnded(long pid) {
  HANDLE h = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!h) return ::GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
  DWORD code = 0;
  const bool ended = ::GetExitCodeProcess(h, &code) && code != STILL_ACTIVE;
  ::CloseHandle(h);
  return ended;
}

void SleepMilliseconds(int ms) { ::Sleep(static_cast<DWORD>(ms < 0 ? 0 : ms)); }

bool DecodeCp932Char(const char* cp932, size_t n, std::string& utf8) {
  // Windows gives the bytes CP932 leaves undefined (0x80, 0xA0, 0xFD to 0xFF) characters of their
  // own; like iconv's CP932 the program takes them as invalid.
  const unsigned char b = static_cast<unsigned char>(cp932[0]);
  if (n == 1 && (b == 0x80 || b == 0xA0 || b >= 0xFD)) return false;
  wchar_t w[4];
  int nw = ::MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, cp932, static_cast<int>(n), w, 4);
  if (nw <= 0) return false;
  utf8 += Utf8(w, static_cast<size_t>(nw));
  return true;
}

bool EncodeCp932Char(const char* utf8, size_t n, std::string& cp932) {
  wchar_t w[4];
  int nw = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8, static_cast<int>(n), w, 4);
  if (nw <= 0) return false;
  char buf[16];
  BOOL usedDefault = FALSE;
  int nb = ::WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w, nw, buf, sizeof buf, nullptr, &usedDefault);
  if (nb <= 0 || usedDefault) return false;
  cp932.append(buf, static_cast<size_t>(nb));
  return true;
}

bool LocalTime(std::time_t t, std::tm& out) { return ::localtime_s(&out, &t) == 0; }

std::filesystem::path ExecutablePath() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size()) return std::filesystem::path(buf.substr(0, n));
    if (buf.size() >= 32768) return {};
    buf.resize(buf.size() * 2);
  }
}

std::vector<std::string> CommandLineArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i], std::wcslen(wide[i])));
  ::LocalFree(wide);
  return args;
}

void UseBinaryStandardStreams() {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
  ::_setmode(::_fileno(stderr), _O_BINARY);
}

std::optional<std::string> Environment(const std::string& name) {
  const wchar_t* v = ::_wgetenv(Wide(name).c_str());
  if (!v) return std::nullopt;
  return Utf8(v, std::wcslen(v));
}

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  // Both the C runtime's copy and the process's, which the programs it starts inherit.
  const std::wstring n = Wide(name), v = value ? Wide(*value) : std::wstring();
  ::_wputenv_s(n.c_str(), v.c_str());
  ::SetEnvironmentVariableW(n.c_str(), value ? v.c_str() : nullptr);
}

}  // namespace harbrook::os
