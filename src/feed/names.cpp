/*
 * Builds invented names from fixed katakana and kanji tables, and converts katakana to half-width
 * and romanised forms. Every random choice goes through PickStr, which draws one index from the
 * caller's Rng, so a given seed and call order always give the same names. HorseName and
 * BreedingName redraw until the character count fits. SpecialRaceName trims its short forms by
 * character rather than by byte. HalfWidthKana and Romanised both split the text with Chars and
 * look each character up in kKana through FindKana.
 */
#include "feed/names.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/utf8.h"

namespace harbrook::feed {
namespace {

// One table row: a full-width katakana, its half-width form (two characters for voiced and
// semi-voiced kana, base plus mark) and its romanisation, which is empty for ッ and ー because
// Romanised handles those itself.
struct Kana {
  const char* full;
  const char* half;
  const char* roman;
};

// Katakana with their half-width forms and romanisation. Voiced forms are written as the base
// character and the half-width voicing mark, as JV-Data's kana fields do.
const Kana kKana[] = {
    {"ア", "ｱ", "a"},   {"イ", "ｲ", "i"},   {"ウ", "ｳ", "u"},   {"エ", "ｴ", "e"},   {"オ", "ｵ", "o"},
    {"カ", "ｶ", "ka"},  {"キ", "ｷ", "ki"},  {"ク", "ｸ", "ku"},  {"ケ", "ｹ", "ke"},  {"コ", "ｺ", "ko"},
    {"サ", "ｻ", "sa"},  {"シ", "ｼ", "shi"}, {"ス", "ｽ", "su"},  {"セ", "ｾ", "se"},  {"ソ", "ｿ", "so"},
    {"タ", "ﾀ", "ta"},  {"チ", "ﾁ", "chi"}, {"ツ", "ﾂ", "tsu"}, {"テ", "ﾃ", "te"},  {"ト", "ﾄ", "to"},
    {"ナ", "ﾅ", "na"},  {"ニ", "ﾆ", "ni"},  {"ヌ", "ﾇ", "nu"},  {"ネ", "ﾈ", "ne"},  {"ノ", "ﾉ", "no"},
    {"ハ", "ﾊ", "ha"},  {"ヒ", "ﾋ", "hi"},  {"フ", "ﾌ", "fu"},  {"ヘ", "ﾍ", "he"},  {"ホ", "ﾎ", "ho"},
    {"マ", "ﾏ", "ma"},  {"ミ", "ﾐ", "mi"},  {"ム", "ﾑ", "mu"},  {"メ", "ﾒ", "me"},  {"モ", "ﾓ", "mo"},
    {"ヤ", "ﾔ", "ya"},  {"ユ", "ﾕ", "yu"},  {"ヨ", "ﾖ", "yo"},  {"ラ", "ﾗ", "ra"},  {"リ", "ﾘ", "ri"},
    {"ル", "ﾙ", "ru"},  {"レ", "ﾚ", "re"},  {"ロ", "ﾛ", "ro"},  {"ワ", "ﾜ", "wa"},  {"ヲ", "ｦ", "o"},
    {"ン", "ﾝ", "n"},   {"ガ", "ｶﾞ", "ga"}, {"ギ", "ｷﾞ", "gi"}, {"グ", "ｸﾞ", "gu"}, {"ゲ", "ｹﾞ", "ge"},
    {"ゴ", "ｺﾞ", "go"}, {"ザ", "ｻﾞ", "za"}, {"ジ", "ｼﾞ", "ji"}, {"ズ", "ｽﾞ", "zu"}, {"ゼ", "ｾﾞ", "ze"},
    {"ゾ", "ｿﾞ", "zo"}, {"ダ", "ﾀﾞ", "da"}, {"ヂ", "ﾁﾞ", "ji"}, {"ヅ", "ﾂﾞ", "zu"}, {"デ", "ﾃﾞ", "de"},
    {"ド", "ﾄﾞ", "do"}, {"バ", "ﾊﾞ", "ba"}, {"ビ", "ﾋﾞ", "bi"}, {"ブ", "ﾌﾞ", "bu"}, {"ベ", "ﾍﾞ", "be"},
    {"ボ", "ﾎﾞ", "bo"}, {"パ", "ﾊﾟ", "pa"}, {"ピ", "ﾋﾟ", "pi"}, {"プ", "ﾌﾟ", "pu"}, {"ペ", "ﾍﾟ", "pe"},
    {"ポ", "ﾎﾟ", "po"}, {"ヴ", "ｳﾞ", "v"},  {"ァ", "ｧ", "a"},   {"ィ", "ｨ", "i"},   {"ゥ", "ｩ", "u"},
    {"ェ", "ｪ", "e"},   {"ォ", "ｫ", "o"},   {"ャ", "ｬ", "ya"},  {"ュ", "ｭ", "yu"},  {"ョ", "ｮ", "yo"},
    {"ッ", "ｯ", ""},    {"ー", "ｰ", ""},    {"・", "･", " "},
};

// Linear scan comparing the whole UTF-8 character; anything not in kKana, such as kanji, hiragana
// or Latin letters, gives nullptr, and callers either keep it unchanged or skip it.
const Kana* FindKana(std::string_view ch) {
  for (const auto& k : kKana)
    if (ch == k.full) return &k;
  return nullptr;
}

// Splits UTF-8 text into characters.
std::vector<std::string_view> Chars(std::string_view s) {
  // Each view points into s, so s must outlive the returned vector; callers split a local string
  // and use the pieces before it goes out of scope.
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    const auto len = static_cast<size_t>(Utf8CharLength(s, i));
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

// Word parts of horse names: loanwords and Japanese words in katakana.
const char* const kWords[] = {
    "スター",     "ライト",     "ブルー",     "ウインド",   "ソング",       "ドリーム", "フラワー", "ムーン",
    "サニー",     "リバー",     "ロード",     "ナイト",     "ゴールド",     "シルバー", "クイーン", "キング",
    "エース",     "ハート",     "マジック",   "ロマン",     "ステラ",       "ノヴァ",   "アルテ",   "カノン",
    "ソレイユ",   "エトワール", "フォルテ",   "ミライ",     "カゼ",         "ハナ",     "ソラ",     "ユメ",
    "ヒカリ",     "アサヒ",     "ミズキ",     "レガロ",     "アミーゴ",     "ベル",     "リーフ",   "メロディ",
    "ハーモニー", "ルージュ",   "ノワール",   "ブラン",     "シエル",       "オーロラ", "コメット", "プラネタ",
    "ジェム",     "パール",     "ルビー",     "サファイア", "オパール",     "クレスト", "ウェーブ", "ブリーズ",
    "フレア",     "グロウ",     "スパーク",   "リズム",     "テンポ",       "ワルツ",   "ボレロ",   "マーチ",
    "カプリス",   "セレナ",     "ラプソディ", "アリア",     "プレリュード", "フーガ",   "ソナタ",   "タクト",
    "ミナモ",     "サザナミ",   "コハル",     "ハヤテ",     "イブキ",       "ツバサ",   "ホムラ",   "シズク",
    "カガリ",     "ミチシオ",   "アケボノ",   "ユウナギ",   "ハツユキ",     "サクヤ",   "トキワ",   "コガネ",
    "ワカバ",     "アオゾラ",   "ルーチェ",   "ヴェール",   "ステップ",     "グレイス", "ミスト",   "ティアラ",
    "クラウン",   "ランス",     "ヴィント",   "サーガ",     "レジェンド",   "ファロ",   "ネージュ", "ポラリス",
    "シリウス",   "ベガ",       "アルタイ",   "リゲル",     "カペラ",       "スピカ",   "ミモザ",   "ダリア",
    "ロータス",   "カメリア",   "リリー",     "アイリス",   "マーレ",       "テラ",     "ソル",     "ルナ",
    "アストル",   "ヴォーグ",   "モード",     "シック",     "エール",       "キャロル", "ララバイ", "カンタータ",
    "ノクターン", "エチュード", "トッカータ", "ミヤビ",     "ヤマブキ",     "ナデシコ", "カスミ",   "ツムギ",
    "ヒバリ",     "カモメ",     "ツバメ",     "ハヤブサ",   "イカズチ",     "シラナミ", "ユキミ",   "ホシゾラ",
};
// Owners' name prefixes (invented).
const char* const kPrefixes[] = {"ルミナ", "カザハ", "ソヨカ", "ハルネ", "ミオリ", "トワノ", "ユラリ", "キラメ",
                                 "アオバ", "セイラ", "ミナセ", "コトハ", "ヒナタ", "リンカ", "サキモ", "ナギサ"};
// Endings used in HorseName's third shape, in BreedingName's second choice and in CompanyWord.
const char* const kEndings[] = {"ボーイ", "ガール",   "オー",   "ゼット",   "ワン",   "ビート", "ライン",
                                "ロッソ", "ブリッジ", "ダンス", "パレード", "ノート", "ゲート", "フィールド"};

// A kanji spelling with its katakana reading; MakePerson copies both so PersonName::Kana can later
// convert the reading.
struct NamePart {
  const char* kanji;
  const char* kana;
};
const NamePart kFamily[] = {
    {"佐藤", "サトウ"},     {"鈴木", "スズキ"},     {"高橋", "タカハシ"}, {"田中", "タナカ"},   {"伊藤", "イトウ"},
    {"渡辺", "ワタナベ"},   {"山本", "ヤマモト"},   {"中村", "ナカムラ"}, {"小林", "コバヤシ"}, {"加藤", "カトウ"},
    {"吉田", "ヨシダ"},     {"山田", "ヤマダ"},     {"佐々木", "ササキ"}, {"山口", "ヤマグチ"}, {"松本", "マツモト"},
    {"井上", "イノウエ"},   {"木村", "キムラ"},     {"林", "ハヤシ"},     {"清水", "シミズ"},   {"山崎", "ヤマザキ"},
    {"森", "モリ"},         {"池田", "イケダ"},     {"橋本", "ハシモト"}, {"阿部", "アベ"},     {"石川", "イシカワ"},
    {"山下", "ヤマシタ"},   {"中島", "ナカジマ"},   {"石井", "イシイ"},   {"小川", "オガワ"},   {"前田", "マエダ"},
    {"岡田", "オカダ"},     {"長谷川", "ハセガワ"}, {"藤田", "フジタ"},   {"後藤", "ゴトウ"},   {"近藤", "コンドウ"},
    {"村上", "ムラカミ"},   {"遠藤", "エンドウ"},   {"青木", "アオキ"},   {"坂本", "サカモト"}, {"福田", "フクダ"},
    {"太田", "オオタ"},     {"西村", "ニシムラ"},   {"藤井", "フジイ"},   {"岡本", "オカモト"}, {"三浦", "ミウラ"},
    {"中野", "ナカノ"},     {"原田", "ハラダ"},     {"松田", "マツダ"},   {"竹内", "タケウチ"}, {"小野", "オノ"},
    {"田村", "タムラ"},     {"和田", "ワダ"},       {"石田", "イシダ"},   {"森田", "モリタ"},   {"上田", "ウエダ"},
    {"内田", "ウチダ"},     {"柴田", "シバタ"},     {"酒井", "サカイ"},   {"宮崎", "ミヤザキ"}, {"横山", "ヨコヤマ"},
    {"高木", "タカギ"},     {"安藤", "アンドウ"},   {"宮本", "ミヤモト"}, {"大野", "オオノ"},   {"小島", "コジマ"},
    {"谷口", "タニグチ"},   {"工藤", "クドウ"},     {"丸山", "マルヤマ"}, {"今井", "イマイ"},   {"河野", "コウノ"},
    {"杉山", "スギヤマ"},   {"増田", "マスダ"},     {"平野", "ヒラノ"},   {"大塚", "オオツカ"}, {"千葉", "チバ"},
    {"久保", "クボ"},       {"松井", "マツイ"},     {"岩崎", "イワサキ"}, {"野口", "ノグチ"},   {"菅原", "スガワラ"},
    {"五十嵐", "イガラシ"}, {"北村", "キタムラ"},   {"飯田", "イイダ"},   {"本田", "ホンダ"},   {"関", "セキ"},
    {"服部", "ハットリ"},   {"樋口", "ヒグチ"},     {"永井", "ナガイ"},   {"土屋", "ツチヤ"},   {"矢野", "ヤノ"},
    {"秋山", "アキヤマ"},   {"大橋", "オオハシ"},   {"荒木", "アラキ"},   {"星野", "ホシノ"},   {"望月", "モチヅキ"},
};
const NamePart kGivenMale[] = {
    {"一郎", "イチロウ"}, {"健太", "ケンタ"},   {"翔太", "ショウタ"}, {"大輔", "ダイスケ"}, {"拓也", "タクヤ"},
    {"直人", "ナオト"},   {"和也", "カズヤ"},   {"達也", "タツヤ"},   {"雄一", "ユウイチ"}, {"浩二", "コウジ"},
    {"誠", "マコト"},     {"亮", "リョウ"},     {"剛", "ツヨシ"},     {"修", "オサム"},     {"隆", "タカシ"},
    {"博之", "ヒロユキ"}, {"勇人", "ハヤト"},   {"航", "ワタル"},     {"蓮", "レン"},       {"悠真", "ユウマ"},
    {"陽斗", "ハルト"},   {"大和", "ヤマト"},   {"颯", "ハヤテ"},     {"湊", "ミナト"},     {"樹", "イツキ"},
    {"智也", "トモヤ"},   {"淳", "ジュン"},     {"聡", "サトシ"},     {"優", "ユウ"},       {"貴之", "タカユキ"},
    {"秀樹", "ヒデキ"},   {"康弘", "ヤスヒロ"}, {"真一", "シンイチ"}, {"幸雄", "ユキオ"},   {"光", "ヒカル"},
    {"裕太", "ユウタ"},   {"圭介", "ケイスケ"}, {"瑛太", "エイタ"},   {"慎吾", "シンゴ"},   {"恭平", "キョウヘイ"},
};
const NamePart kGivenFemale[] = {
    {"美咲", "ミサキ"}, {"愛", "アイ"},     {"恵", "メグミ"}, {"裕子", "ユウコ"}, {"由美", "ユミ"},
    {"陽子", "ヨウコ"}, {"千尋", "チヒロ"}, {"彩", "アヤ"},   {"香織", "カオリ"}, {"早苗", "サナエ"},
    {"菜々", "ナナ"},   {"瑞穂", "ミズホ"}, {"理沙", "リサ"}, {"結衣", "ユイ"},   {"葵", "アオイ"},
};

// Birthplace picks from this list.
const char* const kPlaces[] = {"新ひだか町", "日高町", "浦河町",   "新冠町",   "安平町",   "千歳市",
                               "様似町",     "平取町", "むかわ町", "えりも町", "洞爺湖町", "登別市"};

// Two-kanji words for special race names; SpecialRaceName draws two of them for every grade.
const char* const kRaceWords[] = {"碧水", "銀翼", "暁光", "花筏", "白鷺", "銀嶺", "朝霧", "若竹", "薫風", "潮騒",
                                  "星影", "月影", "雪嶺", "翠嵐", "青葉", "錦秋", "夕凪", "早春", "初霜", "木漏日",
                                  "渓流", "松風", "飛燕", "紫雲", "天河", "白浪", "新緑", "瑞雲", "遠雷", "蒼穹"};

// SilksDescription takes the body colour and every other colour from this list, using at most four
// distinct colours in one description.
const char* const kColours[] = {"白", "黒", "赤", "青", "黄", "緑", "桃", "水色", "紫", "薄紫", "茶", "海老", "鼠"};
const char* const kBodyPatterns[] = {"一本輪",     "二本輪", "三本輪", "一文字",       "帯",     "山形",
                                     "山形一本輪", "山形帯", "菱山形", "鋸歯形",       "襷",     "十字襷",
                                     "縦縞",       "格子",   "元禄",   "ダイヤモンド", "うろこ", "井桁絣",
                                     "玉霰",       "星散",   "蛇目散", "銭形散"};
const char* const kSleevePatterns[] = {"一本輪", "二本輪", "三本輪", "縦縞", "元禄", "山形"};

// N is deduced from the array reference, so entries can be added to any table without other
// changes; the index is drawn by rng.Between with bounds 0 and N−1.
template <size_t N>
const char* PickStr(Rng& rng, const char* const (&items)[N]) {
  return items[static_cast<size_t>(rng.Between(0, static_cast<int>(N) - 1))];
}

}  // namespace

// Joins family and given name with a full-width space.
std::string PersonName::Full() const { return family + "　" + given; }

// Counts characters, not bytes, so a kanji's three UTF-8 bytes are never split: 佐々木 + 大輔 gives
// 佐々木大.
std::string PersonName::Short() const {
  const std::string whole = family + given;
  auto chars = Chars(whole);
  std::string out;
  for (size_t i = 0; i < chars.size() && i < 4; ++i) out += chars[i];
  return out;
}

// Converts each reading to half-width and joins them with an ASCII space: サトウ and ケンタ give ｻﾄｳ
// ｹﾝﾀ.
std::string PersonName::Kana() const { return HalfWidthKana(familyKana) + " " + HalfWidthKana(givenKana); }

// shape 0–3 gives prefix + word, 4–7 gives word + word, and 8–9 gives word + ending. A result
// outside 2–9 characters is drawn again. For example, ハーモニー (5) + プレリュード (6) is 11 characters, so
// it is rejected, and each retry uses more numbers from rng.
std::string HorseName(Rng& rng) {
  for (;;) {
    std::string name;
    int shape = rng.Between(0, 9);
    if (shape < 4) {
      name = std::string(PickStr(rng, kPrefixes)) + PickStr(rng, kWords);
    } else if (shape < 8) {
      name = std::string(PickStr(rng, kWords)) + PickStr(rng, kWords);
    } else {
      name = std::string(PickStr(rng, kWords)) + PickStr(rng, kEndings);
    }
    int n = CharCount(name);
    if (n >= 2 && n <= 9) return name;
  }
}

// Flips a coin between word + word and word + ending, and keeps only names of 3–9 characters.
std::string BreedingName(Rng& rng) {
  for (;;) {
    std::string name =
        std::string(PickStr(rng, kWords)) + (rng.Chance(0.5) ? PickStr(rng, kWords) : PickStr(rng, kEndings));
    int n = CharCount(name);
    if (n >= 3 && n <= 9) return name;
  }
}

// The family name is drawn before the given name; changing that order changes every name produced
// from a seed.
PersonName MakePerson(Rng& rng, bool female) {
  PersonName p;
  const NamePart& f = kFamily[rng.Between(0, static_cast<int>(std::size(kFamily)) - 1)];
  const NamePart& g = female ? kGivenFemale[rng.Between(0, static_cast<int>(std::size(kGivenFemale)) - 1)]
                             : kGivenMale[rng.Between(0, static_cast<int>(std::size(kGivenMale)) - 1)];
  p.family = f.kanji;
  p.familyKana = f.kana;
  p.given = g.kanji;
  p.givenKana = g.kana;
  return p;
}

// Joins an owner prefix to an ending, for example ミナセ + ゲート giving ミナセゲート.
std::string CompanyWord(Rng& rng) { return std::string(PickStr(rng, kPrefixes)) + PickStr(rng, kEndings); }

// Three equally weighted forms: a person's family name + 牧場, a prefix + ファーム, or a person's full
// name. The first and third draw a whole person, given name included.
std::string BreederName(Rng& rng) {
  switch (rng.Between(0, 2)) {
    case 0:
      return MakePerson(rng).family + "牧場";
    case 1:
      return std::string(PickStr(rng, kPrefixes)) + "ファーム";
    default:
      return MakePerson(rng).Full();
  }
}

std::string Birthplace(Rng& rng) { return PickStr(rng, kPlaces); }

// Both words are drawn before the grade is checked, so the Rng advances by two draws whatever the
// grade, although only grade A uses word2.
RaceName SpecialRaceName(Rng& rng, char grade) {
  std::string word = PickStr(rng, kRaceWords);
  std::string word2 = PickStr(rng, kRaceWords);
  RaceName r;
  std::string shortSuffix;
  // Grade A joins both words with 優駿. B and C choose 記念, 杯 or ステークス. Any other grade chooses among
  // five endings. The short forms use full-width letters (Ｓ, Ｃ, Ｈ) for the long endings.
  if (grade == 'A') {
    r.hondai = word + word2 + "優駿";
    shortSuffix = "優駿";
  } else if (grade == 'B' || grade == 'C') {
    switch (rng.Between(0, 2)) {
      case 0:
        r.hondai = word + "記念";
        shortSuffix = "記念";
        break;
      case 1:
        r.hondai = word + "杯";
        shortSuffix = "杯";
        break;
      default:
        r.hondai = word + "ステークス";
        shortSuffix = "Ｓ";
        break;
    }
  } else {
    switch (rng.Between(0, 4)) {
      case 0:
        r.hondai = word + "特別";
        shortSuffix = "特別";
        break;
      case 1:
        r.hondai = word + "ステークス";
        shortSuffix = "Ｓ";
        break;
      case 2:
        r.hondai = word + "賞";
        shortSuffix = "賞";
        break;
      case 3:
        r.hondai = word + "カップ";
        shortSuffix = "Ｃ";
        break;
      default:
        r.hondai = word + "ハンデキャップ";
        shortSuffix = "Ｈ";
        break;
    }
  }
  // Keeps the first n characters using Chars, so multi-byte text is cut on character boundaries.
  auto cut = [](const std::string& s, size_t n) {
    auto chars = Chars(s);
    std::string out;
    for (size_t i = 0; i < chars.size() && i < n; ++i) out += chars[i];
    return out;
  };
  // Example for a grade C race with 碧水 and ステークス: hondai 碧水ステークス (7 characters) stays whole here,
  // and the 6 and 3 forms are both 碧水Ｓ. For grade A with 碧水 and 銀翼, the 3 form is 碧水銀.
  r.ryakusyo10 = cut(r.hondai, 10);
  r.ryakusyo6 = cut(grade == 'A' ? word + word2 + shortSuffix : word + shortSuffix, 6);
  r.ryakusyo3 = cut(grade == 'A' ? word + word2 : word + shortSuffix, 3);
  return r;
}

// Starts with a body colour. With chance 0.8 it adds a body pattern in a second colour, then one
// of four sleeve forms, each part separated by a full-width comma. used holds the distinct colours
// named so far.
std::string SilksDescription(Rng& rng) {
  std::string body = PickStr(rng, kColours);
  std::vector<std::string> used{body};
  // Redraws until the colour differs from the body. With allowUsed false the colour must be new.
  // With allowUsed true it may repeat one already used. A new colour is refused once four are in
  // use.
  auto other = [&](bool allowUsed) {
    for (;;) {
      std::string c = PickStr(rng, kColours);
      if (c == body) continue;
      bool seen = false;
      for (const auto& u : used) seen = seen || u == c;
      if (seen && !allowUsed) continue;
      if (!seen && used.size() >= 4) continue;  // at most four colours in all
      if (!seen) used.push_back(c);
      return c;
    }
  };
  std::string out = body;
  std::string patternColour;
  if (rng.Chance(0.8)) {
    patternColour = other(false);
    out += "，" + patternColour + PickStr(rng, kBodyPatterns);
  }
  // 0: sleeves in the body colour. 1: sleeves in the pattern colour, or a new colour if there is
  // no pattern. 2: sleeves in that colour with a sleeve pattern in a different colour. Otherwise:
  // only a sleeve pattern in the pattern colour is given.
  switch (rng.Between(0, 3)) {
    case 0:
      out += "，" + body + "袖";
      break;
    case 1: {
      std::string s = patternColour.empty() ? other(false) : patternColour;
      out += "，" + s + "袖";
      break;
    }
    case 2: {
      std::string s = patternColour.empty() ? other(false) : patternColour;
      std::string p = other(true);
      while (p == s) p = other(true);
      out += "，" + s + "袖" + p + PickStr(rng, kSleevePatterns);
      break;
    }
    default: {
      std::string p = patternColour.empty() ? other(false) : patternColour;
      out += "，袖" + p + PickStr(rng, kSleevePatterns);
      break;
    }
  }
  return out;
}

// Characters found in kKana become their half-width form and all others are copied unchanged: ガ
// becomes ｶﾞ and ・ becomes ･.
std::string HalfWidthKana(const std::string& utf8) {
  std::string out;
  for (auto ch : Chars(utf8)) {
    const Kana* k = FindKana(ch);
    out += k ? std::string(k->half) : std::string(ch);
  }
  return out;
}

// Each character is romanised from the table, and characters not found are dropped. ー adds
// nothing. ッ doubles the next letter, so ッカ gives kka, and ・ gives a space.
std::string Romanised(const std::string& utf8) {
  std::string out;
  auto chars = Chars(utf8);
  for (size_t i = 0; i < chars.size(); ++i) {
    const Kana* k = FindKana(chars[i]);
    if (!k) continue;
    std::string r = k->roman;
    // Small ya/yu/yo fold into the syllable before them (キャ -> kya); small vowels replace its vowel.
    bool small = chars[i] == "ャ" || chars[i] == "ュ" || chars[i] == "ョ" || chars[i] == "ァ" || chars[i] == "ィ" ||
                 chars[i] == "ゥ" || chars[i] == "ェ" || chars[i] == "ォ";
    // Traced examples: キャ gives "ki", then the i is removed and ya added, giving kya. シャ gives
    // "shi", cut to "sh" plus "a", giving sha. ジョ gives jo. ティ gives "te" with its vowel replaced,
    // giving ti. A small kana at the very start just adds its own romanisation.
    if (small && !out.empty()) {
      char last = out.back();
      if (last == 'i' && (r == "ya" || r == "yu" || r == "yo")) {
        out.pop_back();
        if (out.size() >= 2 && (out.substr(out.size() - 2) == "sh" || out.substr(out.size() - 2) == "ch"))
          r = r.substr(1);
        if (!out.empty() && out.back() == 'j') r = r.substr(1);
      } else if (std::strchr("aiueo", last)) {
        out.pop_back();
      }
    }
    // Only the first letter of the next kana's romanisation is added, so ッチ gives cchi. A trailing
    // ッ adds nothing, because its own romanisation is empty.
    if (chars[i] == "ッ" && i + 1 < chars.size()) {
      if (const Kana* next = FindKana(chars[i + 1]); next && next->roman[0]) out += next->roman[0];
      continue;
    }
    out += r;
  }
  // Capitalises only a leading ASCII lower-case letter, so スター gives Suta.
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

}  // namespace harbrook::feed
