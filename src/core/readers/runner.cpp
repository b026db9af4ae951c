/*
 * Turns the fixed-width fields of one horse's SE runner record into display text for two page
 * layouts. SeRecord finds and loads the record, choosing between the race and realtime trees, and
 * holds the formatting both readers share. vSei and JvSei each format the remaining fields their
 * own way, and differ most in what an empty or absent value becomes: vSei mostly gives "", while
 * JvSei often gives a run of blanks that keeps a column's width. The getters read the record last
 * opened, so one of the open calls comes before them.
 */
#include "readers/runner.h"

#include "codes/bracket.h"
#include "codes/code_tables.h"
#include "codes/keys.h"
#include "codes/number.h"

namespace harbrook {
namespace {

bool OneOf(std::string_view c, std::initializer_list<std::string_view> set) {
  // Linear scan over the set: the first equal entry returns true, and no match gives false.
  for (std::string_view s : set)
    if (c == s) return true;
  return false;
}

// A text from a small code list; "" for anything else.
std::string Pick(std::string_view code, std::initializer_list<std::pair<std::string_view, const char*>> table,
                 const char* otherwise = "") {
  // The first entry whose code equals the input wins. With no match the caller's fallback is
  // returned; it defaults to "" and is two blanks in JvSei::Kyakusitu, so that column keeps its
  // width.
  for (const auto& [c, text] : table)
    if (code == c) return text;
  return otherwise;
}

// Nothing to show: blank, the cancelled marker, or the given "none" value.
bool Nothing(std::string_view raw, std::string_view none) { return IsBlank(raw) || IsMarker(raw) || raw == none; }

// A position or popularity: "" when blank, the number otherwise ("00" is decided by the caller).
std::string Place(std::string_view raw) { return IsBlank(raw) || IsMarker(raw) ? "" : PlainNumber(raw); }

// Win odds of four digits in tenths: the whole part right-aligned in three characters.
std::string OddsText(std::string_view raw) { return FixNumber(raw.substr(0, 3), 3) + "." + Cut(raw, 3, 1); }

// Data-mining forecast time mssff: nothing to show when blank, "00000" or "99999".
bool NoForecast(std::string_view raw) { return raw.size() < 5 || !IsDigits(raw) || raw == "00000" || raw == "99999"; }

}  // namespace

// ---- SeRecord ----

void SeRecord::OpenAuto(const std::filesystem::path& race, const std::filesystem::path& realtime) {
  // Only the record loaded by this call decides whether the realtime tree is looked at.
  bool fromRace = OpenLatest(race);
  // A race-tree record whose data category already means results is kept. Otherwise, when the race
  // tree had nothing or only a record without results, the realtime tree's copy is tried.
  if (fromRace && DataFile()) return;
  bool fromOdds = OpenLatest(realtime);
  // True when either tree gave a record, so a race record without results still counts as found
  // when the realtime tree has none.
  file_ = fromRace || fromOdds;
}

void SeRecord::OpenAuto(const std::string& below) {
  // Both trees are searched with the same relative path.
  OpenAuto(paths_.Below(StoreTree::Race, below), paths_.Below(StoreTree::Realtime, below));
}

// Builds the runner's SE file path in each tree and hands both paths to OpenAuto.
void SeRecord::Open(const RaceKey& key, int horse) {
  OpenAuto(paths_.RunnerFile(StoreTree::Race, "SE", key, horse).Path(),
           paths_.RunnerFile(StoreTree::Realtime, "SE", key, horse).Path());
}

// Categories 3 through 7, A and B mean results are present; any other value, blank included, gives
// false.
bool SeRecord::DataFile() const { return OneOf(DataKubun(), {"3", "4", "5", "6", "7", "A", "B"}); }
// Only 7, A and B mark final results, a subset of what DataFile accepts.
bool SeRecord::DataKubunKakutei() const { return OneOf(DataKubun(), {"7", "A", "B"}); }

std::string SeRecord::Wak() const { return Text(se::kWakuban); }
// Place gives "" for a blank or marked number; "00" goes on to PlainNumber here, unlike
// vSei::UmaNo.
std::string SeRecord::Uma() const { return Place(Raw(se::kUmaban)); }
std::string SeRecord::KettoNo() const { return Text(se::kKettoNum); }
std::string SeRecord::Bamei() const { return Trimmed(se::kBamei); }
std::string SeRecord::Sex() const { return Sex_Text(Raw(se::kSexCD)); }
std::string SeRecord::Keiro() const { return Keiro_Text(Raw(se::kKeiroCD)); }
std::string SeRecord::Tozai() const { return Tozai_Text(Raw(se::kTozaiCD)); }
std::string SeRecord::ChokCode() const { return Text(se::kChokyosiCode); }
std::string SeRecord::Chok() const { return Trimmed(se::kChokyosiRyakusyo); }
std::string SeRecord::BanusiCode() const { return Text(se::kBanusiCode); }
std::string SeRecord::KisiCode() const { return Text(se::kKisyuCode); }
// A blank field gives "" and never reaches Tenths.
std::string SeRecord::Futan() const { return IsBlank(Raw(se::kFutan)) ? "" : Tenths(Raw(se::kFutan)); }
std::string SeRecord::Ijo() const { return Ijo_Text2(Raw(se::kIJyoCD)); }
std::string SeRecord::Chakusa() const { return Chakusa_Text(Raw(se::kChakusaCD)); }

// Only indexes 1 to 3 are read; any other index gives "" without touching the field.
std::string SeRecord::ChakuWinName(int i) const { return i >= 1 && i <= 3 ? Text(se::kChakuBamei, i) : ""; }

// The :: qualification reaches the free function of the same name; an unqualified call would find
// this member and call itself again.
Rgb SeRecord::WakColor(int bracket) const { return ::harbrook::WakColor(bracket); }
Rgb SeRecord::Wkcfont(int bracket) const { return ::harbrook::Wkcfont(bracket); }

// ---- vSei ----

void vSei::Jv_Open_Loop(const std::filesystem::path& path) { OpenFirst(path); }

std::string vSei::UmaNo() const {
  std::string_view raw = Raw(se::kUmaban);
  if (IsBlank(raw)) return "";
  // "00" is shown as the cancellation text ﾄﾘｹｼ; any other number goes through PlainNumber.
  return raw == "00" ? "ﾄﾘｹｼ" : PlainNumber(raw);
}

std::string vSei::Syozoku() const { return Syozoku_Text(Raw(se::kTozaiCD)); }
// A blank age gives ""; any other value is fixed to two characters by FixNumber.
std::string vSei::Age() const { return IsBlank(Raw(se::kBarei)) ? "" : FixNumber(Raw(se::kBarei), 2); }
std::string vSei::Banusi() const { return Trimmed(se::kBanusiName); }
std::string vSei::Kisi() const { return Trimmed(se::kKisyuRyakusyo); }
std::string vSei::KisiBefore() const { return Trimmed(se::kKisyuRyakusyoBefore); }
// Only a value that parses to 1 shows "B"; 0, blank or anything else shows nothing.
std::string vSei::Blinker() const { return ParseInt(Raw(se::kBlinker)) == 1 ? "B" : ""; }
std::string vSei::Minarai() const { return Minarai_Text(Raw(se::kMinaraiCD)); }

std::string vSei::Batai() const { return BodyWeightText(Raw(se::kBaTaijyu)); }
std::string vSei::ZogenFugo() const { return WeightSignText(Raw(se::kZogenFugo)); }
std::string vSei::ZogenSa() const { return WeightChangeText(Raw(se::kZogenSa)); }
// Sign, then difference, each formatted by its own getter.
std::string vSei::Zogen() const { return ZogenFugo() + ZogenSa(); }
std::string vSei::Ijo4() const { return Ijo_Text4(Raw(se::kIJyoCD)); }
std::string vSei::IjoRyaku() const { return Ijo_Text1(Raw(se::kIJyoCD)); }

std::string vSei::ChakuNyusen() const {
  std::string_view raw = Raw(se::kNyusenJyuni);
  // Here an arrival place of "00" shows nothing, while ChakuKakutei shows a final place of "00" as
  // the cancellation text.
  return raw == "00" ? "" : Place(raw);
}

std::string vSei::ChakuKakutei() const {
  std::string_view raw = Raw(se::kKakuteiJyuni);
  return raw == "00" ? "ﾄﾘｹｼ" : Place(raw);
}

std::string vSei::ChakuKakuteiRyaku() const {
  std::string_view raw = Raw(se::kKakuteiJyuni);
  // Same rule as ChakuKakutei, except that "00" is replaced by the short form of the irregularity
  // code instead of a place.
  return raw == "00" ? IjoRyaku() : Place(raw);
}

std::string vSei::Time() const { return Nothing(Raw(se::kTime), "0000") ? "" : Text(se::kTime); }

std::string vSei::Odds() const {
  std::string_view raw = Raw(se::kOdds);
  if (IsBlank(raw)) return "";
  // A zero or marked odds field shows the cancellation text, while a blank one shows nothing.
  if (raw == "0000" || IsMarker(raw)) return "ﾄﾘｹｼ";
  // "0153" is split into "015" for FixNumber and "3" after the dot.
  return OddsText(raw);
}

// A popularity of "00" means none and shows "".
std::string vSei::Ninki() const { return Nothing(Raw(se::kNinki), "00") ? "" : PlainNumber(Raw(se::kNinki)); }

std::string vSei::TimeDiff() const {
  std::string_view raw = Raw(se::kTimeDiff);
  // The field must have at least four characters and an explicit sign; anything else, blank
  // included, shows nothing.
  if (raw.size() < 4 || (raw[0] != '-' && raw[0] != '+')) return "";
  // Sign, two seconds digits fixed to two characters, dot, tenths: "+015" is read as "+", "01",
  // "." and "5".
  return Cut(raw, 0, 1) + FixNumber(raw.substr(1, 2), 2) + "." + Cut(raw, 3, 1);
}

std::string vSei::DataMiningTime() const {
  std::string_view raw = Raw(se::kDMTime);
  // Short, non-digit, all-zero and all-nine values are turned away before any digit is read.
  if (NoForecast(raw)) return "";
  // Shown as m.ss.ff: "13456" becomes "1.34.56".
  return Cut(raw, 0, 1) + "." + Cut(raw, 1, 2) + "." + Cut(raw, 3, 2);
}

std::string vSei::DataMiningValue() const {
  std::string_view raw = Raw(se::kDMTime);
  if (NoForecast(raw)) return "";
  // Converts to seconds: for "13456", 1 minute × 60 + 34 gives "94", then "." and the hundredths
  // "56".
  return std::to_string(ParseInt(raw.substr(0, 1)) * 60 + ParseInt(raw.substr(1, 2))) + "." + Cut(raw, 3, 2);
}

namespace {
std::string Margin(std::string_view raw) {
  // Blank, marker, "0000" and "9999" all mean no margin, and the length check keeps both slices
  // inside the field.
  if (raw.size() < 4 || Nothing(raw, "0000") || raw == "9999") return "";
  // "0123" shows as "01.23", leading zero kept.
  return Cut(raw, 0, 2) + "." + Cut(raw, 2, 2);
}
}  // namespace

// The plus and minus error margins share one format.
std::string vSei::DataMiningGosaP() const { return Margin(Raw(se::kDMGosaP)); }
std::string vSei::DataMiningGosaM() const { return Margin(Raw(se::kDMGosaM)); }

std::string vSei::DataMiningRank() const {
  return Nothing(Raw(se::kDMJyuni), "00") ? "" : PlainNumber(Raw(se::kDMJyuni));
}

// Running-style codes 1 to 3; any other code gives "", where JvSei gives two blanks.
std::string vSei::Kyakusitu() const { return Pick(Raw(se::kKyakusituKubun), {{"1", "逃"}, {"2", "先"}, {"3", "差"}}); }

// ---- JvSei ----

void JvSei::Jv_OLD(const std::filesystem::path& path) { OpenLatest(path); }

// Unlike vSei::UmaNo, "00" gets no special text here.
std::string JvSei::UmaNo() const { return Text(se::kUmaban); }
std::string JvSei::UmaKigo() const { return UmaKigo_Text(Raw(se::kUmaKigoCD)); }

std::string JvSei::Syozoku() const {
  // Affiliation codes 1 to 4; other codes, blank included, give "".
  return Pick(Raw(se::kTozaiCD), {{"1", "美浦"}, {"2", "栗東"}, {"3", "地方"}, {"4", "外国"}});
}

std::string JvSei::Age() const { return Text(se::kBarei); }
std::string JvSei::Banusi() const { return Text(se::kBanusiName); }
std::string JvSei::Fukusyoku() const { return Text(se::kFukusyoku); }
std::string JvSei::Kisi() const { return Text(se::kKisyuRyakusyo); }
std::string JvSei::KisiBefore() const { return Text(se::kKisyuRyakusyoBefore); }

std::string JvSei::FutanW() const {
  std::string_view raw = Raw(se::kFutan);
  // A weight whose last digit is 0, such as "550", is shown as "55" through WideText. Any other
  // value, such as "545", falls back to SeRecord::Futan.
  if (raw.size() == 3 && raw[2] == '0') return WideText(Cut(raw, 0, 2));
  return Futan();
}

// Code "0" fills the column with one blank; codes other than 0 and 1 give "".
std::string JvSei::Blinker() const { return Pick(Raw(se::kBlinker), {{"0", " "}, {"1", "B"}}); }

std::string JvSei::Minarai() const {
  // Apprentice mark by code; code 0 gives two blanks so the column keeps its width.
  return Pick(Raw(se::kMinaraiCD), {{"0", "  "}, {"1", "☆"}, {"2", "△"}, {"3", "▲"}});
}

std::string JvSei::Batai() const {
  std::string_view raw = Raw(se::kBaTaijyu);
  if (IsBlank(raw)) return "";
  // A zero weight keeps a three-character blank column, and "999" shows the 不 mark padded to the
  // same width.
  if (raw == "000") return "   ";
  if (raw == "999") return "不 ";
  return Decode(raw);
}

std::string JvSei::BataiZogen() const {
  std::string_view raw = Raw(se::kBaTaijyu);
  if (IsBlank(raw) || raw == "000") return "";
  // Unlike Batai, a zero weight gives "" and "999" gives the full text 計量不能.
  if (raw == "999") return "計量不能";
  // Weight, the ㌔ unit sign, then the signed change from Zogen.
  return Decode(raw) + "㌔" + Zogen();
}

// Anything other than "-", blank included, is taken as a gain.
std::string JvSei::ZogenFugo() const { return Raw(se::kZogenFugo) == "-" ? "-" : "+"; }

std::string JvSei::Zogen() const {
  std::string_view raw = Raw(se::kZogenSa);
  if (IsBlank(raw) || raw == "999") return "";
  // A blank or "999" difference shows nothing. Otherwise the sign and number are right-aligned
  // together in three characters by FixRight.
  return FixRight(ZogenFugo() + PlainNumber(raw), 3);
}

std::string JvSei::Ijo4() const {
  return Pick(Raw(se::kIJyoCD), {{"1", "出走取消"},
                                 {"2", "発走除外"},
                                 {"3", "競走除外"},
                                 {"4", "競走中止"},
                                 {"5", "失格"},
                                 {"6", "落馬再騎乗"},
                                 {"7", "降着"}});
}

std::string JvSei::IjoRyaku() const {
  return Pick(
      Raw(se::kIJyoCD),
      {{"1", "取消"}, {"2", "発除"}, {"3", "競除"}, {"4", "中止"}, {"5", "失格"}, {"6", "再騎"}, {"7", "降着"}});
}

std::string JvSei::ChakuNyusen() const {
  std::string_view raw = Raw(se::kNyusenJyuni);
  // Unlike vSei, an arrival place of "00" shows the irregularity's abbreviation here too.
  return raw == "00" ? IjoRyaku() : Place(raw);
}

std::string JvSei::ChakuKakutei() const {
  std::string_view raw = Raw(se::kKakuteiJyuni);
  return raw == "00" ? IjoRyaku() : Place(raw);
}

// Same text as ChakuKakutei, which already uses the abbreviation.
std::string JvSei::ChakuKakuteiRyaku() const { return ChakuKakutei(); }

std::string JvSei::Time() const {
  std::string_view raw = Raw(se::kTime);
  // Six blanks keep the column's width when there is no time.
  if (raw.size() < 4 || Nothing(raw, "0000")) return "      ";
  // "1234" is shown as "1:23.4": minutes, seconds, tenths.
  return Cut(raw, 0, 1) + ":" + Cut(raw, 1, 2) + "." + Cut(raw, 3, 1);
}

std::string JvSei::Time4() const {
  std::string_view raw = Raw(se::kTime);
  // Eight blanks keep the width of this wider form.
  if (Nothing(raw, "0000")) return "        ";
  return WideText(Decode(raw));
}

std::string JvSei::Corner(int i) const {
  // Corners outside 1 to 4 give "" without reading the field, and a place of "00" shows nothing.
  if (i < 1 || i > 4) return "";
  std::string_view raw = Raw(se::kJyuni, i);
  return raw == "00" ? "" : Decode(raw);
}

std::string JvSei::Odds() const {
  std::string_view raw = Raw(se::kOdds);
  // Five blanks keep the column's width where vSei would show the cancellation text or "".
  if (Nothing(raw, "0000")) return "     ";
  return OddsText(raw);
}

std::string JvSei::Ninki() const { return Nothing(Raw(se::kNinki), "00") ? "" : PlainNumber(Raw(se::kNinki)); }

std::string JvSei::HaronTimeL3() const {
  std::string_view raw = Raw(se::kHaronTimeL3);
  // Short, blank, marked, "000" and "999" values all give four blanks; other values are read as
  // tenths.
  if (raw.size() < 3 || Nothing(raw, "000") || raw == "999") return "    ";
  return Tenths(raw);
}

std::string JvSei::TimeDiff() const {
  std::string_view raw = Raw(se::kTimeDiff);
  // Same sign check as vSei::TimeDiff, but a rejected value gives five blanks.
  if (raw.size() < 4 || (raw[0] != '-' && raw[0] != '+')) return "     ";
  // The sign and the PlainNumber of the two seconds digits are right-aligned together in three
  // characters, then a dot and the tenths follow, instead of FixNumber's two-character seconds.
  return FixRight(Cut(raw, 0, 1) + PlainNumber(raw.substr(1, 2)), 3) + "." + Cut(raw, 3, 1);
}

std::string JvSei::Kyakusitu() const {
  return Pick(Raw(se::kKyakusituKubun), {{"1", "逃"}, {"2", "先"}, {"3", "差"}}, "  ");
}

}  // namespace harbrook
