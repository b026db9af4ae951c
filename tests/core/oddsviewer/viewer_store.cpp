/*
 * Builds fixed-width test records for one race and writes them into a temporary program folder for
 * the odds viewer tests. Each *Line function starts from Ident, which stamps the record id, the
 * data kubun and the date and key fields every race record here shares, then sets further fields
 * by position and returns the finished line. Combination odds come from the horses' win odds
 * through the *Tenths functions, so the expected order of every combination follows from the win
 * odds alone. ViewerStore points its settings at default folders inside its own temporary
 * directory, and Card, FinalOdds, Snapshot and Master write race files, final odds, appended odds
 * snapshots and horse master files there.
 */
#include "viewer_store.h"

#include <algorithm>
#include <fstream>

#include "codes/bracket.h"
#include "codes/bytefield.h"

namespace harbrook::test {

namespace {

// Starts a record of the given length with the id at position 1 and the kubun at 3, plus the fixed
// date and race key fields; callers set everything else.
RecordBuilder Ident(const char* id, int length, char kubun) {
  RecordBuilder b(length);
  b.Set(1, id).Set(3, std::string(1, kubun)).Set(4, "20230826").Set(12, "2023").Set(16, "0826").Set(20, "05");
  b.Set(22, "03").Set(24, "04").Set(26, "11");
  return b;
}

// Eighteen names, one per horse number; HorseName wraps with a modulo, so horse 19 reuses the
// first name.
const char* kNames[18] = {"アサヒ", "ブルーベル", "カゼノコ", "ダイチ",     "エガオ", "フジノミネ",
                          "ギンガ", "ハヤテ",     "イナズマ", "ジョウネツ", "カグラ", "ルミナス",
                          "ミライ", "ナギサ",     "オウカ",   "パルス",     "クオン", "レイメイ"};

// The popularity of each horse by ascending win odds (ties by horse number); 0 for a horse without.
std::vector<int> Popularity(const FieldOdds& f) {
  // Horses with blank (0) or scratched (-1) odds are left out of the order and so keep rank 0.
  std::vector<int> order;
  for (int h = 1; h <= f.Runners(); ++h)
    if (f.Win(h) > 0) order.push_back(h);
  // stable_sort keeps horse-number order among equal odds, so a tie ranks the lower number first:
  // win odds {50, 40, 50} give ranks 2, 1, 3.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return f.Win(a) < f.Win(b); });
  // Indexed by horse number, so slot 0 is unused and the vector has Runners() + 1 entries.
  std::vector<int> rank(static_cast<size_t>(f.Runners()) + 1, 0);
  for (size_t i = 0; i < order.size(); ++i) rank[static_cast<size_t>(order[i])] = static_cast<int>(i) + 1;
  return rank;
}

// Zero-pads v to the width; a value too wide for the field becomes all nines instead of spilling
// over: Digits(7, 4) is "0007" and Digits(12345, 4) is "9999".
std::string Digits(long long v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) > width) return std::string(static_cast<size_t>(width), '9');
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

// Creates the parent folders, then appends in binary mode so repeated calls build a series in one
// file; the stream is a temporary, so it is flushed and closed at the end of the statement.
void Append(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

}  // namespace

std::string HorseName(int h) { return kNames[(h - 1) % 18]; }
// Horse 3 gives "2019000003"; Master later takes its first four characters as the year folder.
std::string KettoNo(int h) { return "20190" + Digits(h, 5); }

// Integer arithmetic in tenths: win odds 37 and 44 give 37 * 44 / 10 + 10 = 172, read as 17.2.
int QuinellaTenths(const FieldOdds& f, int a, int b) { return f.Win(a) * f.Win(b) / 10 + 10; }
// Adding the first horse's win odds makes a-b and b-a differ, with the shorter-priced leader
// lower: with 37 and 44, 1-2 is 2 * 172 + 37 = 381 and 2-1 is 388.
int ExactaTenths(const FieldOdds& f, int first, int second) {
  return 2 * QuinellaTenths(f, first, second) + f.Win(first);
}
// Win odds 37, 44 and 51 give (37 + 44 + 51) * 3 = 396.
int TrioTenths(const FieldOdds& f, int a, int b, int c) { return (f.Win(a) + f.Win(b) + f.Win(c)) * 3; }
// Weights the first horse three times and the second once on top of six trios: 37, 44, 51 in that
// order give 6 * 396 + 111 + 44 = 2531.
int TrifectaTenths(const FieldOdds& f, int first, int second, int third) {
  return 6 * TrioTenths(f, first, second, third) + 3 * f.Win(first) + f.Win(second);
}

// The runner count is written into two separate two-digit fields; track and start time go in as
// given, and the race name is padded to 60.
std::string RaLine(int runners, char kubun, const std::string& track, const std::string& start) {
  RecordBuilder b = Ident("RA", 1272, kubun);
  b.Set(33, "テスト記念", 60).Set(612, "012").Set(617, "11").Set(619, "000").Set(635, "999");
  b.Set(698, "1600").Set(706, track).Set(874, start).Num(882, runners, 2).Num(884, runners, 2);
  return b.Line();
}

// Horse, owner and jockey fields embed h so each runner differs, and the bracket comes from Wakjun
// for the field size.
std::string SeLine(int h, int runners, char kubun, std::function<void(RecordBuilder&)> edit) {
  RecordBuilder b = Ident("SE", 555, kubun);
  b.Num(28, Wakjun(runners, h), 1).Num(29, h, 2).Set(31, KettoNo(h)).Set(41, HorseName(h), 36);
  b.Set(79, "1").Set(81, "01").Set(83, "04").Set(85, "1").Set(86, "01234").Set(91, "調教師", 8);
  b.Set(99, "0001" + Digits(h, 2)).Set(105, "馬主" + std::to_string(h), 64).Set(289, "560");
  b.Set(297, "056" + Digits(h, 2)).Set(307, "騎手" + std::to_string(h), 8).Set(323, "0");
  b.Set(325, "480").Set(328, "+").Set(329, "004").Set(332, "0").Set(333, "00").Set(335, "00");
  b.Set(360, "0000").Set(364, "00").Set(538, "00000").Set(543, "0000").Set(547, "0000").Set(551, "00");
  // Runs after all defaults are set, so an edit can overwrite any of them.
  if (edit) edit(b);
  return b.Line();
}

std::string O1Line(const FieldOdds& f) {
  // Kubun '5' for final odds (announced all zeros), '1' for a timed snapshot.
  RecordBuilder b = Ident("O1", 962, f.announced == "00000000" ? '5' : '1');
  b.Set(12, f.year).Set(28, f.announced).Num(36, f.Runners(), 2).Num(38, f.Runners(), 2);
  const std::vector<int> rank = Popularity(f);
  for (int h = 1; h <= f.Runners(); ++h) {
    // Win entries are 8 bytes from 44 (number, odds, popularity) and place entries 12 bytes from
    // 268 (number, low, high, popularity); horse 3's win entry starts at 60.
    const int win = 44 + 8 * (h - 1), place = 268 + 12 * (h - 1);
    b.Num(win, h, 2).Num(place, h, 2);
    // A scratched horse gets dashes in place of odds and popularity.
    if (f.Out(h)) {
      b.Set(win + 2, "------").Set(place + 2, "----------");
      continue;
    }
    // Blank odds are written as zeros, and rank 0 from Popularity then gives popularity "00".
    b.Set(win + 2, f.Win(h) ? Digits(f.Win(h), 4) : "0000").Num(win + 6, rank[static_cast<size_t>(h)], 2);
    // Place odds follow the win odds with floors of 11 and 12: win 37 gives low max(9, 11) = 11
    // and high max(18, 12) = 18.
    const int low = std::max(f.Win(h) / 4, 11), high = std::max(f.Win(h) / 2, 12);
    b.Set(place + 2, f.Win(h) ? Digits(low, 4) + Digits(high, 4) : "00000000")
        .Num(place + 10, rank[static_cast<size_t>(h)], 2);
  }
  // Bracket quinella entries cover all 36 pairs x <= y of brackets 1 to 8, 9 bytes each from 604,
  // independent of the field; pair 1-1 gets 61 and 8-8 gets 138.
  int k = 0;
  for (int x = 1; x <= 8; ++x)
    for (int y = x; y <= 8; ++y) {
      ++k;
      b.Set(604 + 9 * (k - 1), std::to_string(x) + std::to_string(y))
          .Set(606 + 9 * (k - 1), Digits(50 + 10 * x + y, 5));
    }
  return b.Line();
}

std::string ComboLine(int kind, const FieldOdds& f) {
  static const struct {
    const char* id;
    int length, width, horses, oddsWidth;
    bool ordered;
  } kKinds[7] = {{},
                 {},
                 {"O2", 2042, 13, 2, 6, false},
                 {"O3", 2654, 17, 2, 5, false},
                 {"O4", 4031, 13, 2, 6, true},
                 {"O5", 12293, 15, 3, 6, false},
                 {"O6", 83285, 17, 3, 7, true}};
  // Indexed by kind; slots 0 and 1 are empty, so kind must be 2 to 6.
  const auto& kk = kKinds[kind];
  RecordBuilder b = Ident(kk.id, kk.length, f.announced == "00000000" ? '5' : '1');
  b.Set(28, f.announced).Num(36, f.Runners(), 2).Num(38, f.Runners(), 2).Set(40, "7");
  const int n = f.Runners();
  int k = 0;
  // k counts every slot of the fixed 18-horse numbering, including those beyond the field, so
  // positions never shift: for O2 (13 bytes) pair 1-3 is slot 2 at 41 + 13 = 54.
  auto entry = [&](std::vector<int> horses, int tenths) {
    ++k;
    const int pos = 41 + kk.width * (k - 1);
    for (int h : horses)
      if (h > n) return;  // numbered out of 18; entries beyond the field stay blank
    std::string nums;
    for (int h : horses) nums += Digits(h, 2);
    b.Set(pos, nums);
    // One scratched horse in the combination turns its whole odds field into dashes.
    const bool out = std::any_of(horses.begin(), horses.end(), [&](int h) { return f.Out(h); });
    std::string odds = out ? std::string(static_cast<size_t>(kk.oddsWidth), '-') : Digits(tenths, kk.oddsWidth);
    if (kind == 3) odds += out ? "-----" : Digits(tenths * 2, 5);  // quinella place: low, then high
    // The odds follow the horse numbers, two digits per horse.
    b.Set(pos + 2 * kk.horses, odds);
  };
  // Unordered kinds start each later horse above the previous one; ordered kinds start at 1 and
  // skip repeats.
  for (int a = 1; a <= 18; ++a)
    for (int x = kk.ordered ? 1 : a + 1; x <= 18; ++x) {
      if (x == a) continue;
      if (kk.horses == 2) {
        // For slots beyond the field entry returns before using the odds, so 0 is never written;
        // it only avoids calling Win past the end of the vector.
        const bool real = a <= n && x <= n;
        // Kind 4 takes exacta odds; kinds 2 and 3 take quinella odds, kind 3 adding its doubled
        // high value.
        entry({a, x}, !real ? 0 : kind == 4 ? ExactaTenths(f, a, x) : QuinellaTenths(f, a, x));
        continue;
      }
      for (int y = kk.ordered ? 1 : x + 1; y <= 18; ++y) {
        if (y == a || y == x) continue;
        const bool real = a <= n && x <= n && y <= n;
        // Kind 6 takes trifecta odds; kind 5 takes trio odds.
        entry({a, x, y}, !real ? 0 : kind == 6 ? TrifectaTenths(f, a, x, y) : TrioTenths(f, a, x, y));
      }
    }
  return b.Line();
}

std::string HrLine(const std::vector<int>& placed, const std::vector<int>& refunded) {
  RecordBuilder b = Ident("HR", 719, '2');
  // One flag byte per horse from position 59, so horse h's flag is at 58 + h.
  for (int h : refunded) b.Set(59 + (h - 1), "1");
  // At most five horses are written, 13 bytes each from 142, with payouts 150, 160, 170 and so on
  // by order.
  for (size_t i = 0; i < placed.size() && i < 5; ++i)
    b.Set(142 + 13 * static_cast<int>(i), Digits(placed[i], 2) + Digits(150 + 10 * static_cast<int>(i), 9) + "01");
  // The first horse given is also written at 103 with payout 420.
  if (!placed.empty()) b.Set(103, Digits(placed[0], 2) + Digits(420, 9) + "02");
  return b.Line();
}

std::string DmLine(const std::vector<int>& times, char kubun) {
  RecordBuilder b = Ident("DM", 303, kubun);
  // 15-byte entries from 32 in the order given, numbered from 1; a time over five digits becomes
  // 99999 through Digits.
  for (size_t i = 0; i < times.size(); ++i) {
    const int pos = 32 + 15 * static_cast<int>(i);
    b.Num(pos, static_cast<long long>(i) + 1, 2)
        .Set(pos + 2, Digits(times[i], 5))
        .Set(pos + 7, "0050")
        .Set(pos + 11, "0030");
  }
  return b.Line();
}

std::string UmLine(const std::string& kettoNo, long long flatPrize, int flatStarts) {
  RecordBuilder b(1609, '0');
  b.Set(1, "UM1").Set(12, kettoNo).Set(39, "20190405");
  // Only the flat prize takes a value; the other amount fields are zeros.
  b.Set(1053, Digits(flatPrize, 9)).Set(1062, Digits(0, 9)).Set(1089, Digits(0, 9)).Set(1098, Digits(0, 9));
  // All starts as unplaced runs on turf, right-handed (surface and direction group 2).
  b.Set(1107 + 15, Digits(flatStarts, 3)).Set(1143 + 18 + 15, Digits(flatStarts, 3));
  return b.Line();
}

ViewerStore::ViewerStore() {
  // Runs in the constructor body, after dir_ exists, so each of the five folder settings points
  // inside this store's temporary folder.
  for (int i = 0; i < 5; ++i) settings.Dir[static_cast<size_t>(i)] = DefaultFolder(dir_.path(), i);
}

void ViewerStore::Den(const std::string& name, const std::string& bytes) const {
  // Files go under the race folder's day subfolder for the one race date these fixtures use.
  WriteBytes(settings.DenDir() + kViewerFolder + name, bytes);
}

void ViewerStore::Odz(const std::string& name, const std::string& bytes) const {
  WriteBytes(settings.OdzDir() + kViewerFolder + name, bytes);
}

void ViewerStore::Card(int runners, char kubun, const std::string& track) {
  // One RA file, then one SE file per horse named with its two-digit number.
  Den(std::string("RA") + kViewerKey + ".txt", RaLine(runners, kubun, track));
  for (int h = 1; h <= runners; ++h)
    Den(std::string("SE") + kViewerKey + TwoDigits(h) + ".txt", SeLine(h, runners, kubun));
}

void ViewerStore::FinalOdds(const FieldOdds& f, bool withTrifecta) const {
  // Final win and place odds go in a ZO file; kinds 2 to 5, plus 6 when asked, get their prefixes
  // from kPrefixes by kind.
  Den(std::string("ZO") + kViewerKey + ".txt", O1Line(f));
  static const char* kPrefixes[7] = {"", "", "UO", "WO", "SO", "YO", "QO"};
  for (int kind = 2; kind <= (withTrifecta ? 6 : 5); ++kind)
    Den(std::string(kPrefixes[kind]) + kViewerKey + ".txt", ComboLine(kind, f));
}

void ViewerStore::Snapshot(const FieldOdds& f) const {
  static const char* kPrefixes[7] = {"", "ZO", "UO", "WO", "SO", "YO", "QO"};
  // Each call appends one line per kind to that kind's .odz series, so calls in time order build
  // the history.
  for (int kind = 1; kind <= 6; ++kind)
    Append(settings.OdzDir() + kViewerFolder + kPrefixes[kind] + kViewerKey + ".odz",
           kind == 1 ? O1Line(f) : ComboLine(kind, f));
}

void ViewerStore::Master(int h, long long flatPrize, int flatStarts) const {
  const std::string k = KettoNo(h);
  // Horse 3 gives UM/2019/2019000003/UM2019000003.txt below the master folder.
  WriteBytes(settings.UmaDir() + "UM/" + k.substr(0, 4) + "/" + k + "/UM" + k + ".txt",
             UmLine(k, flatPrize, flatStarts));
}

}  // namespace harbrook::test
