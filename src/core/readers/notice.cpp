#include "readers/notice.h"

#include "codes/code_tables.h"
#include "codes/keys.h"
#include "codes/number.h"

namespace harbrook {
namespace {

// WE layout: the day's identification without a race number, then the notice.
namespace we {
constexpr FieldDef Announced{"announcement time", 26, 8};  // MMDDhhmm
constexpr FieldDef Hour{"announcement hour", 30, 2};
constexpr FieldDef Minute{"announcement minute", 32, 2};
constexpr FieldDef Henko{"Henko", 34, 1};
constexpr FieldDef Tenko{"Tenko", 35, 1};
constexpr FieldDef Siba{"Siba", 36, 1};
constexpr FieldDef Dirt{"Dirt", 37, 1};
constexpr FieldDef TenkoBefore{"TenkoBefore", 38, 1};
constexpr FieldDef SibaBefore{"SibaBefore", 39, 1};
constexpr FieldDef DirtBefore{"DirtBefore", 40, 1};
}  // namespace we

// Race notices (AV, JC, TC, CC) carry the announcement time MMDDhhmm at 28.
namespace notice {
constexpr FieldDef Announced{"announcement time", 28, 8};
}  // namespace notice

namespace av {
constexpr FieldDef UmaNo{"UmaNo", 36, 2};
constexpr FieldDef Bamei{"Bamei", 38, 36};
}  // namespace av

namespace jc {
constexpr FieldDef Bamei{"Bamei", 38, 36};
constexpr FieldDef Futan{"Futan", 74, 3};
constexpr FieldDef KisiCode{"KisiCode", 77, 5};
constexpr FieldDef Kisi{"Kisi", 82, 34};
constexpr FieldDef Minarai{"Minarai", 116, 1};
constexpr FieldDef FutanBefore{"FutanBefore", 117, 3};
constexpr FieldDef KisiBefore{"KisiBefore", 125, 34};
constexpr FieldDef MinaraiBefore{"MinaraiBefore", 159, 1};
}  // namespace jc

namespace tc {
constexpr FieldDef HassoTime{"HassoTime", 36, 4};  // hhmm
constexpr FieldDef HassoTimeBefore{"HassoTimeBefore", 40, 4};
}  // namespace tc

namespace cc {
constexpr FieldDef Kyori{"Kyori", 36, 4};
constexpr FieldDef Track{"Track", 40, 2};
constexpr FieldDef KyoriBefore{"KyoriBefore", 42, 4};
constexpr FieldDef TrackBefore{"TrackBefore", 46, 2};
constexpr FieldDef Jiyu{"Jiyu", 48, 1};
}  // namespace cc

// WH: 18 entries of 45 bytes from 36; fields at offsets within an entry.
namespace wh {
constexpr FieldDef Batai{"Batai", 36 + 38, 3};
constexpr FieldDef ZogenFugo{"ZogenFugo", 36 + 41, 1};
constexpr FieldDef ZogenSa{"ZogenSa", 36 + 42, 3};
constexpr int kStep = 45;
}  // namespace wh

// DM: 18 entries of 15 bytes from 32.
namespace dm {
constexpr FieldDef Time{"DataMiningTime", 32 + 2, 5};    // mssff
constexpr FieldDef GosaP{"DataMiningGosaP", 32 + 7, 4};  // ssff
constexpr FieldDef GosaM{"DataMiningGosaM", 32 + 11, 4};
constexpr int kStep = 15;
}  // namespace dm

std::string Pick(std::string_view code, std::initializer_list<std::pair<std::string_view, const char*>> table) {
  for (const auto& [c, text] : table)
    if (code == c) return text;
  return "";
}

// "MM/DD hh:mm" of a raw MMDDhhmm.
std::string SlashTime(std::string_view t) {
  return Cut(t, 0, 2) + "/" + Cut(t, 2, 2) + " " + HourMinute(Cut(t, 4, 2), Cut(t, 6, 2));
}

bool InEntries(int i, int n) { return i >= 1 && i <= n; }

}  // namespace

// ---- vTenko ----

void vTenko::Jv_Open(const std::filesystem::path& path) {
  file_ = false;
  label_.clear();
  RecordScan scan;
  if (!scan.Open(path, kLength)) return;
  std::string weather, turf, dirt;
  bool any = false;
  // Later notices override earlier ones field by field; a "0" keeps what an earlier one said.
  for (int i = 1; i <= scan.Count(); ++i) {
    auto rec = scan.Read(i);
    if (!rec || !IsOurs(*rec)) continue;
    rec_ = std::move(*rec);
    any = true;
    if (Raw(we::Tenko) != "0") weather = Tenko_Text(Raw(we::Tenko));
    if (Raw(we::Siba) != "0") turf = Baba_Text(Raw(we::Siba));
    if (Raw(we::Dirt) != "0") dirt = Baba_Text(Raw(we::Dirt));
  }
  if (!any) return;
  label_ = weather + " 芝：" + turf + " ダ：" + dirt;
  file_ = true;
}

void vTenko::Jv_Open_Loop(const std::filesystem::path& path) {
  rec_.clear();
  file_ = scan_.Open(path, kLength);
  count_ = file_ ? scan_.Count() : 0;
}

bool vTenko::Jv_Read(int i) {
  if (!file_) return false;
  auto rec = scan_.Read(i);
  if (!rec || !IsOurs(*rec)) {
    rec_.clear();
    return false;
  }
  rec_ = std::move(*rec);
  return true;
}

void vTenko::Jv_Close() {
  if (file_) scan_.Close();
}

std::string vTenko::Tenko() const { return Tenko_Text(Raw(we::Tenko)); }
std::string vTenko::Siba() const { return Baba_Text(Raw(we::Siba)); }
std::string vTenko::Dirt() const { return Baba_Text(Raw(we::Dirt)); }
std::string vTenko::TenkoBefore() const { return Tenko_Text(Raw(we::TenkoBefore)); }
std::string vTenko::SibaBefore() const { return Baba_Text(Raw(we::SibaBefore)); }
std::string vTenko::DirtBefore() const { return Baba_Text(Raw(we::DirtBefore)); }

std::string vTenko::Henko() const {
  return Pick(Raw(we::Henko), {{"1", "天候馬場変更"}, {"2", "天候状態変更"}, {"3", "馬場状態変更"}});
}

std::string vTenko::HappyoTime() const { return HourMinute(Text(we::Hour), Text(we::Minute)); }
std::string vTenko::KEY() const { return Month() + Day() + BabaNo() + Text(we::Announced); }

// ---- race notices ----

std::string RaceNotice::AnnouncedAt() const { return SlashTime(Raw(notice::Announced)); }
std::string RaceNotice::Announced() const { return Text(notice::Announced); }

std::string vIjo::Bamei() const { return Trimmed(av::Bamei); }
std::string vIjo::UmaNo() const { return Text(av::UmaNo); }
std::string vIjo::KEY() const { return Month() + Day() + BabaNo() + Race() + UmaNo() + Announced(); }
std::string vIjo::Ijyo() const { return Pick(DataKubun(), {{"1", "出走取消"}, {"2", "競走除外"}}); }
std::string vIjo::IjyoRyaku() const { return Pick(DataKubun(), {{"1", "取"}, {"2", "除"}}); }

std::string vJokey::Bamei() const { return Trimmed(jc::Bamei); }
std::string vJokey::KEY() const { return Month() + Day() + BabaNo() + Race() + Announced(); }
std::string vJokey::Kisi() const { return Trimmed(jc::Kisi); }
std::string vJokey::KisiBefore() const { return Trimmed(jc::KisiBefore); }
std::string vJokey::KisiCode() const { return Text(jc::KisiCode); }
std::string vJokey::Minarai() const { return Minarai_Text(Raw(jc::Minarai)); }
std::string vJokey::MinaraiBefore() const { return Minarai_Text(Raw(jc::MinaraiBefore)); }
std::string vJokey::Futan() const { return IsBlank(Raw(jc::Futan)) ? "" : Tenths(Raw(jc::Futan)); }
std::string vJokey::FutanBefore() const { return IsBlank(Raw(jc::FutanBefore)) ? "" : Tenths(Raw(jc::FutanBefore)); }

namespace {
std::string HhMm(std::string_view hhmm) { return HourMinute(Cut(hhmm, 0, 2), Cut(hhmm, 2, 2)); }
}  // namespace

std::string vHasso::HassoTime() const { return HhMm(Raw(tc::HassoTime)); }
std::string vHasso::HassoTimeBefore() const { return HhMm(Raw(tc::HassoTimeBefore)); }
std::string vHasso::KEY() const { return Month() + Day() + BabaNo() + Race() + Announced(); }

std::string vTrack::Kyori() const { return Text(cc::Kyori); }
std::string vTrack::KyoriBefore() const { return Text(cc::KyoriBefore); }
std::string vTrack::Track() const { return Track_Text(Raw(cc::Track)); }
std::string vTrack::TrackRyaku() const { return Track_Short(Raw(cc::Track)); }
std::string vTrack::TrackRyakuBefore() const { return Track_Short(Raw(cc::TrackBefore)); }
std::string vTrack::Jiyu() const {
  return Pick(Raw(cc::Jiyu), {{"1", "強風"}, {"2", "台風"}, {"3", "雪"}, {"4", "その他"}});
}
std::string vTrack::KEY() const { return Month() + Day() + BabaNo() + Race() + Announced(); }

// ---- vTkg ----

std::string vTkg::Batai(int i) const {
  return InEntries(i, kEntries) ? BodyWeightText(Raw(Nth(wh::Batai, i, wh::kStep))) : "";
}

std::string vTkg::ZogenFugo(int i) const {
  return InEntries(i, kEntries) ? WeightSignText(Raw(Nth(wh::ZogenFugo, i, wh::kStep))) : "";
}

std::string vTkg::ZogenSa(int i) const {
  return InEntries(i, kEntries) ? WeightChangeText(Raw(Nth(wh::ZogenSa, i, wh::kStep))) : "";
}

std::string vTkg::Zogen(int i) const { return ZogenFugo(i) + ZogenSa(i); }

// ---- vDmt ----

namespace {
// A forecast time mssff worth showing: five digits, neither "00000" nor "99999".
bool ShownTime(std::string_view t) { return t.size() == 5 && IsDigits(t) && t != "00000" && t != "99999"; }
}  // namespace

void vDmt::Jv_Open(const std::filesystem::path& path) {
  rank_ = {};
  RaceNotice::Jv_Open(path);
}

std::string vDmt::DataKubunTEXT() const { return Pick(DataKubun(), {{"1", "前日"}, {"2", "当日"}, {"3", "直前"}}); }

std::string vDmt::DataMiningTime(int i) const {
  if (!InEntries(i, kEntries)) return "";
  std::string_view t = Raw(Nth(dm::Time, i, dm::kStep));
  if (!ShownTime(t)) return "";
  return Cut(t, 0, 1) + "." + Cut(t, 1, 2) + ":" + Cut(t, 3, 2);
}

std::string vDmt::DataMiningValue(int i) const {
  if (!InEntries(i, kEntries)) return "";
  std::string_view t = Raw(Nth(dm::Time, i, dm::kStep));
  if (!ShownTime(t)) return "";
  return std::to_string(ParseInt(t.substr(0, 1)) * 60 + ParseInt(t.substr(1, 2))) + "." + Cut(t, 3, 2);
}

namespace {
// An error margin ssff as seconds: the whole part right-aligned in two characters.
std::string Gosa(std::string_view g) {
  if (g.size() < 4 || IsBlank(g) || IsMarker(g)) return "";
  return FixNumber(g.substr(0, 2), 2) + "." + Cut(g, 2, 2);
}
}  // namespace

std::string vDmt::DataMiningGosaP(int i) const {
  return InEntries(i, kEntries) ? Gosa(Raw(Nth(dm::GosaP, i, dm::kStep))) : "";
}

std::string vDmt::DataMiningGosaM(int i) const {
  return InEntries(i, kEntries) ? Gosa(Raw(Nth(dm::GosaM, i, dm::kStep))) : "";
}

void vDmt::Time_Ninki(int n) {
  rank_ = {};
  if (n > kEntries) n = kEntries;
  if (n < 1) return;
  std::array<int, kEntries + 1> t{};
  for (int i = 1; i <= n; ++i) t[i] = ParseInt(Raw(Nth(dm::Time, i, dm::kStep)));
  for (int i = 1; i <= n; ++i) {
    if (t[i] <= 0) {
      rank_[i] = n;
      continue;
    }
    int faster = 0;
    for (int j = 1; j <= n; ++j)
      if (j != i && t[j] > 0 && t[j] < t[i]) ++faster;
    rank_[i] = 1 + faster;
  }
}

std::string vDmt::DataMiningRank(int i) const {
  return InEntries(i, kEntries) && rank_[i] > 0 ? std::to_string(rank_[i]) : "";
}

}  // namespace harbrook
