#include "jvdata/record_file.h"

#include <system_error>

namespace harbrook::record_file {

int CountFor(std::uintmax_t size, int L) {
  if (L <= 0) return 0;
  std::uintmax_t n = (size + static_cast<std::uintmax_t>(L) / 2) / static_cast<std::uintmax_t>(L);
  return n > 1000000000 ? 1000000000 : static_cast<int>(n);
}

int Count(const std::filesystem::path& path, int L) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : CountFor(size, L);
}

std::optional<std::string> ReadFrom(std::istream& in, int L, int n, int count) {
  if (n < 1 || n > count || L <= 2) return std::nullopt;
  std::string buf(static_cast<size_t>(L), '\0');
  in.clear();
  in.seekg(static_cast<std::streamoff>(n - 1) * L);
  in.read(buf.data(), L);
  std::streamsize got = in.gcount();
  // The last record may lack its CR LF; any shorter read is a truncated record, and a record whose
  // CR LF is not where its length puts it belongs to a file of other lines.
  if (got < L - 2) return std::nullopt;
  if (got == L && (buf[static_cast<size_t>(L - 2)] != '\r' || buf[static_cast<size_t>(L - 1)] != '\n'))
    return std::nullopt;
  buf.resize(static_cast<size_t>(L - 2));
  return buf;
}

std::optional<std::string> Read(const std::filesystem::path& path, int L, int n) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return ReadFrom(in, L, n, Count(path, L));
}

std::optional<std::string> ReadLast(const std::filesystem::path& path, int L) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  int count = Count(path, L);
  // Rounding may count a final partial record; the last whole one is then the one before it.
  for (int n = count; n >= 1 && n >= count - 1; --n)
    if (auto r = ReadFrom(in, L, n, count)) return r;
  return std::nullopt;
}

std::optional<std::string> ReadFirst(const std::filesystem::path& path, int L) { return Read(path, L, 1); }

}  // namespace harbrook::record_file

namespace harbrook {

bool RecordScan::Open(const std::filesystem::path& path, int L) {
  Close();
  in_.open(path, std::ios::binary);
  if (!in_) return false;
  L_ = L;
  count_ = record_file::Count(path, L);
  return true;
}

std::optional<std::string> RecordScan::Read(int n) {
  if (!in_.is_open()) return std::nullopt;
  return record_file::ReadFrom(in_, L_, n, count_);
}

void RecordScan::Close() {
  if (in_.is_open()) in_.close();
  count_ = 0;
}

}  // namespace harbrook
