#pragma once
// What the race, runner, master and notice readers share: the loaded record with its opening
// patterns, the race identification at bytes 1-27, and the small display rules several of them use.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "codes/bytefield.h"
#include "jvdata/record_file.h"

namespace harbrook {

// Entry i (1-based) of a repeated field whose first entry is f and whose entries are step bytes apart.
constexpr FieldDef Nth(const FieldDef& f, int i, int step) { return FieldDef{f.name, f.pos + step * (i - 1), f.width}; }

// One loaded fixed-length record. A record is accepted only when it starts with the reader's record
// ID and holds no line end, so a file of another type or of the wrong line length never passes for
// a record.
class RecordReader {
 public:
  bool File() const { return file_; }

 protected:
  RecordReader(const char* id, int length) : id_(id), length_(length) {}

  // Open-latest: File false, then the last whole record. A file without one leaves the previously
  // loaded record in place (callers test File first).
  bool OpenLatest(const std::filesystem::path& path);
  // As OpenLatest, but the first record.
  bool OpenFirst(const std::filesystem::path& path);
  // Takes rec as the loaded record when it is one of ours; File follows.
  bool Accept(std::optional<std::string> rec);
  bool IsOurs(std::string_view rec) const;

  std::string_view Raw(const FieldDef& f) const { return RawField(rec_, f.pos, f.width); }
  std::string Text(const FieldDef& f) const { return Field(rec_, f.pos, f.width); }
  std::string Trimmed(const FieldDef& f) const { return TrimmedField(rec_, f.pos, f.width); }
  // The data category (byte 3) as one character; empty when absent.
  std::string DataKubun() const { return Field(rec_, 3, 1); }
  int Length() const { return length_; }

  std::string rec_;  // raw CP932, without CR LF
  bool file_ = false;

 private:
  const char* id_;
  int length_;
};

// Readers of race-level records: the identification every such record carries at bytes 12-27.
// Each reader publishes the members its record has.
class RaceRecordReader : public RecordReader {
 protected:
  using RecordReader::RecordReader;

  std::string Year() const { return Field(rec_, 12, 4); }
  std::string Month() const { return Field(rec_, 16, 2); }
  std::string Day() const { return Field(rec_, 18, 2); }
  std::string BabaNo() const { return Field(rec_, 20, 2); }
  std::string Kaiji() const { return Field(rec_, 22, 2); }
  std::string Nichi() const { return Field(rec_, 24, 2); }
  std::string Race() const { return Field(rec_, 26, 2); }
  std::string Baba() const;
  std::string xDate() const { return Year() + Month() + Day(); }
  std::string DateBabaRace() const { return xDate() + BabaNo() + Race(); }
  std::string JvDate() const { return Year() + "/" + Month() + "/" + Day(); }
};

// A field made only of "-" or only of "*": the cancelled / not-applicable marker.
bool IsMarker(std::string_view raw);
// Empty or only ASCII spaces.
bool IsBlank(std::string_view raw);
// The field read as a number and written without leading zeros ("007" gives "7").
std::string PlainNumber(std::string_view raw);
// ASCII characters to their full-width forms ("G1" gives "Ｇ１"); other characters unchanged.
std::string WideText(std::string_view utf8);
// Number of characters of UTF-8 text.
int CharCount(std::string_view utf8);
// The first n characters of UTF-8 text.
std::string FirstChars(std::string_view utf8, int n);
// Bytes [from, from + n) of a raw CP932 field decoded to UTF-8: fewer at the end, a half double-byte
// character decodes to a space. Display texts are built from such pieces, never from raw bytes.
std::string Cut(std::string_view raw, size_t from, size_t n = std::string_view::npos);
std::string Decode(std::string_view raw);
// Tenths written with a point: all digits but the last, ".", the last ("575" gives "57.5").
std::string Tenths(std::string_view raw);
// Body weight as the race card shows it: "000" "ﾄﾘｹｼ", "999" "計量不能", blank "", else the digits.
std::string BodyWeightText(std::string_view raw);
// Weight change sign as stored, "" when blank; the change without leading zeros, "" when blank,
// "計量不能" when "999".
std::string WeightSignText(std::string_view raw);
std::string WeightChangeText(std::string_view raw);
// "hh:mm" from the two-digit hour and minute.
std::string HourMinute(std::string_view hh, std::string_view mm);

}  // namespace harbrook
