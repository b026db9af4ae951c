#pragma once
// What the core needs of the operating system, in one place: files and folders for the record
// store's crash-safe writes and the readers, locks, CP932 text, local time, the program's own path,
// the command line and the standard streams. os_posix.cpp and os_win32.cpp implement it; nothing
// else in the core calls the system directly.
//
// Files and folders are small integers ("descriptors", -1 when they could not be opened); every call
// that fails sets errno (the Windows side translates its error codes), so callers tell the user
// why with std::strerror. Names given with a folder descriptor are single names inside that folder;
// text paths are UTF-8 (wide-character paths on Windows, so Japanese folder names work there too).
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harbrook::os {

// True in the Windows build.
extern const bool kWindows;

// The characters that separate folder levels in a path written as text: "/" on POSIX, "\" and "/"
// on Windows.
extern const char* const kPathSeparators;

// A path from UTF-8 text (a setting, an argument). Always this, never std::filesystem::path(text):
// on Windows that reads the text in the system's code page, which turns Japanese folder names into
// other characters.
std::filesystem::path PathOf(std::string_view utf8);

// ---- Files
// Opens a file for reading (binary). A reader never stands in the way of a file being replaced
// or removed meanwhile (on Windows it shares delete access), and a FIFO or a device in the file's
// place never blocks the open: check RegularFileSize before reading.
int OpenForReading(const std::filesystem::path& path);
int OpenForReadingAt(int folder, const std::string& name);
// Creates a file that must not exist yet, for writing, never through a link planted under its name
// (EEXIST when the name is taken by anything). ownerOnly: readable by its owner only.
int CreateNewAt(int folder, const std::string& name, bool ownerOnly);
// Opens a lock file, creating it when missing, never through a link.
int OpenLockFile(const std::filesystem::path& path);
int OpenLockFileAt(int folder, const std::string& name);

// Reads up to n bytes from where the file stands: bytes read, 0 at its end, -1 on error.
long Read(int file, char* buffer, size_t n);
// Reads up to n bytes at offset (sequential reads afterwards may go on from anywhere).
long ReadAt(int file, char* buffer, size_t n, uint64_t offset);
bool WriteAll(int file, std::string_view bytes);
// The size of a regular file; nothing for a folder, a device or an error.
std::optional<uint64_t> RegularFileSize(int file);
// Makes the file's bytes durable.
bool SyncFile(int file);
// Closes a file or folder; false when closing reported an error (data may not have been written).
bool Close(int file);

// An exclusive lock on a lock file, held until it is closed. wait false: fails at once (EWOULDBLOCK)
// when another process holds it.
bool LockExclusive(int file, bool wait);

// ---- Folders
int OpenFolder(const std::string& folder);
// Creates one folder level (EEXIST when it is there, ENOENT when its parent is missing).
bool MakeFolder(const std::string& folder);
// Renames from over to inside a folder, replacing to in one step: afterwards to is the old file or
// the new one, never neither, even across a crash. On Windows a rename refused while another
// program holds to open is tried again for a while.
bool RenameAt(int folder, const std::string& from, const std::string& to);
// Gives from the name to when no file has it (EEXIST otherwise); from is gone afterwards.
bool RenameNewAt(int folder, const std::string& from, const std::string& to);
bool RemoveAt(int folder, const std::string& name);
// Makes the folder's names durable (its renames and removals).
bool SyncFolder(int folder);

enum class Unnamed { kLinked, kExists, kUnsupported, kFailed };
// Writes a file that is not there yet without a name and gives it its name whole: kExists when the
// name is taken, kUnsupported where the file system (or the system) has no unnamed files.
Unnamed WriteUnnamedAt(int folder, const std::string& name, std::string_view bytes, bool ownerOnly, bool sync);

// ---- Processes
long ProcessId();
// True when no process with this id runs any more.
bool ProcessEnded(long pid);
void SleepMilliseconds(int ms);

// ---- Text: one character between CP932 and UTF-8, strictly (false when it is invalid or has no
// mapping; no best-fit substitutes).
bool DecodeCp932Char(const char* cp932, size_t n, std::string& utf8);
bool EncodeCp932Char(const char* utf8, size_t n, std::string& cp932);

// ---- Time, the program, its command line
bool LocalTime(std::time_t t, std::tm& out);
// The running program's own file; empty when it cannot be told.
std::filesystem::path ExecutablePath();
// The command-line arguments after the program name, as UTF-8 (on Windows taken from the wide
// command line: the narrow one loses Japanese text).
std::vector<std::string> CommandLineArguments(int argc, char** argv);
// Standard input and output carry bytes unchanged (no CR LF translation on Windows).
void UseBinaryStandardStreams();
// An environment variable as UTF-8; nothing when unset.
std::optional<std::string> Environment(const std::string& name);
// Sets an environment variable for this process and the programs it starts (unset when value is nothing).
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);

}  // namespace harbrook::os
