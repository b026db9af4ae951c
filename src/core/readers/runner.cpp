#include "readers/runner.h"

#include "codes/code_tables.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "codes/bracket.h"

namespace harbrook {
namespace {

// SE layout (1-based byte position, width).
namespace se {
constexpr FieldDef Wak{"Wak", 28, 1};
constexpr FieldDef Uma{"Uma", 29, 2};
constexpr FieldDef KettoNo{"KettoNo", 31, 10};
constexpr FieldDef Bamei{"Bamei", 41, 36};
constexpr FieldDef UmaKigo{"UmaKigo", 77, 2};
constexpr FieldDef Sex{"Sex", 79, 1};
constexpr FieldDef Keiro{"Keiro", 81, 2};
constexpr FieldDef Age{"Age", 83, 2};
constexpr FieldDef Tozai{"Tozai", 85, 1};
constexpr FieldDef ChokCode{"ChokCode", 86, 5};
constexpr FieldDef Chok{"Chok", 91, 8};
constexpr FieldDef BanusiCode{"BanusiCode", 99, 6};
constexpr FieldDef Banusi{"Banusi", 105, 64};
constexpr FieldDef Fukusyoku{"Fukusyoku", 169, 60};
constexpr FieldDef Futan{"Futan", 289, 3};
constexpr FieldDef Blinker{"Blinker", 295, 1};
constexpr FieldDef KisiCode{"KisiCode", 297, 5};
constexpr FieldDef Kisi{"Kisi", 307, 8};
constexpr FieldDef KisiBefore{"KisiBefore", 315, 8};
constexpr FieldDef Minarai{"Minarai", 323, 1};
constexpr FieldDef Batai{"Batai", 325, 3};
constexpr FieldDef ZogenFugo{"ZogenFugo", 328, 1};
constexpr FieldDef ZogenSa{"ZogenSa", 329, 3};
constexpr FieldDef Ijo{"Ijo", 332, 1};
constexpr FieldDef ChakuNyusen{"ChakuNyusen", 333, 2};
constexpr FieldDef ChakuKakutei{"ChakuKakutei", 335, 2};
constexpr FieldDef Time{"Time", 339, 4};
constexpr FieldDef Chakusa{"Chakusa", 343, 3};
constexpr FieldDef Corner{"Corner", 352, 2};  // corners 1-4, 2 bytes apart
constexpr FieldDef Odds{"Odds", 360, 4};
constexpr FieldDef Ninki{"Ninki", 364, 2};
constexpr FieldDef HaronTimeL3{"HaronTimeL3", 391, 3};
constexpr FieldDef ChakuWinName{"ChakuWinName", 404, 36};  // 3 horses, 46 bytes apart
constexpr FieldDef TimeDiff{"TimeDiff", 532, 4};
constexpr FieldDef DataMiningTime{"DataMiningTime", 538, 5};
constexpr FieldDef DataMiningGosaP{"DataMiningGosaP", 543, 4};
constexpr FieldDef DataMiningGosaM{"DataMiningGosaM", 547, 4};
constexpr FieldDef DataMiningRank{"DataMiningRank", 551, 2};
constexpr FieldDef Kyakusitu{"Kyakusitu", 553, 1};
}  // namespace se

bool OneOf(std::string_view c, std::initializer_list<std::string_view> set) {
  for (std::string_view s : set)
    if (c == s) return true;
  return false;
}

// A text from a small code list; "" for anything else.
std::string Pick(std::string_view code, std::initializer_list<std::pair<std::string_view, const char*>> table,
                 const char* otherwise = "") {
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

void SeRecord::OpenAuto(const std::string& below) {
  // Only the record loaded by this call decides whether the odds folder is looked at.
  bool fromRace = OpenLatest(denDir_ + below);
  if (fromRace && DataFile()) return;
  bool fromOdds = OpenLatest(odzDir_ + below);
  file_ = fromRace || fromOdds;
}

bool SeRecord::DataFile() const { return OneOf(DataKubun(), {"3", "4", "5", "6", "7", "A", "B"}); }
bool SeRecord::DataKubunKakutei() const { return OneOf(DataKubun(), {"7", "A", "B"}); }

std::string SeRecord::Wak() const { return Text(se::Wak); }
std::string SeRecord::Uma() const { return Place(Raw(se::Uma)); }
std::string SeRecord::KettoNo() const { return Text(se::KettoNo); }
std::string SeRecord::Bamei() const { return Trimmed(se::Bamei); }
std::string SeRecord::Sex() const { return Sex_Text(Raw(se::Sex)); }
std::string SeRecord::Keiro() const { return Keiro_Text(Raw(se::Keiro)); }
std::string SeRecord::Tozai() const { return Tozai_Text(Raw(se::Tozai)); }
std::string SeRecord::ChokCode() const { return Text(se::ChokCode); }
std::string SeRecord::Chok() const { return Trimmed(se::Chok); }
std::string SeRecord::BanusiCode() const { return Text(se::BanusiCode); }
std::string SeRecord::KisiCode() const { return Text(se::KisiCode); }
std::string SeRecord::Futan() const { return IsBlank(Raw(se::Futan)) ? "" : Tenths(Raw(se::Futan)); }
std::string SeRecord::Ijo() const { return Ijo_Text2(Raw(se::Ijo)); }
std::string SeRecord::Chakusa() const { return Chakusa_Text(Raw(se::Chakusa)); }

std::string SeRecord::ChakuWinName(int i) const { return i >= 1 && i <= 3 ? Text(Nth(se::ChakuWinName, i, 46)) : ""; }

Rgb SeRecord::WakColor(int bracket) const { return ::harbrook::WakColor(bracket); }
Rgb SeRecord::Wkcfont(int bracket) const { return ::harbrook::Wkcfont(bracket); }

// ---- vSei ----

void vSei::Jv_Open_Loop(const std::filesystem::path& path) { OpenFirst(path); }

std::string vSei::UmaNo() const {
  std::string_view raw = Raw(se::Uma);
  if (IsBlank(raw)) return "";
  return raw == "00" ? "ﾄﾘｹｼ" : PlainNumber(raw);
}

std::string vSei::Syozoku() const { return Syozoku_Text(Raw(se::Tozai)); }
std::string vSei::Age() const { return IsBlank(Raw(se::Age)) ? "" : FixNumber(Raw(se::Age), 2); }
std::string vSei::Banusi() const { return Trimmed(se::Banusi); }
std::string vSei::Kisi() const { return Trimmed(se::Kisi); }
std::string vSei::KisiBefore() const { return Trimmed(se::KisiBefore); }
std::string vSei::Blinker() const { return ParseInt(Raw(se::Blinker)) == 1 ? "B" : ""; }
std::string vSei::Minarai() const { return Minarai_Text(Raw(se::Minarai)); }

std::string vSei::Batai() const { return BodyWeightText(Raw(se::Batai)); }
std::string vSei::ZogenFugo() const { return WeightSignText(Raw(se::ZogenFugo)); }
std::string vSei::ZogenSa() const { return WeightChangeText(Raw(se::ZogenSa)); }
std::string vSei::Zogen() const { return ZogenFugo() + ZogenSa(); }
std::string vSei::Ijo4() const { return Ijo_Text4(Raw(se::Ijo)); }
std::string vSei::IjoRyaku() const { return Ijo_Text1(Raw(se::Ijo)); }

std::string vSei::ChakuNyusen() const {
  std::string_view raw = Raw(se::ChakuNyusen);
  return raw == "00" ? "" : Place(raw);
}

std::string vSei::ChakuKakutei() const {
  std::string_view raw = Raw(se::ChakuKakutei);
  return raw == "00" ? "ﾄﾘｹｼ" : Place(raw);
}

std::string vSei::ChakuKakuteiRyaku() const {
  std::string_view raw = Raw(se::ChakuKakutei);
  return raw == "00" ? IjoRyaku() : Place(raw);
}

std::string vSei::Time() const { return Nothing(Raw(se::Time), "0000") ? "" : Text(se::Time); }

std::string vSei::Odds() const {
  std::string_view raw = Raw(se::Odds);
  if (IsBlank(raw)) return "";
  if (raw == "0000" || IsMarker(raw)) return "ﾄﾘｹｼ";
  return OddsText(raw);
}

std::string vSei::Ninki() const { return Nothing(Raw(se::Ninki), "00") ? "" : PlainNumber(Raw(se::Ninki)); }

std::string vSei::TimeDiff() const {
  std::string_view raw = Raw(se::TimeDiff);
  if (raw.size() < 4 || (raw[0] != '-' && raw[0] != '+')) return "";
  return Cut(raw, 0, 1) + FixNumber(raw.substr(1, 2), 2) + "." + Cut(raw, 3, 1);
}

std::string vSei::DataMiningTime() const {
  std::string_view raw = Raw(se::DataMiningTime);
  if (NoForecast(raw)) return "";
  return Cut(raw, 0, 1) + "." + Cut(raw, 1, 2) + "." + Cut(raw, 3, 2);
}

std::string vSei::DataMiningValue() const {
  std::string_view raw = Raw(se::DataMiningTime);
  if (NoForecast(raw)) return "";
  return std::to_string(ParseInt(raw.substr(0, 1)) * 60 + ParseInt(raw.substr(1, 2))) + "." + Cut(raw, 3, 2);
}

namespace {
std::string Margin(std::string_view raw) {
  if (raw.size() < 4 || Nothing(raw, "0000") || raw == "9999") return "";
  return Cut(raw, 0, 2) + "." + Cut(raw, 2, 2);
}
}  // namespace

std::string vSei::DataMiningGosaP() const { return Margin(Raw(se::DataMiningGosaP)); }
std::string vSei::DataMiningGosaM() const { return Margin(Raw(se::DataMiningGosaM)); }

std::string vSei::DataMiningRank() const {
  return Nothing(Raw(se::DataMiningRank), "00") ? "" : PlainNumber(Raw(se::DataMiningRank));
}

std::string vSei::Kyakusitu() const { return Pick(Raw(se::Kyakusitu), {{"1", "逃"}, {"2", "先"}, {"3", "差"}}); }

// ---- JvSei ----

void JvSei::Jv_OLD(const std::filesystem::path& path) { OpenLatest(path); }

std::string JvSei::UmaNo() const { return Text(se::Uma); }
std::string JvSei::UmaKigo() const { return UmaKigo_Text(Raw(se::UmaKigo)); }

std::string JvSei::Syozoku() const {
  return Pick(Raw(se::Tozai), {{"1", "美浦"}, {"2", "栗東"}, {"3", "地方"}, {"4", "外国"}});
}

std::string JvSei::Age() const { return Text(se::Age); }
std::string JvSei::Banusi() const { return Text(se::Banusi); }
std::string JvSei::Fukusyoku() const { return Text(se::Fukusyoku); }
std::string JvSei::Kisi() const { return Text(se::Kisi); }
std::string JvSei::KisiBefore() const { return Text(se::KisiBefore); }

std::string JvSei::FutanW() const {
  std::string_view raw = Raw(se::Futan);
  if (raw.size() == 3 && raw[2] == '0') return WideText(Cut(raw, 0, 2));
  return Futan();
}

std::string JvSei::Blinker() const { return Pick(Raw(se::Blinker), {{"0", " "}, {"1", "B"}}); }

std::string JvSei::Minarai() const { return Pick(Raw(se::Minarai), {{"0", "  "}, {"1", "☆"}, {"2", "△"}, {"3", "▲"}}); }

std::string JvSei::Batai() const {
  std::string_view raw = Raw(se::Batai);
  if (IsBlank(raw)) return "";
  if (raw == "000") return "   ";
  if (raw == "999") return "不 ";
  return Decode(raw);
}

std::string JvSei::BataiZogen() const {
  std::string_view raw = Raw(se::Batai);
  if (IsBlank(raw) || raw == "000") return "";
  if (raw == "999") return "計量不能";
  return Decode(raw) + "㌔" + Zogen();
}

std::string JvSei::ZogenFugo() const { return Raw(se::ZogenFugo) == "-" ? "-" : "+"; }

std::string JvSei::Zogen() const {
  std::string_view raw = Raw(se::ZogenSa);
  if (IsBlank(raw) || raw == "999") return "";
  return FixRight(ZogenFugo() + PlainNumber(raw), 3);
}

std::string JvSei::Ijo4() const {
  return Pick(Raw(se::Ijo), {{"1", "出走取消"},
                             {"2", "発走除外"},
                             {"3", "競走除外"},
                             {"4", "競走中止"},
                             {"5", "失格"},
                             {"6", "落馬再騎乗"},
                             {"7", "降着"}});
}

std::string JvSei::IjoRyaku() const {
  return Pick(
      Raw(se::Ijo),
      {{"1", "取消"}, {"2", "発除"}, {"3", "競除"}, {"4", "中止"}, {"5", "失格"}, {"6", "再騎"}, {"7", "降着"}});
}

std::string JvSei::ChakuNyusen() const {
  std::string_view raw = Raw(se::ChakuNyusen);
  return raw == "00" ? IjoRyaku() : Place(raw);
}

std::string JvSei::ChakuKakutei() const {
  std::string_view raw = Raw(se::ChakuKakutei);
  return raw == "00" ? IjoRyaku() : Place(raw);
}

std::string JvSei::ChakuKakuteiRyaku() const { return ChakuKakutei(); }

std::string JvSei::Time() const {
  std::string_view raw = Raw(se::Time);
  if (raw.size() < 4 || Nothing(raw, "0000")) return "      ";
  return Cut(raw, 0, 1) + ":" + Cut(raw, 1, 2) + "." + Cut(raw, 3, 1);
}

std::string JvSei::Time4() const {
  std::string_view raw = Raw(se::Time);
  if (Nothing(raw, "0000")) return "        ";
  return WideText(Decode(raw));
}

std::string JvSei::Corner(int i) const {
  if (i < 1 || i > 4) return "";
  std::string_view raw = Raw(Nth(se::Corner, i, 2));
  return raw == "00" ? "" : Decode(raw);
}

std::string JvSei::Odds() const {
  std::string_view raw = Raw(se::Odds);
  if (Nothing(raw, "0000")) return "     ";
  return OddsText(raw);
}

std::string JvSei::Ninki() const { return Nothing(Raw(se::Ninki), "00") ? "" : PlainNumber(Raw(se::Ninki)); }

std::string JvSei::HaronTimeL3() const {
  std::string_view raw = Raw(se::HaronTimeL3);
  if (raw.size() < 3 || Nothing(raw, "000") || raw == "999") return "    ";
  return Tenths(raw);
}

std::string JvSei::TimeDiff() const {
  std::string_view raw = Raw(se::TimeDiff);
  if (raw.size() < 4 || (raw[0] != '-' && raw[0] != '+')) return "     ";
  return FixRight(Cut(raw, 0, 1) + PlainNumber(raw.substr(1, 2)), 3) + "." + Cut(raw, 3, 1);
}

std::string JvSei::Kyakusitu() const { return Pick(Raw(se::Kyakusitu), {{"1", "逃"}, {"2", "先"}, {"3", "差"}}, "  "); }

}  // namespace harbrook
