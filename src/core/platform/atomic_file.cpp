#include "platform/atomic_file.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/os.h"

namespace harbrook {
namespace {

// At most this many folders stay open; beyond it the batch syncs and closes them all.
constexpr size_t kMaxOpenFolders = 512;

int simulatedWriteError = 0;

// Runs f; keeps errno from before any clean-up that follows a failure.
template <class F>
bool KeepErrno(bool ok, F cleanUp) {
  if (ok) return true;
  int saved = errno;
  cleanUp();
  errno = saved;
  return false;
}

// Writes bytes to a new temporary file beside name in dir (random name, created exclusively, never
// through a symlink), synced and closed; its name goes to temp. On failure nothing is left behind.
bool WriteTemporaryAt(int dir, const std::string& name, std::string_view bytes, bool ownerOnly, std::string& temp) {
  int fd = -1;
  for (int tries = 0; tries < 16 && fd < 0; ++tries) {
    temp = TemporaryName(name);
    fd = os::CreateNewAt(dir, temp, ownerOnly);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  const bool written = os::WriteAll(fd, bytes) && os::SyncFile(fd);
  if (!KeepErrno(written, [&] {
        os::Close(fd);
        os::RemoveAt(dir, temp);
      }))
    return false;
  return KeepErrno(os::Close(fd), [&] { os::RemoveAt(dir, temp); });
}

// Writes name in dir through a temporary file, then renames it over name.
bool ReplaceAt(int dir, const std::string& name, std::string_view bytes, bool ownerOnly) {
  std::string temp;
  if (!WriteTemporaryAt(dir, name, bytes, ownerOnly, temp)) return false;
  return KeepErrno(os::RenameAt(dir, temp, name), [&] { os::RemoveAt(dir, temp); });
}

// Writes name in dir through a temporary file that takes the name only when it is free (EEXIST
// otherwise); the temporary name goes either way.
bool LinkTemporaryAt(int dir, const std::string& name, std::string_view bytes) {
  std::string temp;
  if (!WriteTemporaryAt(dir, name, bytes, /*ownerOnly=*/false, temp)) return false;
  return KeepErrno(os::RenameNewAt(dir, temp, name), [&] { os::RemoveAt(dir, temp); });
}

std::optional<std::string> ReadOpen(int fd) {
  auto size = os::RegularFileSize(fd);
  if (!size) return std::nullopt;
  std::string bytes(static_cast<size_t>(*size), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    long n = os::Read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

// Creates folder: the last level first, its parents only when that fails for want of them.
bool MakeLevels(const std::string& folder) {
  if (os::MakeFolder(folder) || errno == EEXIST) return true;
  if (errno != ENOENT) return false;
  size_t slash = folder.find_last_of(os::kPathSeparators);
  if (slash == std::string::npos || slash == 0) return false;
  if (!MakeLevels(folder.substr(0, slash))) return false;
  return os::MakeFolder(folder) || errno == EEXIST;
}

std::string WithoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && std::strchr(os::kPathSeparators, folder.back())) folder.pop_back();
  return folder;
}

}  // namespace

std::string TemporaryName(const std::string& name) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random() & 0xFFFFFFFFu));
  std::string t = ".";
  t.append(name).append(".part").append(std::to_string(os::ProcessId())).append(".").append(suffix);
  return t;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  int fd = os::OpenForReading(path);
  if (fd < 0) return std::nullopt;
  auto bytes = ReadOpen(fd);
  os::Close(fd);
  return bytes;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error, bool ownerOnly) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
  };
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = path.filename().string();
  int dir = os::OpenFolder(folder.string());
  if (dir < 0) return fail("cannot open " + folder.string());
  os::Unnamed linked = os::WriteUnnamedAt(dir, name, bytes, ownerOnly, /*sync=*/true);
  bool ok = linked == os::Unnamed::kLinked;
  if (linked == os::Unnamed::kExists || linked == os::Unnamed::kUnsupported)
    ok = ReplaceAt(dir, name, bytes, ownerOnly);
  if (ok) os::SyncFolder(dir);
  int saved = errno;
  os::Close(dir);
  errno = saved;
  if (!ok) return fail("cannot write " + path.string());
  return true;
}

bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = path.filename().string();
  int dir = os::OpenFolder(folder.string());
  if (dir < 0) {
    if (error) *error = "cannot open " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  os::Unnamed linked = os::WriteUnnamedAt(dir, name, bytes, /*ownerOnly=*/false, /*sync=*/true);
  bool ok = linked == os::Unnamed::kLinked;
  if (linked == os::Unnamed::kExists) errno = EEXIST;
  if (linked == os::Unnamed::kUnsupported) ok = LinkTemporaryAt(dir, name, bytes);
  if (ok) os::SyncFolder(dir);
  const int saved = errno;
  os::Close(dir);
  errno = saved;
  if (!ok && error) *error = "cannot write " + path.string() + ": " + std::strerror(errno);
  return ok;
}

bool WriteFileThrough(const std::filesystem::path& path,
                      const std::function<bool(const std::filesystem::path& temporary)>& write,
                      const std::function<bool(const std::filesystem::path& written)>& check, std::string* error) {
  namespace fs = std::filesystem;
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  std::error_code ec;
  const fs::file_status target = fs::symlink_status(path, ec);
  if (fs::exists(target) && !fs::is_regular_file(target))
    return fail("通常のファイルではないため保存しません: " + path.string());
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = path.filename().string();
  int dir = os::OpenFolder(folder.string());
  if (dir < 0) return fail("cannot open " + folder.string() + ": " + std::strerror(errno));
  // The temporary name is taken exclusively first, so the writer never writes through a planted link.
  std::string temp;
  int fd = -1;
  for (int tries = 0; tries < 16 && fd < 0; ++tries) {
    temp = TemporaryName(name);
    fd = os::CreateNewAt(dir, temp, /*ownerOnly=*/false);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const std::string why = std::strerror(errno);
    os::Close(dir);
    return fail("cannot write " + path.string() + ": " + why);
  }
  os::Close(fd);
  const fs::path tempPath = folder / temp;
  // The writer tells no system error: what went wrong is said in words.
  std::string why;
  bool ok = write(tempPath);
  if (!ok) why = "書き出しに失敗しました";
  if (ok) {
    // The writer's word is not enough: a full disk can leave a short file behind a "done".
    const fs::file_status written = fs::symlink_status(tempPath, ec);
    ok = fs::is_regular_file(written) && fs::file_size(tempPath, ec) > 0 && !ec && check(tempPath);
    if (!ok) why = "書き出したファイルが完全ではありません（ディスクの空き容量の不足など）";
  }
  if (ok) {
    // Best effort: on Windows a file opened for reading cannot be flushed.
    if (int file = os::OpenForReadingAt(dir, temp); file >= 0) {
      os::SyncFile(file);
      os::Close(file);
    }
  }
  ok = ok && os::RenameAt(dir, temp, name);
  const int saved = errno;
  if (ok) {
    os::SyncFolder(dir);
  } else {
    os::RemoveAt(dir, temp);
  }
  os::Close(dir);
  errno = why.empty() ? saved : EIO;
  return ok || fail("cannot write " + path.string() + ": " + (why.empty() ? std::string(std::strerror(saved)) : why));
}

bool IsTemporaryName(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return false;
  size_t part = name.rfind(".part");
  if (part == std::string_view::npos || part == 0) return false;
  std::string_view rest = name.substr(part + 5);
  size_t digits = 0;
  while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
  if (digits == 0) return false;
  rest.remove_prefix(digits);
  if (rest.empty()) return true;  // the older form without a random part
  if (rest[0] != '.' || rest.size() == 1) return false;
  for (char c : rest.substr(1))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int SweepStaleTemporaryFiles(const std::filesystem::path& root, bool recursive) {
  namespace fs = std::filesystem;
  int removed = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (!recursive) it.disable_recursion_pending();
    const std::string name = it->path().filename().string();
    if (!IsTemporaryName(name) || !it->is_regular_file(ec)) continue;
    const size_t part = name.rfind(".part");
    const long pid = std::strtol(name.c_str() + part + 5, nullptr, 10);
    const bool dead = pid > 0 && os::ProcessEnded(pid);
    const auto written = it->last_write_time(ec);
    const bool old = !ec && now - written > std::chrono::hours(1);
    if ((dead || old || pid == os::ProcessId()) && fs::remove(it->path(), ec)) ++removed;
    ec.clear();
  }
  return removed;
}

FolderHandles::~FolderHandles() {
  Sync();
  for (const auto& [folder, fd] : open_) os::Close(fd);
}

int FolderHandles::Open(const std::string& input) {
  const std::string folder = WithoutTrailingSlash(input);
  auto it = open_.find(folder);
  if (it != open_.end()) return it->second;
  if (open_.size() >= kMaxOpenFolders) {
    Sync();
    for (const auto& [f, fd] : open_) os::Close(fd);
    open_.clear();
    folderOf_.clear();
  }
  int fd = os::OpenFolder(folder);
  if (fd < 0 && errno == ENOENT) {
    if (!MakeLevels(folder)) return -1;
    created_.try_emplace(folder);
    fd = os::OpenFolder(folder);
  }
  if (fd < 0) return -1;
  open_.emplace(folder, fd);
  folderOf_.emplace(fd, folder);
  return fd;
}

bool FolderHandles::MayHold(int dir, const std::string& name) const {
  auto folder = folderOf_.find(dir);
  if (folder == folderOf_.end()) return true;
  auto made = created_.find(folder->second);
  return made == created_.end() || made->second.count(name) > 0;
}

std::optional<std::string> FolderHandles::Read(int dir, const std::string& name) {
  int fd = os::OpenForReadingAt(dir, name);
  if (fd < 0) return std::nullopt;
  auto bytes = ReadOpen(fd);
  os::Close(fd);
  return bytes;
}

void SimulateWriteFailure(int systemError) { simulatedWriteError = systemError; }

bool FolderHandles::Write(int dir, const std::string& name, std::string_view bytes) {
  if (simulatedWriteError != 0) {
    errno = simulatedWriteError;
    return false;
  }
  // A new file is not synced on its own: should power fail, an empty file can only stand where no
  // record stood before, and the next download writes it again. A replaced file is synced before it
  // takes the old one's place.
  os::Unnamed linked = os::WriteUnnamedAt(dir, name, bytes, /*ownerOnly=*/false, /*sync=*/false);
  bool ok = linked == os::Unnamed::kLinked;
  if (linked == os::Unnamed::kExists || linked == os::Unnamed::kUnsupported) {
    ok = ReplaceAt(dir, name, bytes, /*ownerOnly=*/false);
    // The rename must reach the disk too before the batch ends; a new name may be lost to a power
    // failure, and the next download brings its record again.
    if (ok) renamed_.insert(dir);
  }
  if (!ok) return false;
  if (auto folder = folderOf_.find(dir); folder != folderOf_.end())
    if (auto made = created_.find(folder->second); made != created_.end()) made->second.insert(name);
  return true;
}

bool FolderHandles::Remove(int dir, const std::string& name) {
  if (!os::RemoveAt(dir, name)) return false;
  renamed_.insert(dir);
  return true;
}

void FolderHandles::Sync() {
  for (int fd : renamed_) os::SyncFolder(fd);
  renamed_.clear();
}

}  // namespace harbrook
