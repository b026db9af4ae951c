/*
 * Turns the RA race record into display texts for two readers. RaRecord maps raw fields through
 * the code tables and the shared cut and decode rules. vDen adds its opening patterns: open-latest
 * of one race file, a scan that keeps a file open from KS_Open to KS_Close, and a folder listing
 * that fills the race-selection list. vDen also keeps the runner count from load time. JvDen
 * recomputes that count on each call and adds newspaper texts such as the pace class from the
 * opening laps and a short race name.
 */
#include "readers/race.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "codes/bracket.h"
#include "codes/code_tables.h"
#include "codes/keys.h"
#include "codes/number.h"

namespace harbrook {
namespace {

// These bound Honsyokin and LapTime; an index outside 1..kPrizes or 1..kLaps gives "".
constexpr int kPrizes = 7, kLaps = 25;

// The class texts by condition code, one column per form (the grade comes first, see ClassText).
std::string ConditionText(std::string_view code, RaRecord::ClassForm form) {
  using F = RaRecord::ClassForm;
  int c = ParseInt(code);
  if (form == F::DenClass) return Joken_Text(code);
  // Codes 1 to 99 are amounts in hundreds: code 5 gives "500" for JvClass and "500万" for DenRyaku,
  // JvWide and JvRyaku.
  if (c >= 1 && c <= 99) return std::to_string(c * 100) + (form == F::JvClass ? "" : "万");
  // Only these codes have a text outside 1..99; 999 depends on the form, and any other code gives
  // "".
  switch (c) {
    case 100:
      return "１億";
    case 701:
      return "新馬";
    case 702:
      return "未出走";
    case 703:
      return "未勝利";
    case 999:
      switch (form) {
        case F::JvWide:
          return "オープン";
        case F::JvRyaku:
          return "ＯＰ";
        default:
          return "OP";
      }
    default:
      return "";
  }
}

enum class PaceTable { None, Firm, Soft };

// Classes the opening time t (tenths) of a race over d metres by one going table.
std::string PaceClass(PaceTable table, int d, int t) {
  struct Band {
    // Each distance band has its own bounds for the firm and the soft table.
    int from, to, firmH, firmS, softH, softS;  // H when t <= ..H, S when t >= ..S, M between
  };
  static constexpr Band kBands[] = {
      {400, 1200, 340, 360, 350, 366},
      {1201, 1600, 460, 481, 469, 491},
      {1601, 2200, 580, 601, 589, 611},
      {2201, 9999, 591, 611, 594, 616},
  };
  if (table == PaceTable::None) return " ";
  for (const Band& b : kBands) {
    if (d < b.from || d > b.to) continue;
    int h = table == PaceTable::Firm ? b.firmH : b.softH;
    int s = table == PaceTable::Firm ? b.firmS : b.softS;
    // For example, firm table, 1400 m, t 470: the band is 1201 to 1600 with h 460 and s 481, so
    // the result is "M"; t 455 would give "H".
    return t <= h ? "H" : t >= s ? "S" : "M";
  }
  // A distance in no band (below 400, above 9999, or 0 from an unreadable field) is left
  // unclassed.
  return " ";
}

}  // namespace

// ---- RaRecord ----

std::string RaRecord::Hondai() const { return Trimmed(ra::kHondai); }
std::string RaRecord::Fukudai() const { return Trimmed(ra::kFukudai); }
std::string RaRecord::Ryakusyo6() const { return Trimmed(ra::kRyakusyo6); }
std::string RaRecord::Ryakusyo3() const { return Trimmed(ra::kRyakusyo3); }

std::string RaRecord::Kai() const {
  // An edition of "000" (or none at all) is not shown.
  if (ParseInt(Raw(ra::kNkai)) == 0) return "";
  return "第" + FixNumber(Raw(ra::kNkai), 3) + "回";
}

std::string RaRecord::Grade() const { return Grade_Text(Raw(ra::kGradeCD)); }
std::string RaRecord::Sara() const { return Syubetu_Text(Raw(ra::kSyubetuCD)); }
std::string RaRecord::Kigo() const { return Kigo_Text(Raw(ra::kKigoCD)); }
std::string RaRecord::Juryo() const { return Juryo_Text(Raw(ra::kJyuryoCD)); }
std::string RaRecord::Kyori() const { return Text(ra::kKyori); }
std::string RaRecord::Track() const { return Track_Text(Raw(ra::kTrackCD)); }
std::string RaRecord::TrackRyaku() const { return Track_Short(Raw(ra::kTrackCD)); }
std::string RaRecord::TrackRL() const { return Track_RL(Raw(ra::kTrackCD)); }
std::string RaRecord::TrackUchiSoto() const { return Track_InOut(Raw(ra::kTrackCD)); }

std::string RaRecord::Honsyokin(int i) const {
  if (i < 1 || i > kPrizes) return "";
  // Only the first six bytes of each prize field are shown.
  return Cut(Raw(ra::kHonsyokin, i), 0, 6);
}

std::string RaRecord::HassoTime() const { return Text(ra::kHassoTime); }
std::string RaRecord::TorokuTosu() const { return Text(ra::kTorokuTosu); }
std::string RaRecord::SyussoTosu() const { return Text(ra::kSyussoTosu); }
std::string RaRecord::Tenki() const { return Tenko_Text(Raw(ra::kTenkoCD)); }
std::string RaRecord::JotaiSiba() const { return Baba_Text(Raw(ra::kSibaBabaCD)); }
std::string RaRecord::JotaiDirt() const { return Baba_Text(Raw(ra::kDirtBabaCD)); }

std::string RaRecord::LapTime(int i) const {
  if (i < 1 || i > kLaps) return "";
  return Text(ra::kLapTime, i);
}

std::string RaRecord::SyogaiMileTime() const { return Text(ra::kSyogaiMileTime); }

// A registered count of "00" falls back to the starters count.
std::string RaRecord::Tosu() const { return TorokuTosu() == "00" ? SyussoTosu() : TorokuTosu(); }

std::string RaRecord::StartTime() const {
  std::string_view hhmm = Raw(ra::kHassoTime);
  // The first two bytes are the hour and the next two the minute: "1540" gives "15:40".
  return HourMinute(Cut(hhmm, 0, 2), Cut(hhmm, 2, 2));
}

std::string RaRecord::ClassText(ClassForm form) const {
  std::string grade = Grade();
  // A grade other than 特別 is the class itself; JvWide always widens it, and JvRyaku widens it only
  // when it has at most three characters.
  if (!grade.empty() && grade != "特別") {
    if (form == ClassForm::JvWide) return WideText(grade);
    if (form == ClassForm::JvRyaku && CharCount(grade) <= 3) return WideText(grade);
    return grade;
  }
  // With no grade, or 特別, the class comes from the fifth condition code.
  return ConditionText(Raw(ra::kJyokenCD, 5), form);
}

// ---- vDen ----

void vDen::OpenLast(const std::filesystem::path& path) {
  scan_.Open(path);
  Accept(scan_.Latest());
  count_ = scan_.Count();
  scan_.Close();
  // tosu_ changes only when a record was accepted, so after a failed open both the old record and
  // its count remain.
  if (file_) tosu_ = ParseInt(Tosu());
}

void vDen::Open(const RaceKey& key) { OpenLast(paths_.RaceFile(StoreTree::Race, "RA", key).Path()); }

void vDen::Jv_Open(const std::string& yomi) { OpenLast(paths_.Below(StoreTree::Race, yomi + ".txt")); }

void vDen::Jv_Open_Loop(const std::filesystem::path& path) { OpenLast(path); }

int vDen::Jv_Open_ListView(const std::filesystem::path& folder, const std::string& prefix, ListModel& list) {
  list.Clear();
  std::vector<std::string> names;
  std::error_code ec;
  // The error_code form ends the walk on an unreadable folder instead of throwing; the list then
  // stays empty and 0 is returned.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // A name must be the prefix plus exactly eight more bytes, ending in ".txt".
    if (name.size() != prefix.size() + 8 || name.compare(0, prefix.size(), prefix) != 0) continue;
    if (name.compare(name.size() - 4, 4, ".txt") != 0 || name.size() < 12) continue;
    // Only JRA venues (01 to 10); local and foreign venues have races of their own.
    std::string venue = name.substr(10, 2);
    if (!IsDigits(venue) || ParseInt(venue) < 1 || ParseInt(venue) > 10) continue;
    names.push_back(name);
  }
  // Sorting fixes the order in which the files are opened; the rows are sorted again by column 8,
  // DateBabaRace, once all are added.
  std::sort(names.begin(), names.end());
  int counter = 0;
  for (const std::string& name : names) {
    Jv_Open_Loop(folder / name);
    if (!file_) continue;  // an unreadable file would otherwise repeat the previous race's row
    ++counter;
    list.AddRow(
        {Baba(), Race(), Class(), Ryakusyo6(), Tosu(), TrackRyaku() + Kyori(), StartTime(), xDate(), DateBabaRace()},
        true);
  }
  list.SortByColumn(8);
  // The count leaves out files that failed to load, so it can be lower than the number of names
  // matched.
  return counter;
}

bool vDen::KS_Open(const std::filesystem::path& path) {
  // Clearing before the open means a failed open leaves no earlier record or count to be read, and
  // Count is 0.
  rec_.clear();
  tosu_ = 0;
  file_ = scan_.Open(path);
  count_ = file_ ? scan_.Count() : 0;
  return file_;
}

bool vDen::KS_Read(int i) {
  if (!file_) return false;
  auto rec = scan_.Record(i);
  if (!rec) {
    // A missing record clears the loaded one, so properties read blank rather than the previous
    // record; file_ stays set for later reads.
    rec_.clear();
    tosu_ = 0;
    return false;
  }
  rec_.assign(rec->data(), rec->size());
  tosu_ = ParseInt(Tosu());
  return true;
}

void vDen::KS_Close() {
  if (file_) scan_.Close();
}

std::string vDen::Week() const { return WeekdayName(Date::Parse(xDate())); }

// The count stored at load keeps brackets fixed while the record is loaded; JvDen::Wakjun instead
// parses Tosu on every call.
int vDen::Wakjun(int u) const { return ::harbrook::Wakjun(tosu_, u); }

bool vDen::DataKubunSei() const {
  std::string k = DataKubun();
  // DataKubunSei holds for categories 5 to 7, while DataKubunFlag holds for any single character
  // from 2 to 7.
  return k == "5" || k == "6" || k == "7";
}

bool vDen::DataKubunFlag() const {
  std::string k = DataKubun();
  return k.size() == 1 && k[0] >= '2' && k[0] <= '7';
}

// ---- JvDen ----

void JvDen::Jv_Open(const std::filesystem::path& path) { OpenLatest(path); }

void JvDen::Jv_OLD(const std::filesystem::path& path) {
  if (!OpenLatest(path)) return;
  std::string k = DataKubun();
  // A record that loads but has another category stays in rec_ with File false.
  file_ = k == "7" || k == "8" || k == "9" || k == "A" || k == "B";
}

int JvDen::Wakjun(int u) const { return ::harbrook::Wakjun(ParseInt(Tosu()), u); }

bool JvDen::FilliesMark() const { return Raw(ra::kKigoFillies) == "2"; }

std::string JvDen::Kigo2() const { return FilliesMark() ? "牝" + Class() : "  "; }

std::string JvDen::JokenKigo() const {
  // Without the fillies mark this is the short condition text; with it, 牝 and the class, widened
  // when it has at most two characters.
  if (!FilliesMark()) return FixRight(JokenRyaku(), 6);
  std::string cls = Class();
  if (CharCount(cls) <= 2) cls = WideText(cls);
  return "牝" + FixLeft(cls, 4);
}

std::string JvDen::Juryo2() const {
  std::string_view c = Raw(ra::kJyuryoCD);
  // Weight condition codes 0 to 4 map to fixed texts, 0 to four spaces; any other code gives "".
  if (c == "0") return "    ";
  if (c == "1") return "Ｈ　";
  if (c == "2") return "別定";
  if (c == "3") return "馬齢";
  if (c == "4") return "定量";
  return "";
}

std::string JvDen::LuckeyNumber() const {
  int sum = 0;
  for (char c : xDate())
    if (c >= '0' && c <= '9') sum += c - '0';
  // The date's digits are summed down to one digit: digits summing to 17 give 1 + 7 = 8, and a
  // date with no digits gives "0".
  while (sum >= 10) {
    int next = 0;
    for (; sum > 0; sum /= 10) next += sum % 10;
    sum = next;
  }
  return std::to_string(sum);
}

int JvDen::OpeningTime() const {
  int d = ParseInt(Kyori());
  // The opening furlongs counted: three for 600 to 1200 m, four for 1201 to 1600 m, five from 1601
  // m; below 600 m none, so the time is 0. A 1400 m race sums laps 1 to 4.
  int k = d >= 600 && d <= 1200 ? 3 : d >= 1201 && d <= 1600 ? 4 : d >= 1601 && d <= 9999 ? 5 : 0;
  int t = 0;
  for (int i = 1; i <= k; ++i) t += ParseInt(LapTime(i));
  return t;
}

std::string JvDen::Pace() const {
  std::string surface = TrackRyaku();
  // Jump races are classed by the mile time, not by splits.
  bool jump = surface == "障";
  int t = 0;
  PaceTable table = PaceTable::None;
  if (!jump) {
    t = OpeningTime();
    bool turf = surface == "芝";
    std::string_view going = Raw(turf ? ra::kSibaBabaCD : ra::kDirtBabaCD);
    // Wet dirt runs fast, so heavy going on dirt is judged by the firm table and the reverse.
    if (going == "1")
      table = turf ? PaceTable::Firm : PaceTable::Soft;
    else if (going == "2")
      table = PaceTable::Firm;
    else if (going == "3")
      table = turf ? PaceTable::Soft : PaceTable::Firm;
    else if (going == "4")
      table = PaceTable::Soft;
  }
  int m = ParseInt(SyogaiMileTime());
  if (m == 0 && t == 0) return " ";
  if (jump) {
    // Jump classes: up to 1469 "H", 1470 to 1500 "M", 1501 to 1599 "S", 1600 to 1999 unclassed,
    // 2000 and above "S".
    if (m <= 1469) return "H";
    if (m <= 1500) return "M";
    if (m <= 1599) return "S";
    if (m >= 2000) return "S";
    return " ";
  }
  return PaceClass(table, ParseInt(Kyori()), t);
}

// Without splits there is nothing to class, so both tables stay undecided.
std::string JvDen::Pace_Ryo() const {
  int t = OpeningTime();
  return t == 0 ? " " : PaceClass(PaceTable::Firm, ParseInt(Kyori()), t);
}

std::string JvDen::Pace_Omo() const {
  int t = OpeningTime();
  return t == 0 ? " " : PaceClass(PaceTable::Soft, ParseInt(Kyori()), t);
}

std::string JvDen::Pace_LapTime() const {
  int t = OpeningTime();
  // The opening time in tenths as digits, or "" when the distance gives no furlongs or the splits
  // are zero.
  return t == 0 ? "" : std::to_string(t);
}

std::string JvDen::Ryakusyo4() const {
  std::string name = Text(ra::kRyakusyo6);  // untrimmed
  std::string r3 = Ryakusyo3();
  std::string baba = Baba();
  auto find = [](const std::string& s, const std::string& part) {
    return part.empty() ? std::string::npos : s.find(part);
  };
  // Turns a byte offset in name into a 1-based character position: in "ABカップ" the match at byte 2
  // is character 3, so the result is "AB" + "Ｃ".
  auto charPos = [&name](size_t bytePos) { return CharCount(std::string_view(name).substr(0, bytePos)) + 1; };

  std::string out;
  // Full-width parentheses (three UTF-8 bytes each) are dropped, and the rest is passed through
  // FixLeft with 12.
  if (name.find("（") != std::string::npos) {
    std::string kept;
    for (size_t i = 0; i < name.size();) {
      if (name.compare(i, 3, "（") == 0 || name.compare(i, 3, "）") == 0) {
        i += 3;
        continue;
      }
      kept += name[i++];
    }
    out = FixLeft(kept, 12);
  } else if (r3.find("金杯") != std::string::npos) {
    // A 金杯 race keeps the name's first two characters when the venue name appears in it, else it
    // uses the venue name through FixLeft with 4.
    out = find(name, baba) != std::string::npos ? FirstChars(name, 2) + "金杯" : FixLeft(baba, 4) + "金杯";
  } else if (size_t c = name.find("カップ"); c != std::string::npos && charPos(c) > 1) {
    out = FirstChars(name, charPos(c) - 1) + "Ｃ";
  } else if (size_t s = name.find("ステークス"); s != std::string::npos && charPos(s) >= 2) {
    out = FirstChars(name, charPos(s) - 1) + "Ｓ";
  } else if (size_t p = find(name, r3); p != std::string::npos && TrimBlanks(ByteMid(name, 1, 6)) != r3) {
    out = FixLeft(name.substr(p), 12);
  } else {
    out = name;
  }
  // Every branch ends in this one ByteMid cut from 1 for 8, so the branches set the text and this
  // line sets its length.
  return ByteMid(out, 1, 8);
}

}  // namespace harbrook
