#pragma once
// What the readers share: the loaded record with its opening patterns, the race identification
// every race-level record starts with, and the small display rules several of them use.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "codes/bytefield.h"
#include "jvdata/layouts.h"
#include "jvdata/record_file.h"
#include "platform/utf8.h"

namespace harbrook {

// One loaded record of a stored file. A record is accepted only when it has a JV-Data length of the
// reader's record type, starts with its record ID and holds no line end, so a file of another type
// or of the wrong line length never passes for a record.
class RecordReader {
 public:
  bool File() const { return file_; }
  // The data category (byte 3) as one character; empty when absent.
  std::string DataKubun() const { return Text(head::kDataKubun); }

 protected:
  explicit RecordReader(const Layout& type) : type_(&type) {}

  // Open-latest: File false, then the last whole record. A file without one leaves the previously
  // loaded record in place (callers test File first).
  bool OpenLatest(const std::filesystem::path& path);
  // As OpenLatest, but the first record.
  bool OpenFirst(const std::filesystem::path& path);
  // Takes rec as the loaded record when it is one of ours; File follows.
  bool Accept(std::optional<std::string_view> rec);
  const Layout& Type() const { return *type_; }

  std::string_view Raw(const FieldDef& f, int n = 1) const { return RawOf(rec_, f, n); }
  std::string Text(const FieldDef& f, int n = 1) const { return TextOf(rec_, f, n); }
  std::string Trimmed(const FieldDef& f, int n = 1) const { return TrimmedOf(rec_, f, n); }

  std::string rec_;  // raw CP932, without CR LF
  bool file_ = false;

 private:
  const Layout* type_;
};

// Readers of records about one meeting day (WE and every race-level record): the day and venue
// every such record starts with.
class DayRecordReader : public RecordReader {
 public:
  std::string Year() const { return Text(head::kYear); }
  std::string Month() const { return Text(head::kMonth); }
  std::string Day() const { return Text(head::kDay); }
  std::string BabaNo() const { return Text(head::kJyoCD); }
  std::string Kaiji() const { return Text(head::kKaiji); }
  std::string Nichi() const { return Text(head::kNichiji); }
  std::string Baba() const;
  std::string xDate() const { return Year() + Month() + Day(); }
  std::string JvDate() const { return Year() + "/" + Month() + "/" + Day(); }

 protected:
  using RecordReader::RecordReader;
};

// Readers of race-level records: the day, then the race number.
class RaceRecordReader : public DayRecordReader {
 public:
  std::string Race() const { return Text(head::kRaceNum); }
  std::string DateBabaRace() const { return xDate() + BabaNo() + Race(); }

 protected:
  explicit RaceRecordReader(const Layout& type) : DayRecordReader(type) {}
};

// A field made only of "-" or only of "*": the cancelled / not-applicable marker.
bool IsMarker(std::string_view raw);
// Empty or only ASCII spaces.
bool IsBlank(std::string_view raw);
// The field read as a number and written without leading zeros ("007" gives "7").
std::string PlainNumber(std::string_view raw);
// ASCII characters to their full-width forms ("G1" gives "Ｇ１"); other characters unchanged.
std::string WideText(std::string_view utf8);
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
