/*
 * Loads one stored record into a reader and holds the small display rules that the readers share.
 * Opening goes through a RecordFile of the reader's layout; Accept copies the chosen record's
 * bytes into rec_ and sets File. The field accessors then read their texts from rec_ on each call.
 */
#include "readers/race_common.h"

#include <algorithm>

#include "codes/code_tables.h"
#include "codes/number.h"
#include "platform/sjis.h"

namespace harbrook {

bool RecordReader::Accept(std::optional<std::string_view> rec) {
  file_ = false;
  if (!rec) return false;
  rec_.assign(rec->data(), rec->size());
  file_ = true;
  return true;
}

bool RecordReader::OpenLatest(const std::filesystem::path& path) {
  // The RecordFile is local, so nothing of the file outlives the call but the bytes copied into
  // rec_.
  RecordFile file(*type_);
  file.Open(path);
  return Accept(file.Latest());
}

bool RecordReader::OpenFirst(const std::filesystem::path& path) {
  RecordFile file(*type_);
  file.Open(path);
  return Accept(file.Record(1));
}

std::string DayRecordReader::Baba() const { return Venue_Name(Raw(head::kJyoCD)); }

bool IsMarker(std::string_view raw) {
  // An empty field is not a marker, and a mix such as "-*" is neither kind.
  if (raw.empty()) return false;
  return std::all_of(raw.begin(), raw.end(), [](char c) { return c == '-'; }) ||
         std::all_of(raw.begin(), raw.end(), [](char c) { return c == '*'; });
}

bool IsBlank(std::string_view raw) {
  // all_of over an empty range is true, so "" counts as blank.
  return std::all_of(raw.begin(), raw.end(), [](char c) { return c == ' '; });
}

std::string PlainNumber(std::string_view raw) { return std::to_string(ParseInt(raw)); }

std::string WideText(std::string_view s) {
  std::string out;
  for (unsigned char c : s) {
    if (c == ' ') {
      out += "\xE3\x80\x80";  // U+3000
    } else if (c >= 0x21 && c <= 0x7E) {
      // U+FF01..U+FF5E in UTF-8: EF BC 81..EF BC BF, EF BD 80..EF BD 9E.
      unsigned cp = 0xFF01 + (c - 0x21);
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      // For example, 'A' (0x41) gives cp 0xFF21, written as EF BC A1.
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      // Every other byte, including each byte of a multi-byte UTF-8 sequence, is copied unchanged.
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Cut(std::string_view raw, size_t from, size_t n) {
  // A start at or past the end gives "" instead of calling substr out of range.
  if (from >= raw.size()) return {};
  return SjisToUtf8(raw.substr(from, n));
}

std::string Decode(std::string_view raw) { return SjisToUtf8(raw); }

std::string Tenths(std::string_view raw) {
  if (raw.empty()) return {};
  // A single digit has an empty head: "5" gives ".5".
  return Cut(raw, 0, raw.size() - 1) + "." + Cut(raw, raw.size() - 1);
}

std::string BodyWeightText(std::string_view raw) {
  if (IsBlank(raw)) return "";
  if (raw == "000") return "ﾄﾘｹｼ";
  if (raw == "999") return "計量不能";
  return Decode(raw);
}

std::string WeightSignText(std::string_view raw) { return IsBlank(raw) ? "" : Decode(raw); }

std::string WeightChangeText(std::string_view raw) {
  if (IsBlank(raw)) return "";
  // Blank is tested first, so a blank field never reaches PlainNumber.
  return raw == "999" ? "計量不能" : PlainNumber(raw);
}

std::string HourMinute(std::string_view hh, std::string_view mm) { return std::string(hh) + ":" + std::string(mm); }

}  // namespace harbrook
