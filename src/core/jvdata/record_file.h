#pragma once
// The one way to open a stored record file. A stored file holds fixed-length records of one type
// (each L bytes including its CR LF), oldest first; the count is the file length divided by L,
// rounded to the nearest whole number. A record shorter than L (a truncated file) is never
// returned, so a reader never reads past the bytes it has.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace harbrook {

// A field of a record layout: 1-based byte position and width. Each reader keeps a table of them.
struct FieldDef {
  const char* name;
  int pos;
  int width;
};

namespace record_file {

// Number of L-byte records in a file of size bytes (nearest whole number).
int CountFor(std::uintmax_t size, int L);
// Number of records in the file; 0 when it is missing or unreadable.
int Count(const std::filesystem::path& path, int L);
// Record n (1-based) without its CR LF; nothing when the file is missing or record n is not wholly there.
std::optional<std::string> Read(const std::filesystem::path& path, int L, int n);
// The last whole record (the latest); nothing when there is none.
std::optional<std::string> ReadLast(const std::filesystem::path& path, int L);
// The first record.
std::optional<std::string> ReadFirst(const std::filesystem::path& path, int L);
// Record n of an open stream holding count records.
std::optional<std::string> ReadFrom(std::istream& in, int L, int n, int count);

}  // namespace record_file

// The scan pattern: the file stays open between reads until Close.
class RecordScan {
 public:
  bool Open(const std::filesystem::path& path, int L);  // false when the file is missing
  int Count() const { return count_; }
  std::optional<std::string> Read(int n);  // 1-based
  void Close();

 private:
  std::ifstream in_;
  int L_ = 0;
  int count_ = 0;
};

}  // namespace harbrook
