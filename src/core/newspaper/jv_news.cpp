/*
 * Draws one race as a newspaper page in a Grid: one row per runner with name and pedigree, jockey,
 * trainer, statistics, and up to three past runs with the interval before each. Draw opens the
 * race and copies each runner into uma_. Uma_Collect then fills every NewsUma from stored files,
 * through CollectRuns for past runs and CollectStats for the horse and stats records, and builds
 * the cell texts. SetHeaders then writes row 0, and FillRow fills and colours each runner row.
 * When simple is 1, the page shows two full runs plus one summary line per run 3 to 8; any other
 * value shows three full runs. FillRow ranks prize indexes over all of uma_, so every runner must
 * be collected before any row is filled.
 */
#include "newspaper/jv_news.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/narrow.h"
#include "codes/number.h"
#include "config/app_context.h"
#include "jvdata/record_file.h"
#include "newspaper/news_text.h"
#include "readers/horse.h"
#include "readers/master.h"
#include "readers/race_common.h"
#include "tables/sort.h"

namespace harbrook {

namespace {

namespace fs = std::filesystem;

constexpr Rgb kBlue = FromBgr(0x00FF0000), kRed = FromBgr(0x000000FF), kMagenta = FromBgr(0x00FF00FF);

std::string L(std::string_view v, int n) { return FixLeft(v, n); }
std::string R(std::string_view v, int n) { return FixRight(v, n); }
// Takes n of v from position 1, as ByteMid counts them.
std::string Cut(std::string_view v, int n) { return ByteMid(v, 1, n); }
std::string Spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }
bool Contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

// The band letter of today's distance: 短 up to 1600 m, 中 up to 2200 m, 長 beyond; none below 400.
std::string BandLetter(int metres) {
  // Example: 1600 gives 短, 1601 gives 中, 2400 gives 長, and 0 (no distance) gives an empty band,
  // which StatsBlock turns into 14 spaces.
  if (metres < 400) return {};
  return metres <= 1600 ? "短" : metres <= 2200 ? "中" : "長";
}

// The statistics block: overall, today's surface, today's distance band.
template <class Counts>
std::string StatsBlock(const Counts& c, const std::string& surface, const std::string& band,
                       const std::string& bandRecord) {
  // The third line is padded with 14 spaces when there is no band, so the block keeps three lines.
  return "全 " + c.Sei_Total() + "\n" + surface + " " + c.Sei_Baba(surface) + "\n" +
         (band.empty() ? Spaces(14) : band + " " + bandRecord);
}

template <class Counts>
std::string GoingBlock(const Counts& c, const std::string& surface) {
  // The record on today's surface for each of the three going labels 稍, 重 and 不, one per line.
  return "稍 " + c.Sei_Baba_Yaya_OmoFuryo(surface, "稍") + "\n" + "重 " + c.Sei_Baba_Yaya_OmoFuryo(surface, "重") +
         "\n" + "不 " + c.Sei_Baba_Yaya_OmoFuryo(surface, "不");
}

template <class Counts>
std::string StyleCountText(const Counts& c) {
  std::string s;
  // The four running-style counts, each passed through FixNumber at width 2 and joined with "-".
  for (int i = 1; i <= 4; ++i) s += (i > 1 ? "-" : "") + FixNumber(c.Kyakusitu(i), 2);
  return s;
}

// Prize money and the totals of starts the index divides by (P and N).
template <class Counts>
void TakePrizes(const Counts& c, bool jump, NewsUma& u, double& p, double& n) {
  // P starts as the main prize of today's kind (jump or flat), and N as the starts of that kind.
  // When the earned prize is larger, P becomes the earned prize and N becomes all starts minus the
  // other kind's starts. Example: flat, main 500, earned 800, all 12, jump 2, so P is 800 and N is
  // 10.
  const std::string main = jump ? c.RuikeiHonsyoSyogai() : c.RuikeiHonsyoHeiti();
  const std::string earned = jump ? c.RuikeiSyutokuSyogai() : c.RuikeiSyutokuHeichi();
  u.PrizeMain = main;
  u.PrizeEarned = earned;
  p = ParseInt(main);
  n = ParseNumber(jump ? c.Total_Jump() : c.Total_Heichi());
  if (ParseNumber(earned) > p) {
    p = ParseNumber(earned);
    n = ParseNumber(c.Total_ALL()) - ParseNumber(jump ? c.Total_Heichi() : c.Total_Jump());
  }
}

// The corner positions as eleven bytes: "01-02-03-04", or the running style where the early
// corners are missing.
std::string CornersText(const JvSei& s) {
  // c[0] stays unused so that c[i] matches Corner(i). `any` records whether any corner text was
  // present, even "0".
  int c[5] = {};
  bool any = false;
  for (int i = 1; i <= 4; ++i) {
    std::string t = s.Corner(i);
    any = any || !t.empty();
    c[i] = ParseInt(t);
  }
  // No corner text at all gives eleven spaces, the width of a full "01-02-03-04".
  if (!any) return Spaces(11);
  if (c[1] != 0) return CornerText(c[1]) + "-" + CornerText(c[2]) + "-" + CornerText(c[3]) + "-" + CornerText(c[4]);
  // When the first corner is 0, the running style and a space take its place; when the first two
  // are 0, the style and four spaces stand before corners 3 and 4.
  if (c[2] != 0) return s.Kyakusitu() + " " + CornerText(c[2]) + "-" + CornerText(c[3]) + "-" + CornerText(c[4]);
  return s.Kyakusitu() + "    " + CornerText(c[3]) + "-" + CornerText(c[4]);
}

// The text of one run (six lines).
std::string RunLines(const NewsRun& r) {
  std::string tail;
  // The tail ends line six. With no IjoRyaku, it is 16 of the winner's name. When IjoRyaku differs
  // from ChakuNyusen, it is 10 of the name, the full-width crossing place and the code. Otherwise
  // it is 12 of the name and the code.
  if (r.IjoRyaku.empty())
    tail = Cut(r.WinName, 16) + " ";
  else if (r.IjoRyaku != r.ChakuNyusen)
    tail = Cut(r.WinName, 10) + " " + FullWidthNumber(ParseInt(r.ChakuNyusen)) + r.IjoRyaku;
  else
    tail = Cut(r.WinName, 12) + " " + r.IjoRyaku;
  std::string place;
  // A Tosu of 0, or one that does not parse, leaves the place text empty.
  if (ParseInt(r.Tosu) != 0) {
    // Example: Tosu "16", Uma "5", Ninki " 3" gives "16ﾄ  5ﾜ  3人". Without Ninki the mark is 着
    // when a finish place exists, else a full-width space.
    place = R(std::to_string(ParseInt(r.Tosu)), 2) + "ﾄ " + R(std::to_string(ParseInt(r.Uma)), 2) + "ﾜ " +
            R(r.Ninki, 2) +
            (!TrimBlanks(r.Ninki).empty() ? "人"
             : !r.ChakuKakutei.empty()    ? "着"
                                          : "　");
  }
  return r.Baba + " " + ShortDate(r.JvDate) + r.RaceName + "\n" + r.JokenKigo + " " + r.Jotai + " " + place + "\n" +
         r.TrackKyori + " " + r.Kisi + " " + r.Minarai + " " + r.Odds + "\n" + r.Time + " " + r.Futan + r.Juryo2 + " " +
         r.BataiZogen + "\n" + "  " + r.HaronTimeL3 + " " + r.Corners + " " + r.UchiSoto + r.Blinker + "\n" + r.Pace +
         r.TimeDiff + " " + tail;
}

// One line of the eight-run summary (runs 3 to 8).
std::string SummaryLine(const NewsRun& r, int j) {
  // A blank run still gives a newline, so the summary keeps one line per run slot.
  if (TrimBlanks(r.Baba).empty()) return "\n";
  std::string baba = L(r.Baba, 6);
  std::string c = Contains(r.JokenKigo, "牝") ? L(r.JokenKigo, 6) : r.JokenKigo;
  // The finish place, or IjoRyaku when there is none, right-aligned in two places.
  std::string t = !r.ChakuKakutei.empty() ? R(r.ChakuKakutei, 2) : R(r.IjoRyaku, 2);
  return std::to_string(j) + FirstChars(baba, 2) + FirstChars(r.TrackKyori, 3) + " " + c + " " +
         R(std::to_string(ParseInt(r.Tosu)), 2) + "-" + R(r.Ninki, 2) + "-" + t + "\n";
}

// The first line of the name block: the sire line, with the horse symbol when it has one.
std::string SireLine(const NewsUma& u, bool withOdds) {
  // Pedigree[7] is used when it is not blank, else Pedigree[3]. With odds shown, the name is
  // narrowed first to leave room for them.
  std::string name = TrimBlanks(u.Pedigree[7]).empty() ? u.Pedigree[3] : u.Pedigree[7];
  name = withOdds ? L(NarrowText(name), 30) : L(name, 30);
  // The name is cut shorter as the symbol grows, so that the line keeps its width. With odds and a
  // 9-character symbol, no name is shown at all.
  const int symbol = CharCount(u.UmaKigo);
  struct Cuts {
    int three, six, nine, other;
  } cuts = withOdds ? Cuts{8, 4, 0, 10} : Cuts{18, 14, 10, 20};
  switch (symbol) {
    case 3:
      return "   " + u.UmaKigo + " " + Cut(name, cuts.three);
    case 6:
      return "   " + u.UmaKigo + " " + Cut(name, cuts.six);
    case 9:
      return "   " + u.UmaKigo + " " + (cuts.nine > 0 ? Cut(name, cuts.nine) : std::string());
    default:
      return "      " + Cut(name, cuts.other);
  }
}

}  // namespace

// Sets the text and colour of interval k before run j, where j is 1 for the latest run. 連闘 before
// the latest run is magenta. A months-only interval is blue at 3–5 months and bold red above 5 for
// run 1, and blue above 2 months for later runs. An interval with years is bold red for run 1 and
// blue for later runs.
IntervalLook IntervalCell(const std::string& k, int j) {
  IntervalLook look;
  auto colour = [&](Rgb c, bool bold = false) {
    look.fore = c;
    look.coloured = true;
    look.bold = bold;
  };
  if (k == "連闘" && j == 1) colour(kMagenta);
  // 1-based character positions, 0 when absent.
  auto charPos = [&](std::string_view part) {
    size_t b = k.find(part);
    return b == std::string::npos ? 0 : CharCount(std::string_view(k).substr(0, b)) + 1;
  };
  const int y = charPos("年"), m = charPos("ヶ月");
  // Neither 年 nor ヶ月 past the first character: the whole text goes through WideText, and any 連闘
  // colour set above stays.
  if (y < 2 && m < 2) {
    look.text = WideText(k);
  } else if (y < 2) {
    const int months = ParseInt(k);
    if (j == 1 && months >= 3 && months <= 5) colour(kBlue);
    if (j == 1 && months > 5) colour(kRed, true);
    if (j > 1 && months > 2) colour(kBlue);
    // A month count above 9 keeps its narrow digits.
    look.text = months < 0 || months > 9 ? k : WideText(k);
  } else {
    if (j == 1)
      colour(kRed, true);
    else
      colour(kBlue);
    const size_t afterYear = k.find("年") + std::string_view("年").size();
    // Example: "1年10ヶ月" has y = 2, and the text after 年 parses to 10, so only "1年" goes through
    // WideText and "10ヶ月" stays as it is.
    if (m != 0 && ParseInt(k.substr(afterYear)) > 9)
      look.text = WideText(FirstChars(k, y)) + k.substr(FirstChars(k, y).size());
    else
      look.text = WideText(k);
  }
  return look;
}

bool JvNews::Draw(const RaceKey& key, int simple, Grid& grid, std::string& label) {
  PageRace race(settings_);
  // When the race cannot be opened, the grid, label and uma_ are left as they were.
  if (!race.Open(key)) return false;
  if (pump_) pump_->ProcessEvents();
  const int n = race.Tosu();
  // Every slot is reset, so nothing from a previously drawn race remains; slot 0 is unused so that
  // slot h is runner h.
  uma_.assign(static_cast<size_t>(n) + 1, NewsUma{});
  // Only the PageRunner part is assigned; the collected fields start empty.
  for (int h = 1; h <= n; ++h) static_cast<PageRunner&>(uma_[static_cast<size_t>(h)]) = race.ReadRunner(h);
  Uma_Collect(race, simple);

  grid.SetRows(1);
  grid.SetRows(n + 1);
  SetHeaders(race, grid, simple);
  for (int h = 1; h <= n; ++h) FillRow(race, grid, h, simple);
  // Runs after all rows are filled, so the separators see the final rows.
  InsertBracketSeparators(grid, n);
  grid.currentRow = grid.currentCol = 0;
  label = race.Title();
  if (pump_) pump_->ProcessEvents();
  return true;
}

void JvNews::Uma_Collect(const PageRace& race, int simple) {
  const JvDen& den = race.Den();
  for (size_t h = 1; h < uma_.size(); ++h) {
    NewsUma& u = uma_[h];
    if (!u.loaded) continue;
    // Each step of one horse stands alone: a step that fails leaves its fields empty and the
    // next one runs, so the page is always drawn.
    int files = 0;
    // files is passed from CollectRuns to CollectStats. If CollectRuns throws before setting it,
    // it stays 0.
    try {
      CollectRuns(race, u, files);
    } catch (const std::exception&) {
    }
    try {
      CollectStats(race, u, files);
    } catch (const std::exception&) {
    }

    const std::string lastKisi = TrimBlanks(u.Runs[1].Kisi);
    // Blank when there is no last-run jockey or the jockey is unchanged. 替 when today's jockey
    // rode the horse in any collected run. 初 otherwise.
    u.KisiMark = lastKisi.empty() || lastKisi == TrimBlanks(u.Kisi) ? "  " : u.sameJockey > 0 ? "替" : "初";

    std::string oddsText;
    // Odds text appears only when Odds is not blank, and its presence switches SireLine to its
    // narrower cuts.
    if (!TrimBlanks(u.Odds).empty()) oddsText = u.Odds + " (" + FullWidthNumber(ParseInt(u.Ninki)) + ")";
    u.NameCell = SireLine(u, !oddsText.empty()) + " " + oddsText + "\n" + "    " + L(u.Pedigree[1], 22) + "\n" +
                 L(u.Bamei, 26) + "\n" + "    " + L(u.Pedigree[2], 20) + " " + WideText(u.Blinker) + "\n" + "    " +
                 L(u.Pedigree[5], 18) + " " + u.StyleText + "\n" + "    " + L(u.Banusi, 12) + u.StyleCounts;
    u.JockeyCell = u.Minarai + u.FutanW + u.KisiMark + "\n" + TrimBlanks(u.Kisi) + "\n" + "  " + u.Sex +
                   L(FullWidthNumber(u.Age), 4) + "\n" + u.Keiro + "\n" + u.PrizeEarned;
    u.TrainerCell = u.Chok + "\n" + u.Syozoku + "\n" + ShortDate(u.BirthDay, ",") + "\n" +
                    Lucky_Mark(den.LuckeyNumber(), u.LuckeyNumber) + "\n" + u.PrizeMain;

    const int full = simple == 1 ? 2 : 3;
    for (int j = 1; j <= full; ++j) {
      NewsRun& r = u.Runs[static_cast<size_t>(j)];
      if (!TrimBlanks(r.Baba).empty()) r.RunText = RunLines(r);
    }
    // With simple == 1, run slot 3 gets no RunLines text, so the six summary lines build its text
    // from empty.
    if (simple == 1)
      for (int j = 3; j <= 8; ++j) u.Runs[3].RunText += SummaryLine(u.Runs[static_cast<size_t>(j)], j);

    // Without a previous run, slot 2 shows the horse's birth and ownership facts and slot 3 its
    // pedigree. This replaces any summary text built above.
    if (TrimBlanks(u.Runs[1].Baba).empty()) {
      u.Runs[2].RunText = " 誕生 " + u.BirthDay + "\n" + " 産地 " + TrimBlanks(Cut(u.Sanchi, 18)) + "\n" + " 生産 " +
                          TrimBlanks(Cut(u.Breeder, 18)) + "\n" + " 馬主 " + TrimBlanks(Cut(u.Banusi, 18));
      auto g = [&](int a, int b) {
        return Sedai_Cycle(u.BirthYear[static_cast<size_t>(a)], u.BirthYear[static_cast<size_t>(b)]);
      };
      u.Runs[3].RunText = "   " + Cut(u.Pedigree[3], 16) + " " + g(1, 3) + "\n" + "   " + Cut(u.Pedigree[4], 16) + " " +
                          g(1, 4) + "\n" + " " + Cut(u.Pedigree[1], 18) + " " + g(0, 1) + "\n" + " " +
                          Cut(u.Pedigree[2], 18) + " " + g(0, 2) + "\n" + "   " + Cut(u.Pedigree[5], 16) + " " +
                          g(2, 5) + "\n" + "   " + Cut(u.Pedigree[6], 16) + " " + g(2, 6);
    }
  }
}

void JvNews::CollectRuns(const PageRace& race, NewsUma& u, int& files) {
  if (u.KettoNo == "0000000000") return;
  // Slot 0 of the list is a placeholder, so paths are read from index 1 and files excludes it.
  SortTextList paths(1);
  for (const fs::path& run : race.Paths().HorseRuns(u.KettoNo)) paths.push_back(run.string());
  files = static_cast<int>(paths.size()) - 1;
  Sort().Sort_Max_Text(paths, files);

  const JvDen& today = race.Den();
  const std::string todayDate = today.xDate();
  std::string prev = today.JvDate();
  JvSei sei(race.settings());
  JvDen den;
  int j = 0;
  // At most eight runs are kept, taken in the order Sort_Max_Text leaves the paths.
  for (int f = 1; f <= files && j < 8; ++f) {
    sei.Jv_OLD(paths[static_cast<size_t>(f)]);
    if (!sei.File()) continue;
    const std::string date = sei.xDate();
    // Skips runs with no date, runs whose data is not final, and runs dated on or after today's
    // race.
    if (TrimBlanks(date).empty() || !sei.DataKubunKakutei() || !(date < todayDate)) continue;
    NewsRun& r = u.Runs[static_cast<size_t>(++j)];
    // The interval is measured from this run to the run kept just before it in the loop; for the
    // first run it is measured to today's race date.
    if (!prev.empty()) r.Kankaku = Kankaku_Text(sei.JvDate(), prev);
    prev = sei.JvDate();
    r.JvDate = sei.JvDate();
    r.Baba = R(sei.Baba(), 6);
    r.Uma = sei.Uma();
    r.Blinker = sei.Blinker();
    r.Kisi = sei.Kisi();
    r.Minarai = sei.Minarai();
    r.Futan = sei.Futan();
    r.BataiZogen = sei.BataiZogen();
    r.Ninki = sei.Ninki();
    r.Odds = sei.Odds();
    r.ChakuNyusen = sei.ChakuNyusen();
    r.Time = sei.Time();
    r.TimeDiff = sei.TimeDiff();
    r.HaronTimeL3 = sei.HaronTimeL3();
    r.IjoRyaku = sei.IjoRyaku();
    r.Kyakusitu = sei.Kyakusitu();
    const int place = ParseInt(sei.ChakuKakutei());
    r.ChakuKakutei = place == 0 ? std::string() : std::to_string(place);
    r.WinName = sei.ChakuWinName(1);
    // Each past run ridden by today's jockey counts toward the 替 mark in Uma_Collect.
    if (TrimBlanks(r.Kisi) == TrimBlanks(u.Kisi)) ++u.sameJockey;
    r.Corners = CornersText(sei);

    const std::optional<RaceKey> runKey = RaceKey::Parse(sei.DateBabaRace());
    // When the race key does not parse, or no RA file is found, the run keeps its runner fields
    // but its race fields stay empty.
    if (!runKey) continue;
    const fs::path ra = race.Paths().RaceFile(StoreTree::Race, "RA", *runKey).Path();
    if (ra.empty()) continue;
    den.Jv_OLD(ra);
    // An RA file for a different race is ignored in the same way.
    if (!den.File() || den.DateBabaRace() != sei.DateBabaRace()) continue;
    r.RaceName = den.Ryakusyo4();
    r.JokenKigo = den.JokenKigo();
    r.Juryo2 = den.Juryo2();
    r.TrackKyori = den.TrackRyaku() + den.Kyori();
    r.UchiSoto = L(den.TrackUchiSoto(), 4);
    r.Tosu = den.Tosu();
    r.Jotai = L(den.JotaiSiba() + den.JotaiDirt(), 4);
    r.Pace = den.Pace();
  }
}

void JvNews::CollectStats(const PageRace& race, NewsUma& u, int files) {
  const JvDen& today = race.Den();
  const std::string surface = today.TrackRyaku();
  // 障 marks a jump race, which selects the jump prize and start counts in TakePrizes.
  const bool jump = surface == "障";
  const int metres = ParseInt(today.Kyori());
  const std::string band = BandLetter(metres);

  JvUma um;
  const fs::path umPath = race.Paths().HorseFile(u.KettoNo).Path();
  if (!umPath.empty()) um.Jv_Open(umPath);
  JvSYU ck;
  const std::optional<RaceKey> todayKey = RaceKey::Parse(today.DateBabaRace());
  const fs::path ckPath = todayKey ? race.Paths().HorseRaceStats(u.KettoNo, *todayKey).Path() : fs::path();
  if (!ckPath.empty()) ck.Jv_Open(ckPath);

  double p = 0, n = 0;
  // Horse-record fields are used only when the stored record is this horse's.
  if (um.File() && um.KettoNo() == u.KettoNo) {
    u.BirthDay = um.BirthDay();
    u.BirthYear[0] = um.BirthDateYear();
    u.LuckeyNumber = std::to_string(um.LuckeyNumber());
    u.Breeder = um.Breeder();
    u.Sanchi = um.Sanchi();
    u.StatsText = StatsBlock(um, surface, band, um.Sei_Kyori(band));
    // From the horse record, going, style, band and prizes are taken only when there is no stats
    // file; otherwise the stats file below supplies them.
    if (!ck.File()) {
      u.GoingText = GoingBlock(um, surface);
      u.StyleCounts = StyleCountText(um);
      u.StyleText = um.KyakusituText();
      u.BandText = band.empty() ? std::string() : um.Seiseki_Chaku(surface, today.TrackRL(), band);
      TakePrizes(um, jump, u, p, n);
    }
    for (int i = 1; i <= 14; ++i) u.Pedigree[static_cast<size_t>(i)] = um.KettoBamei(i);
    // Ancestors' birth years are read only when the horse has at most two run files; the pedigree
    // block in Uma_Collect uses them.
    if (files <= 2) {
      JvHan han;
      for (int i = 1; i <= 6; ++i) {
        const fs::path hn = race.Paths().BreedingFile(TrimBlanks(um.KettoHansyokuNo(i))).Path();
        if (hn.empty()) continue;
        han.Jv_Open(hn);
        if (han.File()) u.BirthYear[static_cast<size_t>(i)] = han.BirthYear();
      }
    }
  }
  if (ck.File()) {
    // Without a horse record, the statistics block comes from the stats file, with the distance
    // record looked up by today's distance text.
    if (!um.File()) u.StatsText = StatsBlock(ck, surface, band, ck.Sei_Kyori(today.Kyori()));
    if (ck.KettoNo() == u.KettoNo) {
      u.TurfIcon = ck.Seiseki_Chaku_Track(surface, today.BabaNo(), today.Kyori());
      u.StyleCounts = StyleCountText(ck);
      u.StyleText = ck.KyakusituText();
      u.GoingText = GoingBlock(ck, surface);
      TakePrizes(ck, jump, u, p, n);
      u.BandText = ck.Seiseki_Chaku(surface, today.BabaNo(), today.TrackRL(), today.Kyori());
    }
  }
  // Example: P 800, N 10, age 4 gives an index of 20. When any of the three is 0, the index stays
  // 0 and FillRow shows no rank.
  if (p > 0 && n > 0 && u.Age > 0) {
    u.PrizeIndex = p / n / u.Age;
    u.PrizeIndexText = IndexText(u.PrizeIndex);
  }
  // Grouping runs last, because TakePrizes stored the raw texts that P was parsed from.
  u.PrizeMain = Grouped(ParseNumber(u.PrizeMain));
  u.PrizeEarned = Grouped(ParseNumber(u.PrizeEarned));
}

void JvNews::SetHeaders(const PageRace& race, Grid& grid, int simple) const {
  const JvDen& d = race.Den();
  // Five prize lines; only the label of the third line differs between the two layouts.
  auto pl = [&](const std::string& third) {
    auto prize = [&](int k) { return R(GroupedUnit(ParseNumber(d.Honsyokin(k)), "万円"), 10); };
    return "１着 " + prize(1) + "\n" + "２着 " + prize(2) + "\n" + third + prize(3) + "\n" + "４着 " + prize(4) + "\n" +
           "５着 " + prize(5);
  };
  const std::string by = std::string("by ") + AppTitle;
  const std::string bands = "短～１６００ｍ　\n中～２２００ｍ　\n長～３６００ｍ　";
  if (simple == 1) {
    grid.SetText(0, 9, pl("前　走　３着 "));
    grid.SetText(0, 11, "Quillton仔馬　　\n\n前々走　" + bands);
    grid.SetText(
        0, 13, L(by, 18) + "\n\n" + L("３～８走前", 18) + "\n" + L("馬場距離条件", 18) + "\n" + L("頭数人気着順", 18));
  } else {
    grid.SetText(0, 9, "Quillton仔馬　\n\n前　走　☆：１㌔減　　\n△：２㌔減　　\n▲：３㌔減　　");
    grid.SetText(0, 11, by + "　\n\n前々走　" + bands);
    grid.SetText(0, 13, pl("前々走　３着 "));
  }
  const std::string surface = d.TrackRyaku();
  grid.SetText(0, 7, "全　　成績\n芝ダ　障害\n短中長距離\n" + surface + "　稍重不");
  // On turf or dirt, column 6 lists the venue for both surfaces and today's distance on each.
  if (surface != "障") {
    grid.SetText(0, 6,
                 d.Baba() + "　　芝\n" + d.Baba() + "　　ダ\n芝" + WideText(d.Kyori()) + "\nダ" + WideText(d.Kyori()) +
                     "\n左右直芝ダ");
  } else {
    std::string others;
    const std::string v = d.BabaNo();
    // Other venue codes leave column 6 with only its first line.
    if (v == "01" || v == "02" || v == "03" || v == "04" || v == "07" || v == "10")
      others = "東京　　障害\n中山　　障害\n京都　　障害\n阪神　　障害";
    else if (v == "05")
      others = "中山　　障害\n京都　　障害\n阪神　　障害\n新潟　　障害";
    else if (v == "06")
      others = "東京　　障害\n京都　　障害\n阪神　　障害\n新潟　　障害";
    else if (v == "08")
      others = "東京　　障害\n中山　　障害\n阪神　　障害\n中京(名古屋)";
    else if (v == "09")
      others = "東京　　障害\n中山　　障害\n京都　　障害\n中京(名古屋)";
    grid.SetText(0, 6, "平地" + d.Baba() + "障害" + (others.empty() ? "" : "\n" + others));
  }
  grid.SetColWidth(13, simple == 1 ? 2710 : 2630);
}

void JvNews::FillRow(const PageRace& race, Grid& grid, int h, int simple) const {
  const NewsUma& u = uma_[static_cast<size_t>(h)];
  const JvDen& d = race.Den();
  grid.SetRowHeight(h, kNewsRowHeight);
  SetBracketCell(grid, h, u);
  grid.At(h, 3).size = 9;
  grid.SetText(h, 1, std::to_string(h));
  // A runner that is not loaded keeps only its number, bracket cell and font size.
  if (!u.loaded) return;

  // The sex colour is set only when the race conditions do not contain 牝.
  if (!Contains(d.JokenKigo(), "牝")) {
    if (u.Sex == "牝" || u.Sex == "セ") grid.At(h, 1).bold = true;
    if (u.Sex == "牝") grid.SetFore(h, 1, kRed);
    if (u.Sex == "セ") grid.SetFore(h, 1, kBlue);
  }

  Cell& name = grid.At(h, 2);
  name.text = u.NameCell;
  const int sexIcon = u.Sex == "牡" ? 1 : u.Sex == "牝" ? 2 : u.Sex == "セ" ? 3 : 0;
  if (sexIcon > 0) {
    name.picture = ImageUma(sexIcon);
    name.pictureAlign = Align::Left;
    name.pictureVAlign = VAlign::Top;
  }

  // In handicap races, the weight cell is shaded for .5 weights and for the 40.5–52 and 56.9–99
  // ranges; .5 is checked first.
  if (d.Juryo() == "ハンデ") {
    const double weight = ParseNumber(NarrowText(u.FutanW));
    if (Contains(u.FutanW, ".5"))
      grid.SetBack(h, 4, FromBgr(0x00FFE1E1));
    else if (weight >= 40.5 && weight <= 52)
      grid.SetBack(h, 4, FromBgr(0x00D7D7FF));
    else if (weight >= 56.9 && weight <= 99)
      grid.SetBack(h, 4, FromBgr(0x00FFFFE1));
  }

  const int venue = ParseInt(d.BabaNo());
  std::optional<Rgb> trainer;
  // Later matches override earlier ones, so 地 and 外 win over the venue-based colours.
  if (venue >= 3 && venue <= 6 && u.Tozai == "西") trainer = FromBgr(0x00D7FFFF);
  if (venue >= 7 && venue <= 10 && u.Tozai == "東") trainer = FromBgr(0x00D7FFD7);
  if (u.Tozai == "地") trainer = FromBgr(0x00BFDFFF);
  if (u.Tozai == "外") trainer = FromBgr(0x00FFC8FF);
  if (trainer) grid.SetBack(h, 5, *trainer);

  grid.SetText(h, 3, TrimBlanks(Cut(u.Breeder, 10)) + "\n" + TrimBlanks(Cut(u.Sanchi, 10)));
  const std::string surface = d.TrackRyaku();
  if (surface == "芝" || surface == "ダ" || surface == "障")
    grid.At(h, 6).picture = ImageTURF(u.TurfIcon ? u.TurfIcon : 10);
  grid.SetText(h, 6, u.BandText);
  grid.At(h, 7).picture = ImageTURF(11);
  grid.SetText(h, 7, u.StatsText + "\n" + u.GoingText);

  if (u.PrizeIndex > 0) {
    // The rank is 1 plus the number of other runners with a higher positive index, so ties share a
    // rank. Example: indexes 20, 30, 20 give ranks 2, 1, 2.
    int k = 1;
    for (size_t o = 1; o < uma_.size(); ++o)
      if (static_cast<int>(o) != h && uma_[o].PrizeIndex > 0 && uma_[o].PrizeIndex > u.PrizeIndex) ++k;
    grid.SetText(h, 4, u.JockeyCell + "\n" + MarkText(k));
    grid.SetText(h, 5, u.TrainerCell + "\n" + u.PrizeIndexText);
  } else {
    grid.SetText(h, 4, u.JockeyCell);
    grid.SetText(h, 5, u.TrainerCell);
  }

  const std::string silks = race.SilksPicture(u.BanusiCode);
  if (!silks.empty()) {
    Cell& c = grid.At(h, 3);
    c.picture = silks;
    c.pictureAlign = Align::Centre;
    c.pictureVAlign = VAlign::Top;
  }

  for (int j = 1; j <= 3; ++j) {
    const NewsRun& r = u.Runs[static_cast<size_t>(j)];
    if (!r.RunText.empty()) {
      // Runs 1 to 3 go to columns 9, 11 and 13, and each interval to the column just left of its
      // run.
      Cell& c = grid.At(h, 2 * j + 7);
      const int f = ParseInt(r.ChakuKakutei);
      if (simple == 1 && j == 3) {
        c.text = r.RunText;
      } else if (f >= 1 && f <= kImageList1Count) {
        c.text = r.RunText;
        c.picture = ImageList1(f);
        c.pictureAlign = Align::Right;
        c.pictureVAlign = VAlign::Top;
      } else {
        c.text = r.RunText + " " + FullWidthNumber(f);
      }
    }
    Cell& gap = grid.At(h, 2 * j + 6);
    gap.size = 9;
    // The interval cell is filled even when its run is empty; its foreground changes only when
    // coloured, but bold is always reset.
    IntervalLook look = IntervalCell(r.Kankaku, j);
    gap.text = StackedText(look.text);
    if (look.coloured) gap.fore = look.fore;
    gap.bold = look.bold;
  }
}

}  // namespace harbrook
