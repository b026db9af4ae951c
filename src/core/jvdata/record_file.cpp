#include "jvdata/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace harbrook {
namespace {

// Reads [offset, offset + n) of an open file into out; false on a read error.
bool ReadAt(int fd, size_t offset, size_t n, std::string& out) {
  out.resize(n);
  size_t got = 0;
  while (got < n) {
    ssize_t r = pread(fd, out.data() + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) break;  // the file shrank meanwhile
    got += static_cast<size_t>(r);
  }
  out.resize(got);
  return true;
}

// Opens a regular file for reading; -1 when it is missing, not a regular file or unreadable.
int OpenRegular(const std::filesystem::path& path, size_t& size) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  size = static_cast<size_t>(st.st_size);
  return fd;
}

}  // namespace

bool RecordFile::Open(const std::filesystem::path& path) {
  Close();
  size_t size = 0;
  int fd = OpenRegular(path, size);
  if (fd < 0) return false;
  bool ok = ReadAt(fd, 0, size, bytes_);
  ::close(fd);
  if (!ok) {
    bytes_.clear();
    return false;
  }
  Split(0);
  return true;
}

bool RecordFile::OpenTail(const std::filesystem::path& path) {
  Close();
  size_t size = 0;
  int fd = OpenRegular(path, size);
  if (fd < 0) return false;
  // Room for the last two records with their line ends, and a little for a line that is too long.
  const size_t want = 2 * (static_cast<size_t>(type_->length) + 4);
  const size_t start = size > want ? size - want : 0;
  bool ok = ReadAt(fd, start, size - start, bytes_);
  ::close(fd);
  if (!ok) {
    bytes_.clear();
    return false;
  }
  size_t from = 0;
  if (start > 0) {
    // The first line began before the tail: only what follows its end counts.
    const void* nl = std::memchr(bytes_.data(), '\n', bytes_.size());
    from = nl ? static_cast<size_t>(static_cast<const char*>(nl) - bytes_.data()) + 1 : bytes_.size();
  }
  Split(from);
  return true;
}

void RecordFile::Close() {
  bytes_.clear();
  lines_.clear();
}

void RecordFile::Split(size_t from) {
  lines_.clear();
  const char* base = bytes_.data();
  size_t at = from;
  while (at < bytes_.size()) {
    const void* nl = std::memchr(base + at, '\n', bytes_.size() - at);
    size_t end = nl ? static_cast<size_t>(static_cast<const char*>(nl) - base) : bytes_.size();
    size_t len = end - at;
    if (len > 0 && base[at + len - 1] == '\r') --len;
    lines_.emplace_back(at, len);
    at = end + 1;
  }
}

bool RecordFile::IsLine(std::string_view line) const {
  bool length = false;
  for (const Layout* l = type_; l; l = l->legacy)
    if (line.size() + 2 == static_cast<size_t>(l->length)) length = true;
  return length && line.substr(0, 2) == type_->id;
}

bool RecordFile::IsRecord(std::string_view bytes) const {
  // A carriage return inside a record is only a damaged byte; a line feed would make it two lines.
  return IsLine(bytes) && std::memchr(bytes.data(), '\n', bytes.size()) == nullptr;
}

std::optional<std::string_view> RecordFile::Record(int n) const {
  if (n < 1 || n > Count()) return std::nullopt;
  const auto& [offset, length] = lines_[static_cast<size_t>(n - 1)];
  std::string_view line(bytes_.data() + offset, length);
  if (!IsLine(line)) return std::nullopt;  // split at line feeds, so none inside
  return line;
}

std::optional<std::string_view> RecordFile::Latest() const {
  for (int n = Count(); n >= 1; --n)
    if (auto r = Record(n)) return r;
  return std::nullopt;
}

std::optional<std::string_view> RecordFile::LastNotAfter(
    std::string_view time, const std::function<std::string(std::string_view)>& timeOf) const {
  std::optional<std::string_view> chosen;
  for (int n = 1; n <= Count(); ++n) {
    auto r = Record(n);
    if (!r) continue;
    const bool later = timeOf(*r) > time;
    if (later && chosen) break;
    chosen = r;
    if (later) break;
  }
  return chosen;
}

std::optional<std::string> RecordFile::ReadNotAfter(const std::filesystem::path& path, std::string_view time,
                                                    const std::function<std::string(std::string_view)>& timeOf,
                                                    bool* opened) {
  Close();
  size_t size = 0;
  int fd = OpenRegular(path, size);
  if (opened) *opened = fd >= 0;
  if (fd < 0) return std::nullopt;
  // The longest line worth holding: a record of the longest layout with its line end.
  size_t longest = 0;
  for (const Layout* l = type_; l; l = l->legacy) longest = std::max(longest, static_cast<size_t>(l->length));
  // One buffer for every such read of this thread: no fresh memory to fill for each series.
  thread_local std::string buffer;
  const size_t block = std::min(std::max<size_t>(1 << 20, 2 * longest), size + 1);
  if (buffer.size() < block) buffer.resize(block);
  std::string& bytes = buffer;
  // Bytes held but not yet split into lines and their offset in the file; overlong: the current
  // line has outgrown every record and is skipped to its end.
  size_t held = 0;
  size_t heldFrom = 0;
  bool overlong = false;
  std::optional<std::pair<size_t, size_t>> chosen;  // file offset and length of the record taken
  bool done = false;
  while (!done) {
    ssize_t n = ::read(fd, bytes.data() + held, block - held);
    if (n < 0 && errno == EINTR) continue;
    const bool atEnd = n <= 0;
    held += n > 0 ? static_cast<size_t>(n) : 0;
    size_t at = 0;
    for (;;) {
      const void* lf = std::memchr(bytes.data() + at, '\n', held - at);
      if (!lf && !atEnd) break;
      size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - bytes.data()) : held;
      std::string_view line(bytes.data() + at, end - at);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!overlong && IsLine(line)) {
        const bool later = timeOf(line) > time;
        if (later && chosen) {
          done = true;
          break;
        }
        chosen.emplace(heldFrom + at, line.size());
        if (later) {
          done = true;
          break;
        }
      }
      overlong = false;
      if (!lf) {
        done = true;
        break;
      }
      at = end + 1;
    }
    if (done) break;
    // Keep the unfinished line; one that already exceeds every record is dropped as it grows.
    if (held - at > longest) {
      overlong = true;
      heldFrom += held;
      held = 0;
    } else {
      std::memmove(bytes.data(), bytes.data() + at, held - at);
      heldFrom += at;
      held -= at;
    }
  }
  std::string record;
  bool read = false;
  if (chosen && chosen->first >= heldFrom && chosen->first + chosen->second <= heldFrom + held) {
    record.assign(bytes, chosen->first - heldFrom, chosen->second);  // still in the buffer
    read = true;
  } else if (chosen) {
    record.resize(chosen->second);
    read = ::pread(fd, record.data(), chosen->second, static_cast<off_t>(chosen->first)) ==
               static_cast<ssize_t>(chosen->second) &&
           IsRecord(record);  // not so when the file changed meanwhile
  }
  ::close(fd);
  if (!read) return std::nullopt;
  return record;
}

const Layout& RecordFile::LayoutFor(std::string_view record) const {
  for (const Layout* l = type_; l; l = l->legacy)
    if (record.size() + 2 == static_cast<size_t>(l->length)) return *l;
  return *type_;
}

bool IsStoredFile(const std::filesystem::path& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace harbrook
