#pragma once
// The one way to open a stored record file. A stored file holds records of one type, one per line
// with CR LF, oldest first. The file is read with one read; a line is a record when it has a
// JV-Data length of its type (the layout is picked by that length), starts with the record ID and
// holds no line end. Any other line (a half-written last line, a line of another type or length)
// is never returned, so a reader never reads past the bytes it has.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "jvdata/layout.h"

namespace harbrook {

class RecordFile {
 public:
  // type: the current layout of the record type the file holds (its legacy layout follows it).
  explicit RecordFile(const Layout& type) : type_(&type) {}

  // Reads the whole file; false when it is missing or unreadable (no lines then).
  bool Open(const std::filesystem::path& path);
  // Reads only the end of the file, enough for its last two records: for the latest record of a
  // long series.
  bool OpenTail(const std::filesystem::path& path);
  void Close();

  // Number of lines (records or not); a line end at the very end starts no line.
  int Count() const { return static_cast<int>(lines_.size()); }
  // Line n (1-based) when it is a whole record of this type; nothing otherwise.
  std::optional<std::string_view> Record(int n) const;
  // Whether line n (1-based) is empty: a blank line is no damaged record.
  bool Blank(int n) const { return n >= 1 && n <= Count() && lines_[static_cast<size_t>(n - 1)].second == 0; }
  // The last record of the file.
  std::optional<std::string_view> Latest() const;
  // The last record whose time (timeOf) is not after time, in file order; the first record when
  // even that one is later. Times compare as text.
  std::optional<std::string_view> LastNotAfter(std::string_view time,
                                               const std::function<std::string(std::string_view)>& timeOf) const;
  // The same straight from a file, read in blocks only as far as the first record that is later:
  // for a long series of snapshots. Nothing when the file has no record; *opened tells whether the
  // file was there at all.
  std::optional<std::string> ReadNotAfter(const std::filesystem::path& path, std::string_view time,
                                          const std::function<std::string(std::string_view)>& timeOf,
                                          bool* opened = nullptr);
  // The layout of a record this file returned (current or legacy, by its length).
  const Layout& LayoutFor(std::string_view record) const;

  // Whether bytes (without CR LF) form one whole record of this type: a JV-Data length of it, its
  // record ID, no line feed.
  bool IsRecord(std::string_view bytes) const;

 private:
  void Split(size_t from);
  // Whether a line split from the file is a record: a JV-Data length of the type and its ID.
  bool IsLine(std::string_view line) const;

  const Layout* type_;
  std::string bytes_;
  std::vector<std::pair<size_t, size_t>> lines_;  // offset and length, without the line end
};

// True when path names an existing regular file.
bool IsStoredFile(const std::filesystem::path& path);

}  // namespace harbrook
