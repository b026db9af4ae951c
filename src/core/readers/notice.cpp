/*
 * Getters for the race-day notice readers, which turn raw codes into display texts and build the
 * keys each notice is matched by. vTenko has two ways in. Jv_Open folds every weather record of a
 * file into one label through a local scan. Jv_Open_Loop, Jv_Read and Jv_Close instead walk the
 * records one at a time through scan_, and each read replaces rec_. vDmt keeps a rank table that
 * Time_Ninki fills from the loaded record and that Jv_Open resets, so ranks must be recomputed
 * after each open.
 */
#include "readers/notice.h"

#include "codes/code_tables.h"
#include "codes/keys.h"
#include "codes/number.h"

namespace harbrook {
namespace {

// Linear lookup of a code in a short table. A code not in the table gives an empty string.
std::string Pick(std::string_view code, std::initializer_list<std::pair<std::string_view, const char*>> table) {
  for (const auto& [c, text] : table)
    if (code == c) return text;
  return "";
}

// "MM/DD hh:mm" of a raw MMDDhhmm.
std::string SlashTime(std::string_view t) {
  // Example: raw "04151530" gives "04/15", a space, then the hour-minute text of "15" and "30".
  return Cut(t, 0, 2) + "/" + Cut(t, 2, 2) + " " + HourMinute(Cut(t, 4, 2), Cut(t, 6, 2));
}

// 1-based bounds check shared by the per-entry getters, so entry 0 or any entry past n reads
// nothing.
bool InEntries(int i, int n) { return i >= 1 && i <= n; }

}  // namespace

// ---- vTenko ----

void vTenko::Jv_Open(const std::filesystem::path& path) {
  // Reset first so that a missing or recordless file leaves the reader with no file and an empty
  // label.
  file_ = false;
  label_.clear();
  RecordFile scan(we::kLayout);
  if (!scan.Open(path)) return;
  std::string weather, turf, dirt;
  bool any = false;
  // Later notices override earlier ones field by field; a "0" keeps what an earlier one said.
  for (int i = 1; i <= scan.Count(); ++i) {
    auto rec = scan.Record(i);
    if (!rec) continue;
    // Raw reads rec_, so each record is copied in before its codes are inspected.
    rec_.assign(rec->data(), rec->size());
    any = true;
    if (Raw(we::kTenkoCD) != "0") weather = Tenko_Text(Raw(we::kTenkoCD));
    if (Raw(we::kSibaBabaCD) != "0") turf = Baba_Text(Raw(we::kSibaBabaCD));
    if (Raw(we::kDirtBabaCD) != "0") dirt = Baba_Text(Raw(we::kDirtBabaCD));
  }
  // Only records that came back count. If none did, file_ stays false and the label stays empty.
  if (!any) return;
  // A part no record ever set stays empty. For example, if the dirt going was never announced, the
  // label ends in "ダ：" with nothing after it.
  label_ = weather + " 芝：" + turf + " ダ：" + dirt;
  file_ = true;
}

void vTenko::Jv_Open_Loop(const std::filesystem::path& path) {
  // The loaded record is cleared so the getters read nothing until a Jv_Read succeeds. Count is 0
  // when the open fails.
  rec_.clear();
  file_ = scan_.Open(path);
  count_ = file_ ? scan_.Count() : 0;
}

// Indexes follow RecordFile::Record, which Jv_Open walks from 1 to Count. A missing record clears
// rec_ so the getters never show a previous notice.
bool vTenko::Jv_Read(int i) {
  if (!file_) return false;
  auto rec = scan_.Record(i);
  if (!rec) {
    rec_.clear();
    return false;
  }
  rec_.assign(rec->data(), rec->size());
  return true;
}

void vTenko::Jv_Close() {
  // Closes only after a successful Jv_Open_Loop. Jv_Open uses its own local scan, not scan_.
  if (file_) scan_.Close();
}

std::string vTenko::Tenko() const { return Tenko_Text(Raw(we::kTenkoCD)); }
std::string vTenko::Siba() const { return Baba_Text(Raw(we::kSibaBabaCD)); }
std::string vTenko::Dirt() const { return Baba_Text(Raw(we::kDirtBabaCD)); }
// The Before fields hold the state that was in force before this notice.
std::string vTenko::TenkoBefore() const { return Tenko_Text(Raw(we::kTenkoCDBefore)); }
std::string vTenko::SibaBefore() const { return Baba_Text(Raw(we::kSibaBabaCDBefore)); }
std::string vTenko::DirtBefore() const { return Baba_Text(Raw(we::kDirtBabaCDBefore)); }

std::string vTenko::Henko() const {
  // Only codes 1 to 3 have a text. Any other value gives an empty string.
  return Pick(Raw(we::kHenkoID), {{"1", "天候馬場変更"}, {"2", "天候状態変更"}, {"3", "馬場状態変更"}});
}

std::string vTenko::HappyoTime() const {
  // Only characters 4 to 7 of the stored MMDDhhmm are shown, as hour and minute.
  return HourMinute(Cut(Raw(we::kHappyoTime), 4, 2), Cut(Raw(we::kHappyoTime), 6, 2));
}
// The key is month, day, venue number and the stored announcement time, so notices of one venue
// and day differ only by time.
std::string vTenko::KEY() const { return Month() + Day() + BabaNo() + Text(we::kHappyoTime); }

// ---- race notices ----

std::string RaceNotice::AnnouncedAt() const { return SlashTime(Raw(notice::kHappyoTime)); }
std::string RaceNotice::Announced() const { return Text(notice::kHappyoTime); }

std::string vIjo::Bamei() const { return Trimmed(av::kBamei); }
std::string vIjo::UmaNo() const { return Text(av::kUmaban); }
// The horse number keeps apart two scratchings of one race announced at the same minute.
std::string vIjo::KEY() const { return Month() + Day() + BabaNo() + Race() + UmaNo() + Announced(); }
// Only data kubun 1 or 2 has a text. Any other value gives an empty string.
std::string vIjo::Ijyo() const { return Pick(DataKubun(), {{"1", "出走取消"}, {"2", "競走除外"}}); }
std::string vIjo::IjyoRyaku() const { return Pick(DataKubun(), {{"1", "取"}, {"2", "除"}}); }

std::string vJokey::Bamei() const { return Trimmed(jc::kBamei); }
std::string vJokey::KEY() const { return Month() + Day() + BabaNo() + Race() + Announced(); }
std::string vJokey::Kisi() const { return Trimmed(jc::kKisyuName); }
std::string vJokey::KisiBefore() const { return Trimmed(jc::kKisyuNameBefore); }
std::string vJokey::KisiCode() const { return Text(jc::kKisyuCode); }
std::string vJokey::Minarai() const { return Minarai_Text(Raw(jc::kMinaraiCD)); }
std::string vJokey::MinaraiBefore() const { return Minarai_Text(Raw(jc::kMinaraiCDBefore)); }
// A blank weight stays empty instead of being passed to Tenths.
std::string vJokey::Futan() const { return IsBlank(Raw(jc::kFutan)) ? "" : Tenths(Raw(jc::kFutan)); }
std::string vJokey::FutanBefore() const { return IsBlank(Raw(jc::kFutanBefore)) ? "" : Tenths(Raw(jc::kFutanBefore)); }

namespace {
// A four-character hhmm split into hour and minute.
std::string HhMm(std::string_view hhmm) { return HourMinute(Cut(hhmm, 0, 2), Cut(hhmm, 2, 2)); }
}  // namespace

std::string vHasso::HassoTime() const { return HhMm(Raw(tc::kHassoTime)); }
std::string vHasso::HassoTimeBefore() const { return HhMm(Raw(tc::kHassoTimeBefore)); }
std::string vHasso::KEY() const { return Month() + Day() + BabaNo() + Race() + Announced(); }

std::string vTrack::Kyori() const { return Text(cc::kKyori); }
std::string vTrack::KyoriBefore() const { return Text(cc::kKyoriBefore); }
std::string vTrack::Track() const { return Track_Text(Raw(cc::kTrackCD)); }
std::string vTrack::TrackRyaku() const { return Track_Short(Raw(cc::kTrackCD)); }
std::string vTrack::TrackRyakuBefore() const { return Track_Short(Raw(cc::kTrackCDBefore)); }
// Reason codes 1 to 4 have texts. Anything else gives an empty string.
std::string vTrack::Jiyu() const {
  return Pick(Raw(cc::kJiyuCD), {{"1", "強風"}, {"2", "台風"}, {"3", "雪"}, {"4", "その他"}});
}
std::string vTrack::KEY() const { return Month() + Day() + BabaNo() + Race() + Announced(); }

// ---- vTkg ----

std::string vTkg::Batai(int i) const { return InEntries(i, kEntries) ? BodyWeightText(Raw(wh::kBaTaijyu, i)) : ""; }

std::string vTkg::ZogenFugo(int i) const {
  return InEntries(i, kEntries) ? WeightSignText(Raw(wh::kZogenFugo, i)) : "";
}

std::string vTkg::ZogenSa(int i) const { return InEntries(i, kEntries) ? WeightChangeText(Raw(wh::kZogenSa, i)) : ""; }

// Sign followed by difference. Each part is empty out of range, so the whole is empty too.
std::string vTkg::Zogen(int i) const { return ZogenFugo(i) + ZogenSa(i); }

// ---- vDmt ----

namespace {
// A forecast time mssff worth showing: five digits, neither "00000" nor "99999".
bool ShownTime(std::string_view t) { return t.size() == 5 && IsDigits(t) && t != "00000" && t != "99999"; }
}  // namespace

void vDmt::Jv_Open(const std::filesystem::path& path) {
  // Ranks belong to the previous record, so they are cleared before the new one loads.
  rank_ = {};
  RaceNotice::Jv_Open(path);
}

std::string vDmt::DataKubunTEXT() const { return Pick(DataKubun(), {{"1", "前日"}, {"2", "当日"}, {"3", "直前"}}); }

std::string vDmt::DataMiningTime(int i) const {
  if (!InEntries(i, kEntries)) return "";
  std::string_view t = Raw(dm::kDMTime, i);
  if (!ShownTime(t)) return "";
  // The time mssff is split into m.ss:ff. Example: "13456" gives "1.34:56".
  return Cut(t, 0, 1) + "." + Cut(t, 1, 2) + ":" + Cut(t, 3, 2);
}

std::string vDmt::DataMiningValue(int i) const {
  if (!InEntries(i, kEntries)) return "";
  std::string_view t = Raw(dm::kDMTime, i);
  if (!ShownTime(t)) return "";
  // The same time in seconds. Example: "13456" gives 1*60+34 = 94, then "94.56".
  return std::to_string(ParseInt(t.substr(0, 1)) * 60 + ParseInt(t.substr(1, 2))) + "." + Cut(t, 3, 2);
}

namespace {
// An error margin ssff as seconds: the whole part right-aligned in two characters.
std::string Gosa(std::string_view g) {
  // Fields shorter than four characters, blank fields and marker fields give an empty string.
  // Otherwise "0123" gives the two whole seconds right-aligned, then ".23".
  if (g.size() < 4 || IsBlank(g) || IsMarker(g)) return "";
  return FixNumber(g.substr(0, 2), 2) + "." + Cut(g, 2, 2);
}
}  // namespace

std::string vDmt::DataMiningGosaP(int i) const { return InEntries(i, kEntries) ? Gosa(Raw(dm::kDMGosaP, i)) : ""; }

std::string vDmt::DataMiningGosaM(int i) const { return InEntries(i, kEntries) ? Gosa(Raw(dm::kDMGosaM, i)) : ""; }

void vDmt::Time_Ninki(int n) {
  rank_ = {};
  // n is clamped to kEntries. An n below 1 leaves every rank at 0, so DataMiningRank shows
  // nothing.
  if (n > kEntries) n = kEntries;
  if (n < 1) return;
  std::array<int, kEntries + 1> t{};
  for (int i = 1; i <= n; ++i) t[i] = ParseInt(Raw(dm::kDMTime, i));
  for (int i = 1; i <= n; ++i) {
    if (t[i] <= 0) {
      rank_[i] = n;
      continue;
    }
    int faster = 0;
    for (int j = 1; j <= n; ++j)
      if (j != i && t[j] > 0 && t[j] < t[i]) ++faster;
    // The rank is one plus the number of strictly faster timed entries, so ties skip the following
    // rank. Example: times 1200, 1200 and 1300 rank 1, 1 and 3.
    rank_[i] = 1 + faster;
  }
}

std::string vDmt::DataMiningRank(int i) const {
  // A rank of 0 means Time_Ninki has not run since the last open, and it is shown as empty.
  return InEntries(i, kEntries) && rank_[i] > 0 ? std::to_string(rank_[i]) : "";
}

}  // namespace harbrook
