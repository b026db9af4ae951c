/*
 * Turns record codes into display text by a linear search of constant tables. The first match
 * wins, and an unknown code gives "". Most functions are a single Lookup. The race sign combines
 * three tables, one character each, and the track and abnormality tables carry several texts per
 * code. The race condition is computed from its number. A registry pairs each function's name with
 * the function and with a generator of every code it knows, so callers can find a function by name
 * and list its codes.
 */
#include "codes/code_tables.h"

#include <utility>

#include "codes/number.h"

namespace harbrook {
namespace {

// One table row: the code as records hold it, and its text. Both view string literals, so they
// live for the whole program.
struct Entry {
  std::string_view code;
  std::string_view text;
};

template <size_t N>
std::string Lookup(const Entry (&table)[N], std::string_view code) {
  // An exact, case-sensitive match over the whole code; there is no trimming or padding.
  for (const auto& e : table)
    if (e.code == code) return std::string(e.text);
  // An unknown code and a code listed with empty text both give "", so a caller cannot tell them
  // apart.
  return {};
}

// Two-character venue and country codes, digit and letter-digit forms in one table. CodesIn lists
// every row, so the codes with empty text also appear in CodesOf("Venue_Name").
const Entry kVenue[] = {
    {"01", "札幌"},
    {"02", "函館"},
    {"03", "福島"},
    {"04", "新潟"},
    {"05", "東京"},
    {"06", "中山"},
    {"07", "中京"},
    {"08", "京都"},
    {"09", "阪神"},
    {"10", "小倉"},
    {"30", "門別"},
    {"31", "北見"},
    {"32", "岩見沢"},
    {"33", "帯広"},
    {"34", "旭川"},
    {"35", "盛岡"},
    {"36", "水沢"},
    {"37", "上山"},
    {"38", "三条"},
    {"39", "足利"},
    {"40", "宇都宮"},
    {"41", "高崎"},
    {"42", "浦和"},
    {"43", "船橋"},
    {"44", "大井"},
    {"45", "川崎"},
    {"46", "金沢"},
    {"47", "笠松"},
    {"48", "名古屋"},
    {"49", "紀三寺"},
    {"50", "園田"},
    {"51", "姫路"},
    {"52", "益田"},
    {"53", "福山"},
    {"54", "高知"},
    {"55", "佐賀"},
    {"56", "荒尾"},
    {"57", "中津"},
    {"58", "※札幌"},
    {"59", "※函館"},
    {"60", "※新潟"},
    {"61", "※中京"},
    {"A0", "他外国"},
    {"A2", "日本"},
    {"A4", "アメリ"},
    {"A6", "イギリ"},
    {"A8", "フラン"},
    {"B0", "インド"},
    {"B2", "アイル"},
    {"B4", "ニュー"},
    {"B6", "オース"},
    {"B8", "カナダ"},
    {"C0", "イタリ"},
    {"C2", "ドイツ"},
    {"C5", "オマー"},
    {"C6", "イラク"},
    {"C7", "ア首長"},
    {"C8", "シリア"},
    {"D0", "スウェ"},
    {"D2", "ハンガ"},
    {"D4", "ポルト"},
    {"D6", "ロシア"},
    {"D8", "ウルグ"},
    {"E0", "ペルー"},
    {"E2", "アルゼ"},
    {"E4", "ブラジ"},
    {"E6", "ベルギ"},
    {"E8", "トルコ"},
    {"F0", "韓国"},
    {"F1", "中国"},
    {"F2", "チリ"},
    {"F8", "パナマ"},
    {"G0", "香港"},
    {"G2", "スペイ"},
    {"H0", "西独"},
    {"H2", "南アフ"},
    {"H4", "スイス"},
    {"H6", "モナコ"},
    {"H8", "フィリ"},
    {"I0", "プエル"},
    {"I2", "コロン"},
    {"I4", "チェス"},
    {"I6", "チェコ"},
    {"I8", "スロバ"},
    {"J0", "エクア"},
    {"J2", "ギリシ"},
    {"J4", "マレー"},
    {"J6", "メキシ"},
    {"J8", "モロッ"},
    {"K0", "パキス"},
    {"K2", "ポーラ"},
    {"K4", "パラグ"},
    {"K6", "サウジ"},
    {"K8", "キプロ"},
    {"L0", "タイ"},
    {"L2", "ウクラ"},
    {"L4", "ベネゼ"},
    {"L6", "ユーゴ"},
    {"L8", "デンマ"},
    {"M0", "シンガ"},
    {"M2", "マカオ"},
    {"M4", "墺太利"},
    // Listed with an empty text.
    {"00", ""},
    {"C4", ""},
    {"F4", ""},
    {"F6", ""},
    {"G4", ""},
    {"G6", ""},
    {"G8", ""},
};

// One-letter grade codes.
const Entry kGrade[] = {{"A", "G1"},   {"B", "G2"},  {"C", "G3"},  {"D", "重賞"},
                        {"E", "特別"}, {"F", "JG1"}, {"G", "JG2"}, {"H", "JG3"}};

// Two-digit race type codes.
const Entry kSyubetu[] = {{"11", "サラ系２歳"},   {"12", "サラ系３歳"},  {"13", "サラ系３歳上"}, {"14", "サラ系４歳上"},
                          {"18", "障害３歳上"},   {"19", "障害４歳上"},  {"21", "アラ系２歳"},   {"22", "アラ系３歳"},
                          {"23", "アラ系３歳上"}, {"24", "アラ系４歳上"}};

// The first character of a race sign; "0" adds no text.
const Entry kKigo1[] = {{"0", ""},
                        {"A", "(混合)"},
                        {"B", "(父)"},
                        {"C", "(市)"},
                        {"D", "(抽)"},
                        {"E", "[抽]"},
                        {"F", "(市)(抽)"},
                        {"G", "(抽) 関西配付馬"},
                        {"H", "(抽) 関東配付馬"},
                        {"I", "[抽] 関西配付馬"},
                        {"J", "[抽] 関東配付馬"},
                        {"K", "(市)(抽) 関西配付馬"},
                        {"L", "(市)(抽) 関東配付馬"},
                        {"M", "九州産馬"},
                        {"N", "(国際)"}};
// The second character of a race sign.
const Entry kKigo2[] = {{"0", ""}, {"1", "牡"}, {"2", "牝"}, {"3", "牡・ｾﾝ"}, {"4", "牡・牝"}};
// The third character of a race sign.
const Entry kKigo3[] = {{"0", ""}, {"1", "(指定)"}, {"2", "見習騎手"}, {"3", "[指定]"}, {"4", "(特指)"}};

// One-digit weight rule codes.
const Entry kJuryo[] = {{"1", "ハンデ"}, {"2", "別定"}, {"3", "馬齢"}, {"4", "定量"}};

// Each track code carries its full text, short surface text, direction and inside/outside course.
struct TrackEntry {
  std::string_view code, text, shortText, rl, inOut;
};
// Some rows leave direction or course empty, so Track_RL or Track_InOut gives "" for these known
// codes just as for an unknown one.
const TrackEntry kTrack[] = {
    {"10", "芝 直線", "芝", "直", ""},
    {"11", "芝 左", "芝", "左", ""},
    {"12", "芝 左外", "芝", "左", "外"},
    {"13", "芝 左内 -> 外", "芝", "左", "内外"},
    {"14", "芝 左外 -> 内", "芝", "左", "外内"},
    {"15", "芝 左内２周", "芝", "左", "内"},
    {"16", "芝 左外２周", "芝", "左", "外"},
    {"17", "芝 右", "芝", "右", ""},
    {"18", "芝 右外回り", "芝", "右", "外"},
    {"19", "芝 右内 -> 外", "芝", "右", "内外"},
    {"20", "芝 右外 -> 内", "芝", "右", "外内"},
    {"21", "芝 右内２周", "芝", "右", "内"},
    {"22", "芝 右外２周", "芝", "右", "外"},
    {"23", "ダート 左", "ダ", "左", ""},
    {"24", "ダート 右", "ダ", "右", ""},
    {"25", "ダート 左内", "ダ", "左", "内"},
    {"26", "ダート 右外", "ダ", "右", "外"},
    {"27", "サンド 左", "サ", "左", ""},
    {"28", "サンド 右", "サ", "右", ""},
    {"29", "ダート 直線", "ダ", "直", ""},
    {"51", "障害 芝 襷", "障", "", ""},
    {"52", "障害 芝 -> ダート", "障", "", ""},
    {"53", "障害 芝 左", "障", "左", ""},
    {"54", "障害 芝", "障", "", ""},
    {"55", "障害 芝 外回り", "障", "", "外"},
    {"56", "障害 芝 外 -> 内", "障", "", "外内"},
    {"57", "障害 芝 内 -> 外", "障", "", "内外"},
    {"58", "障害 芝 内２周", "障", "", "内"},
    {"59", "障害 芝 外２周", "障", "", "外"},
};
// Returns a pointer into the static table, or null for an unknown code.
const TrackEntry* FindTrack(std::string_view code) {
  for (const auto& t : kTrack)
    if (t.code == code) return &t;
  return nullptr;
}

// One-digit track condition codes.
const Entry kBaba[] = {{"1", "良"}, {"2", "稍"}, {"3", "重"}, {"4", "不"}};
// One-digit weather codes.
const Entry kTenko[] = {{"1", "晴"}, {"2", "曇"}, {"3", "雨"}, {"4", "小雨"}, {"5", "雪"}, {"6", "小雪"}};

// Abnormality codes, each with a four-, two- and one-character text.
struct IjoEntry {
  std::string_view code, text4, text2, text1;
};
const IjoEntry kIjo[] = {{"1", "出走取消", "取消", "消"}, {"2", "発走除外", "発除", "除"},
                         {"3", "競走除外", "競除", "除"}, {"4", "競走中止", "中止", "中"},
                         {"5", "失格", "失格", "失"},     {"6", "落馬再騎", "再騎", "再"},
                         {"7", "降着", "降着", "降"}};
const IjoEntry* FindIjo(std::string_view code) {
  for (const auto& e : kIjo)
    if (e.code == code) return &e;
  return nullptr;
}

// Three-character margin codes padded with spaces, so a code must be passed untrimmed: "1  "
// matches and "1" does not.
const Entry kChakusa[] = {
    {" 12", "1/2馬身"},   {" 34", "3/4馬身"},   {" 14", "1/4馬身"}, {"1  ", "1馬身"},     {"112", "1 1/2馬身"},
    {"114", "1 1/4馬身"}, {"134", "1 3/4馬身"}, {"2  ", "2馬身"},   {"212", "2 1/2馬身"}, {"214", "2 1/4馬身"},
    {"3  ", "3馬身"},     {"312", "3 1/2馬身"}, {"4  ", "4馬身"},   {"5  ", "5馬身"},     {"6  ", "6馬身"},
    {"7  ", "7馬身"},     {"734", "7 3/4馬身"}, {"8  ", "8馬身"},   {"9  ", "9馬身"},     {"Z  ", "10馬身"},
    {"A  ", "アタマ"},    {"D  ", "同着"},      {"H  ", "ハナ"},    {"K  ", "クビ"},      {"T  ", "大差"}};

const Entry kSex[] = {{"1", "牡"}, {"2", "牝"}, {"3", "セ"}};
// Two-digit codes, so a one-digit "1" finds nothing.
const Entry kKeiro[] = {{"01", "栗毛"}, {"02", "栃栗"}, {"03", "鹿毛"}, {"04", "黒鹿"}, {"05", "青鹿"}, {"06", "青毛"},
                        {"07", "芦毛"}, {"08", "栗粕"}, {"09", "鹿粕"}, {"10", "青粕"}, {"11", "白毛"}};
// Two-digit horse sign codes; the numbering has gaps, and a missing code gives "".
const Entry kUmaKigo[] = {{"01", "(抽)"},         {"02", "[抽]"},     {"03", "(父)"},         {"04", "(市)"},
                          {"05", "(地)"},         {"06", "(外)"},     {"07", "(父)(抽)"},     {"08", "(父)(市)"},
                          {"09", "(父)(地)"},     {"10", "(市)(地)"}, {"11", "(外)(地)"},     {"12", "(父)(市)(地)"},
                          {"15", "(招)"},         {"16", "(招)(外)"}, {"17", "(招)(父)"},     {"18", "(招)(市)"},
                          {"19", "(招)(父)(市)"}, {"20", "(父)(外)"}, {"21", "[地]"},         {"22", "(外)[地]"},
                          {"23", "(父)[地]"},     {"24", "(市)[地]"}, {"25", "(父)(市)[地]"}, {"26", "[外]"},
                          {"27", "(父)[外]"},     {"31", "(持)"},     {"40", "(父)(外)(地)"}, {"41", "(父)(外)[地]"}};
// kTozai and kSyozoku share the codes 1 to 4 but differ in the texts for 1 and 2.
const Entry kTozai[] = {{"1", "東"}, {"2", "西"}, {"3", "地"}, {"4", "外"}};
const Entry kSyozoku[] = {{"1", "美"}, {"2", "栗"}, {"3", "地"}, {"4", "外"}};
const Entry kMinarai[] = {{"1", "☆"}, {"2", "△"}, {"3", "▲"}};

// Record id prefixes that RecordId_Prefix renames.
const Entry kPrefix[] = {{"H1", "HY"}, {"H6", "HQ"}, {"O1", "ZO"}, {"O2", "UO"},
                         {"O3", "WO"}, {"O4", "SO"}, {"O5", "YO"}, {"O6", "QO"}};

}  // namespace

std::string Venue_Name(std::string_view c) { return Lookup(kVenue, c); }
std::string Grade_Text(std::string_view c) { return Lookup(kGrade, c); }
std::string Syubetu_Text(std::string_view c) { return Lookup(kSyubetu, c); }

std::string Kigo_Text(std::string_view c) {
  std::string out;
  // Each of the first three characters is looked up in its own table. Extra characters are
  // ignored, and an unknown one adds nothing: "A10" gives "(混合)牡".
  if (c.size() > 0) out += Lookup(kKigo1, c.substr(0, 1));
  if (c.size() > 1) out += Lookup(kKigo2, c.substr(1, 1));
  if (c.size() > 2) out += Lookup(kKigo3, c.substr(2, 1));
  return out;
}

std::string Juryo_Text(std::string_view c) { return Lookup(kJuryo, c); }
std::string Track_Text(std::string_view c) {
  // The four track accessors share FindTrack and each gives "" for an unknown code.
  auto t = FindTrack(c);
  return t ? std::string(t->text) : "";
}
std::string Track_Short(std::string_view c) {
  auto t = FindTrack(c);
  return t ? std::string(t->shortText) : "";
}
std::string Track_RL(std::string_view c) {
  auto t = FindTrack(c);
  return t ? std::string(t->rl) : "";
}
std::string Track_InOut(std::string_view c) {
  auto t = FindTrack(c);
  return t ? std::string(t->inOut) : "";
}
std::string Baba_Text(std::string_view c) { return Lookup(kBaba, c); }
std::string Tenko_Text(std::string_view c) { return Lookup(kTenko, c); }
std::string Ijo_Text4(std::string_view c) {
  auto e = FindIjo(c);
  return e ? std::string(e->text4) : "";
}
std::string Ijo_Text2(std::string_view c) {
  auto e = FindIjo(c);
  return e ? std::string(e->text2) : "";
}
std::string Ijo_Text1(std::string_view c) {
  auto e = FindIjo(c);
  return e ? std::string(e->text1) : "";
}
std::string Chakusa_Text(std::string_view c) { return Lookup(kChakusa, c); }
std::string Sex_Text(std::string_view c) { return Lookup(kSex, c); }
std::string Keiro_Text(std::string_view c) { return Lookup(kKeiro, c); }
std::string UmaKigo_Text(std::string_view c) { return Lookup(kUmaKigo, c); }
std::string Tozai_Text(std::string_view c) { return Lookup(kTozai, c); }
std::string Syozoku_Text(std::string_view c) { return Lookup(kSyozoku, c); }
std::string Minarai_Text(std::string_view c) { return Lookup(kMinarai, c); }

std::string Joken_Text(std::string_view c) {
  int n = ParseInt(c);
  // A number n from 1 to 99 gives n × 100 followed by 万, so 5 gives "500万". 0 and numbers not
  // listed below give "".
  if (n >= 1 && n <= 99) return std::to_string(n * 100) + "万";
  switch (n) {
    case 100:
      return "１億円";
    case 701:
      return "新馬";
    case 702:
      return "未出走";
    case 703:
      return "未勝利";
    case 999:
      return "ｵｰﾌﾟﾝ";
    default:
      return {};
  }
}

std::string RecordId_Prefix(std::string_view id) {
  std::string p = Lookup(kPrefix, id);
  // A code with no rename comes back unchanged, not as "".
  return p.empty() ? std::string(id) : p;
}

namespace {

// The codes of a table, in its order.
template <typename Table>
std::vector<std::string> CodesIn(const Table& table) {
  std::vector<std::string> codes;
  // Builds a string from each code view, in table order.
  for (const auto& e : table) codes.emplace_back(e.code);
  return codes;
}

// A race sign is three signs in one: every combination of them that says something.
std::vector<std::string> KigoCodes() {
  // kKigo1 has 15 rows and the other two 5 each, so 375 combinations are tried. Every row except
  // "0" has text, so only "000" is dropped, leaving 374.
  std::vector<std::string> codes;
  for (const auto& a : kKigo1)
    for (const auto& b : kKigo2)
      for (const auto& c : kKigo3) {
        std::string code = std::string(a.code) + std::string(b.code) + std::string(c.code);
        if (!Kigo_Text(code).empty()) codes.push_back(std::move(code));
      }
  return codes;
}

// Race conditions are three digits as records hold them ("005", "701").
std::vector<std::string> JokenCodes() {
  std::vector<std::string> codes;
  for (int n = 0; n <= 999; ++n) {
    std::string code = std::to_string(n);
    // Left-pads with zeros to three digits: 5 gives "005".
    code.insert(0, 3 - code.size(), '0');
    // Kept only when Joken_Text gives text for it, so the list matches what the function can name.
    if (!Joken_Text(code).empty()) codes.push_back(std::move(code));
  }
  return codes;
}

// A registry row: the name callers ask for, the text function, and a function listing every code
// it knows.
struct Function {
  std::string_view name;
  CodeFunction text;
  // The captureless lambdas in kFunctions convert to this plain function pointer.
  std::vector<std::string> (*codes)();
};
// CodeFunctionNames returns the names in this order. The four track functions all list kTrack's
// codes, and the three abnormality functions list kIjo's.
const Function kFunctions[] = {
    {"Venue_Name", Venue_Name, [] { return CodesIn(kVenue); }},
    {"Grade_Text", Grade_Text, [] { return CodesIn(kGrade); }},
    {"Syubetu_Text", Syubetu_Text, [] { return CodesIn(kSyubetu); }},
    {"Kigo_Text", Kigo_Text, KigoCodes},
    {"Juryo_Text", Juryo_Text, [] { return CodesIn(kJuryo); }},
    {"Track_Text", Track_Text, [] { return CodesIn(kTrack); }},
    {"Track_Short", Track_Short, [] { return CodesIn(kTrack); }},
    {"Track_RL", Track_RL, [] { return CodesIn(kTrack); }},
    {"Track_InOut", Track_InOut, [] { return CodesIn(kTrack); }},
    {"Baba_Text", Baba_Text, [] { return CodesIn(kBaba); }},
    {"Tenko_Text", Tenko_Text, [] { return CodesIn(kTenko); }},
    {"Ijo_Text4", Ijo_Text4, [] { return CodesIn(kIjo); }},
    {"Ijo_Text2", Ijo_Text2, [] { return CodesIn(kIjo); }},
    {"Ijo_Text1", Ijo_Text1, [] { return CodesIn(kIjo); }},
    {"Chakusa_Text", Chakusa_Text, [] { return CodesIn(kChakusa); }},
    {"Sex_Text", Sex_Text, [] { return CodesIn(kSex); }},
    {"Keiro_Text", Keiro_Text, [] { return CodesIn(kKeiro); }},
    {"UmaKigo_Text", UmaKigo_Text, [] { return CodesIn(kUmaKigo); }},
    {"Tozai_Text", Tozai_Text, [] { return CodesIn(kTozai); }},
    {"Syozoku_Text", Syozoku_Text, [] { return CodesIn(kSyozoku); }},
    {"Minarai_Text", Minarai_Text, [] { return CodesIn(kMinarai); }},
    {"Joken_Text", Joken_Text, JokenCodes},
    {"RecordId_Prefix", RecordId_Prefix, [] { return CodesIn(kPrefix); }},
};

// A linear search by exact name; null when the name is absent.
const Function* FindFunction(std::string_view name) {
  for (const Function& f : kFunctions)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace

CodeFunction FindCodeFunction(std::string_view name) {
  const Function* f = FindFunction(name);
  // An unknown name gives a null CodeFunction.
  return f ? f->text : nullptr;
}

std::vector<std::string> CodesOf(std::string_view name) {
  const Function* f = FindFunction(name);
  // The codes are generated afresh on each call; an unknown name gives an empty list.
  return f ? f->codes() : std::vector<std::string>{};
}

std::vector<std::string> CodeFunctionNames() {
  std::vector<std::string> names;
  for (const Function& f : kFunctions) names.emplace_back(f.name);
  return names;
}

}  // namespace harbrook
