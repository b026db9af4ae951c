#include "readers/odds_source.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "readers/race_common.h"

namespace harbrook {

namespace {

// Header fields every odds record carries.
constexpr FieldDef kYear{"Year", 12, 4};
constexpr FieldDef kAnnounced{"HappyoTime", 28, 8};

// A line longer than this is not a record of any odds kind.
constexpr std::size_t kLineSlack = 4;

// Record n of count L-byte records, only when it is whole and ends where a record ends: with its
// CR LF, or at the end of the file. A line of another length never passes for a record.
std::optional<std::string> WholeRecord(std::istream& in, int L, int n, int count) {
  if (n < 1 || n > count || L <= 2) return std::nullopt;
  std::string buf(static_cast<std::size_t>(L), '\0');
  in.clear();
  in.seekg(static_cast<std::streamoff>(n - 1) * L);
  in.read(buf.data(), L);
  const std::streamsize got = in.gcount();
  if (got == L) {
    if (buf[L - 2] != '\r' || buf[L - 1] != '\n') return std::nullopt;
  } else if (got == L - 2) {
    in.clear();
    if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  buf.resize(static_cast<std::size_t>(L - 2));
  return buf;
}

// The same for a file already read into memory: record n of bytes, without its CR LF.
std::optional<std::string_view> WholeRecordIn(std::string_view bytes, int L, int n) {
  if (n < 1 || L <= 2) return std::nullopt;
  const std::size_t at = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(L);
  if (at >= bytes.size()) return std::nullopt;
  std::string_view rest = bytes.substr(at);
  const std::size_t body = static_cast<std::size_t>(L - 2);
  if (rest.size() >= static_cast<std::size_t>(L)) {
    if (rest[body] != '\r' || rest[body + 1] != '\n') return std::nullopt;
  } else if (rest.size() != body) {
    return std::nullopt;
  }
  return rest.substr(0, body);
}

}  // namespace

OddsSource::OddsSource(const Settings& settings, const OddsKind& kind)
    : den_(settings.DenDir()), odz_(settings.OdzDir()), kind_(kind) {}

std::filesystem::path BelowFolder(const std::string& folder, std::string_view relative) {
  if (folder.empty() || relative.empty() || relative.front() == '/' || relative.front() == '\\') return {};
  if (relative.find(':') != std::string_view::npos || relative.find('\0') != std::string_view::npos) return {};
  for (const auto& part : std::filesystem::path(std::string(relative)))
    if (part == "..") return {};
  return std::filesystem::path(folder + std::string(relative));
}

bool IsStoredFile(const std::filesystem::path& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::filesystem::path OddsSource::Below(const std::string& folder, std::string_view yomi, const char* ext) const {
  if (yomi.empty()) return {};
  return BelowFolder(folder, std::string(yomi) + ext);
}

std::filesystem::path OddsSource::RaceFile(std::string_view yomi) const { return Below(den_, yomi, ".txt"); }
std::filesystem::path OddsSource::OddsFile(std::string_view yomi) const { return Below(odz_, yomi, ".odz"); }

bool OddsSource::Readable(std::string_view record) const {
  if (record.size() != static_cast<std::size_t>(kind_.length - 2)) return false;
  if (record.substr(0, 2) != kind_.id) return false;
  // Two single-character searches (memchr) rather than find_first_of, which is slow on long lines.
  return record.find('\r') == std::string_view::npos && record.find('\n') == std::string_view::npos;
}

std::optional<std::string> OddsSource::Latest(std::string_view yomi) const {
  auto race = RaceFile(yomi);
  if (IsStoredFile(race)) return LatestIn(race);
  auto odds = OddsFile(yomi);
  if (IsStoredFile(odds)) return LatestIn(odds);
  return std::nullopt;
}

std::optional<std::string> OddsSource::AtTime(std::string_view yomi, std::string_view time) const {
  if (time.empty()) return Latest(yomi);
  auto odds = OddsFile(yomi);
  if (IsStoredFile(odds)) return AtTimeIn(odds, time);
  auto race = RaceFile(yomi);
  if (IsStoredFile(race)) return AtTimeIn(race, time);
  return std::nullopt;
}

std::optional<std::string> OddsSource::LatestIn(const std::filesystem::path& path) const {
  if (!kind_.lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    const int count = record_file::Count(path, kind_.length);
    // Rounding may count a final partial record; the last whole one is then the one before it.
    for (int n = count; n >= 1 && n >= count - 1; --n) {
      auto record = WholeRecord(in, kind_.length, n, count);
      if (record && Readable(*record)) return record;
    }
    return std::nullopt;
  }
  // Text lines: read only the tail that can hold the last two lines, and take the last whole,
  // well-formed one of them (a half-written last line falls back to the one before it).
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size == 0) return std::nullopt;
  const std::uintmax_t want = 2 * (static_cast<std::uintmax_t>(kind_.length) + kLineSlack);
  const std::uintmax_t start = size > want ? size - want : 0;
  std::string tail(static_cast<std::size_t>(size - start), '\0');
  in.seekg(static_cast<std::streamoff>(start));
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  tail.resize(static_cast<std::size_t>(in.gcount()));
  std::size_t end = tail.size();
  for (int tries = 0; tries < 2 && end > 0; ++tries) {
    std::size_t stop = end;
    if (stop > 0 && tail[stop - 1] == '\n') --stop;
    if (stop > 0 && tail[stop - 1] == '\r') --stop;
    const std::size_t nl = stop == 0 ? std::string::npos : tail.rfind('\n', stop - 1);
    if (nl == std::string::npos && start > 0) break;  // the line began before the tail: too long
    const std::size_t begin = nl == std::string::npos ? 0 : nl + 1;
    std::string_view line(tail.data() + begin, stop - begin);
    if (Readable(line)) return std::string(line);
    end = begin;
  }
  return std::nullopt;
}

std::optional<std::string> OddsSource::AtTimeIn(const std::filesystem::path& path, std::string_view time) const {
  if (kind_.lines) return AtTimeInLines(path, time);
  // The whole series in one read: a seek and a read for each snapshot cost far more than its bytes.
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!in || ec) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  const int count = record_file::CountFor(bytes.size(), kind_.length);
  std::optional<std::string_view> chosen;
  for (int n = 1; n <= count; ++n) {
    auto record = WholeRecordIn(bytes, kind_.length, n);
    if (!record || !Readable(*record)) continue;
    // Stop at the first snapshot announced after the requested time (taking it when it is the first).
    if (SnapshotTime(*record) > time) {
      if (!chosen) chosen = record;
      break;
    }
    chosen = record;
  }
  if (!chosen) return std::nullopt;
  return std::string(*chosen);
}

std::optional<std::string> OddsSource::AtTimeInLines(const std::filesystem::path& path, std::string_view time) const {
  // The series is scanned in large blocks without copying its lines; only the chosen line is read
  // again at the end. A line longer than a record is skipped without being collected.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::size_t longest = static_cast<std::size_t>(kind_.length) + kLineSlack;
  // Not zeroed: every byte used is read first.
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
  std::string pending;    // the part of the current line read in earlier blocks
  bool overlong = false;  // the current line is already too long to be a record
  std::uintmax_t lineStart = 0, blockStart = 0;
  std::optional<std::pair<std::uintmax_t, std::size_t>> chosen;  // offset and length
  // Takes one whole line; false once a snapshot later than the requested time ends the scan.
  auto take = [&](std::string_view line, std::uintmax_t start) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!Readable(line)) return true;
    const bool later = SnapshotTime(line) > time;
    if (later && chosen) return false;
    chosen.emplace(start, line.size());
    return !later;
  };
  bool stopped = false;
  while (!stopped) {
    in.read(block.get(), static_cast<std::streamsize>(kBlock));
    const std::size_t got = static_cast<std::size_t>(in.gcount());
    if (got == 0) break;
    const char* p = block.get();
    const char* end = p + got;
    while (p < end) {
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
      const char* stop = nl ? nl : end;
      if (!overlong) {
        if (pending.size() + static_cast<std::size_t>(stop - p) > longest) {
          overlong = true;
          pending.clear();
        } else if (!nl || !pending.empty()) {
          pending.append(p, stop);
        }
      }
      if (!nl) break;
      if (!overlong) {
        std::string_view line = pending.empty() ? std::string_view(p, static_cast<std::size_t>(nl - p)) : pending;
        if (!take(line, lineStart)) {
          stopped = true;
          break;
        }
      }
      pending.clear();
      overlong = false;
      lineStart = blockStart + static_cast<std::uintmax_t>(nl + 1 - block.get());
      p = nl + 1;
    }
    blockStart += got;
  }
  if (!stopped && !overlong && !pending.empty()) take(pending, lineStart);
  if (!chosen) return std::nullopt;
  std::string line(chosen->second, '\0');
  in.clear();
  in.seekg(static_cast<std::streamoff>(chosen->first));
  in.read(line.data(), static_cast<std::streamsize>(line.size()));
  if (static_cast<std::size_t>(in.gcount()) != line.size() || !Readable(line)) return std::nullopt;
  return line;
}

std::string SnapshotTime(std::string_view record) {
  return std::string(RawField(record, kYear.pos, kYear.width)) +
         std::string(RawField(record, kAnnounced.pos, kAnnounced.width));
}

std::string OddsText(std::string_view raw, const OddsStyle& style) {
  if (IsMarker(raw)) return style.cancelled;
  // Anything but printable ASCII is not an odds value (a damaged record): shown as blank.
  if (TrimBlanks(raw).empty() || !std::all_of(raw.begin(), raw.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
    return style.blank;
  if (style.zeroIsBlank && std::all_of(raw.begin(), raw.end(), [](char c) { return c == '0'; })) return style.blank;
  const int width = static_cast<int>(raw.size()) - 1;
  std::string text = FixNumber(raw.substr(0, raw.size() - 1), width) + "." + std::string(raw.substr(raw.size() - 1));
  if (style.formatsToZeroBlank && ParseNumber(text) == 0) return style.blank;
  return text;
}

int BracketComboNumber(int a, int b) {
  if (a > b) std::swap(a, b);
  if (a < 1 || b > 8) return 0;
  return a * 8 - a * (a - 1) / 2 - (8 - a) + (b - a);
}

int PairNumber(int a, int b) {
  if (a > b) std::swap(a, b);
  if (a < 1 || b > 18 || a == b) return 0;
  return a * 17 - a * (a - 1) / 2 - (18 - a) + (b - a);
}

int OrderedPairNumber(int a, int b) {
  if (a < 1 || b < 1 || a > 18 || b > 18 || a == b) return 0;
  return b > a ? 17 * a + b - 18 : 17 * a + b - 17;
}

int TrioNumber(int a, int b, int c) {
  if (a > b) std::swap(a, b);
  if (b > c) std::swap(b, c);
  if (a > b) std::swap(a, b);
  if (a < 1 || c > 18 || a == b || b == c) return 0;
  // Triples whose smallest number is below a: the sum over c' < a of (18 - c')(17 - c') / 2.
  static const std::array<int, 17> below = [] {
    std::array<int, 17> t{};
    for (int s = 2; s <= 16; ++s) t[s] = t[s - 1] + (18 - (s - 1)) * (17 - (s - 1)) / 2;
    return t;
  }();
  // Position of (b, c) among the pairs of numbers above a, in lexicographic order.
  const int m = 18 - a, bb = b - a, cc = c - a;
  return below[a] + (bb - 1) * m - (bb - 1) * bb / 2 + (cc - bb);
}

int OrderedTrioNumber(int a, int b, int c) {
  if (a < 1 || b < 1 || c < 1 || a > 18 || b > 18 || c > 18 || a == b || b == c || a == c) return 0;
  const int b2 = b > a ? b - 1 : b;
  const int c2 = c > a ? c - 1 : c;
  return (a - 1) * 272 + 16 * b2 + c2 - (c2 < b2 ? 16 : 17);
}

}  // namespace harbrook
