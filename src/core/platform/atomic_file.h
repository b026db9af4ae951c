#pragma once
// Whole-file reads and crash-safe whole-file writes. A replaced file is written beside the old one
// under a temporary name of its own (random, created exclusively, never through a symlink), synced,
// and renamed over it, so a killed process or a power loss leaves the old file or the new one, never
// half of either. A new file is written unnamed (O_TMPFILE) and linked in whole where the file system
// allows it, so it never shows half-written either.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace harbrook {

// The file's bytes (one sized read), or nothing when it cannot be read or is not a regular file.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Writes bytes to path through a temporary file in the same folder, synced before the rename and
// the folder synced after it. On failure the old file is untouched, errno tells why and the error
// text (for the user) is returned in *error.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                     bool ownerOnly = false);

// Writes bytes to a file that must not exist yet: whole (synced before it appears under its name)
// and never over a file that is there. False with errno EEXIST when the name is taken; on any
// failure nothing is left behind and the error text (for the user) is returned in *error.
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Writes path through a file another writer makes (a PDF printer): write gets a temporary path in
// path's folder and makes the whole file there; the file is then checked (a regular, non-empty file
// that check accepts), synced and renamed over path. A target that is there but is not a regular
// file (a symbolic link, a folder, a device) is refused before anything is written. On failure the
// old file is untouched, the temporary file gone, and the error text (for the user) is in *error.
bool WriteFileThrough(const std::filesystem::path& path,
                      const std::function<bool(const std::filesystem::path& temporary)>& write,
                      const std::function<bool(const std::filesystem::path& written)>& check, std::string* error);

// A temporary name beside name, ".NAME.part<PID>.<8 hex digits>": unpredictable, so nobody can plant
// a link under it beforehand, and swept (below) once its process is gone.
std::string TemporaryName(const std::string& name);
// True when name is one of this program's temporary files (".NAME.part<PID>.<random>").
bool IsTemporaryName(std::string_view name);
// Removes this program's temporary files below root (in root alone unless recursive) that a dead
// process left, or that are older than an hour; gives how many it removed.
int SweepStaleTemporaryFiles(const std::filesystem::path& root, bool recursive = true);

// For tests: every FolderHandles::Write fails with this error number, as on a full disk (ENOSPC);
// 0 ends it.
void SimulateWriteFailure(int systemError);

// Open folders for one batch of writes (a download): folders are opened once, created when missing
// (the last level first, parents only when that fails), and files are read and written relative to
// them. The folders where a file was replaced are synced once, by Sync() or at the end.
class FolderHandles {
 public:
  FolderHandles() = default;
  ~FolderHandles();
  FolderHandles(const FolderHandles&) = delete;
  FolderHandles& operator=(const FolderHandles&) = delete;

  // The folder's handle, creating it when missing; -1 (errno set) when it cannot be opened.
  int Open(const std::string& folder);
  // False when the file cannot be there: its folder was created by this batch and the batch has not
  // written the file since. Spares looking for files in new folders.
  bool MayHold(int dir, const std::string& name) const;

  // The file's bytes in an open folder; nothing when it is missing or unreadable.
  static std::optional<std::string> Read(int dir, const std::string& name);
  // Writes a whole file into an open folder: a file that is not there is linked in whole; one that is
  // there is replaced through a synced temporary file. False with errno set on failure.
  bool Write(int dir, const std::string& name, std::string_view bytes);
  // Removes a file; true when it was there and is gone; false with errno set otherwise.
  bool Remove(int dir, const std::string& name);

  // Syncs every folder in which a file was replaced or removed since the last Sync.
  void Sync();

 private:
  std::unordered_map<std::string, int> open_;
  std::unordered_map<int, std::string> folderOf_;
  // The folders this batch created, with the names it has written into them since.
  std::unordered_map<std::string, std::unordered_set<std::string>> created_;
  std::unordered_set<int> renamed_;
};

}  // namespace harbrook
