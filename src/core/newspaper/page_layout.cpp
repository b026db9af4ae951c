/*
 * Layout and race access shared by both pages. InitPage sets a grid to one header row and the
 * columns of the newspaper or pedigree table. PageRace opens a race's RA record and its odds
 * record, reads each runner's SE record into a PageRunner, and builds the two-line title and the
 * silks picture path. SetBracketCell colours the bracket column, and InsertBracketSeparators then
 * puts a thin dark row before each bracket group. Open must come first: it stores the key
 * ReadRunner reads with and the runner count.
 */
#include "newspaper/page_layout.h"

#include <algorithm>

#include "codes/bracket.h"
#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "jvdata/record_file.h"

namespace harbrook {

namespace {

constexpr Rgb kHeaderGrey = FromBgr(0x00F0F0F0);
constexpr Rgb kSelection = FromBgr(0x00FF00FF);
constexpr Rgb kSeparator = FromBgr(0x000F0F0F);

// One page column: width and runner-row alignment, then the header cell's alignment, text and font
// size.
struct PageColumn {
  int width;
  Align align;    // runner rows
  VAlign valign;  // runner rows
  Align headerAlign;
  const char* header;  // lines joined by "\n"
  double headerSize;   // 0: the grid's
};

// The interval columns are one character wide: their heading stands vertically.
constexpr PageColumn kNewsColumns[] = {
    {300, Align::Centre, VAlign::Centre, Align::Centre, "枠", 0},
    {300, Align::Centre, VAlign::Centre, Align::Centre, "馬", 0},
    {3000, Align::Left, VAlign::Centre, Align::Left,
     "　　父系統　　　　オッズ\n　　馬　名　　　　予想PWDM\n　　母　　　　　　Ｂ\n　　母の父　　　　脚　　質\n"
     "　　馬　主　　　　逃先差追",
     0},
    {1000, Align::Centre, VAlign::Bottom, Align::Centre, "勝負服\n生産者\n産地", 0},
    {1000, Align::Centre, VAlign::Centre, Align::Centre, "斤量\n騎手\n性年\n毛色\n本賞金", 0},
    {1000, Align::Centre, VAlign::Centre, Align::Centre, "調教師\n所属\n誕生日\nLuckeyNo\n総賞金", 0},
    {1700, Align::Centre, VAlign::Centre, Align::Centre, "馬場別成績\n距離別成績\n\n左右廻直線", 0},
    {1700, Align::Centre, VAlign::Centre, Align::Centre, "全　　成績\n芝ダ　障害\n短中長距離\n稍重不馬場", 0},
    {280, Align::Centre, VAlign::Centre, Align::Centre, "間\n隔", 9},
    {2630, Align::Left, VAlign::Centre, Align::Right,
     "Quillton仔馬　\n\n前　走　☆：１㌔減　　\n△：２㌔減　　\n▲：３㌔減　　", 0},
    {280, Align::Centre, VAlign::Centre, Align::Centre, "間\n隔", 9},
    {2630, Align::Left, VAlign::Centre, Align::Right,
     "by Mirelund　\n\n前々走　短～１６００ｍ　\n中～２２００ｍ　\n長～３６００ｍ　", 0},
    {280, Align::Centre, VAlign::Centre, Align::Centre, "間\n隔", 9},
    {2630, Align::Left, VAlign::Centre, Align::Right, "            ３走前", 0},
};

constexpr PageColumn kPedigreeColumns[] = {
    {300, Align::Centre, VAlign::Centre, Align::Centre, "枠", 9},
    {300, Align::Centre, VAlign::Centre, Align::Centre, "馬", 0},
    {3200, Align::Left, VAlign::Centre, Align::Left,
     "　　記号父　（注目血統母系）\n　　馬　名\n　　母\n　　馬　主\n　　生産者　産地", 0},
    {1100, Align::Centre, VAlign::Bottom, Align::Centre, "勝負服\nオッズ\n逃先差追\n賞金/出走", 0},
    {1100, Align::Centre, VAlign::Centre, Align::Centre, "斤量\n騎手\n性年\n毛色\n本賞金", 0},
    {1100, Align::Centre, VAlign::Centre, Align::Centre, "調教師\n所属\n誕生日\nLuckeyNo\n総賞金", 0},
    {1700, Align::Centre, VAlign::Centre, Align::Centre, "全　　成績\n芝ダ　障害\n短中長距離\n左右廻直線\n重不良馬場",
     0},
    {3200, Align::Left, VAlign::Centre, Align::Centre, "血統", 0},
    {3200, Align::Left, VAlign::Centre, Align::Centre, "Quillton血統\n\n父系\n\n", 0},
    {3200, Align::Left, VAlign::Centre, Align::Centre, "by Harbrook for JV\n\n母系\n\n", 0},
};

// Clear leaves one row of N columns; the header row is 1200 high, and each column takes its width,
// alignment and header cell from the table.
template <size_t N>
void InitPage(Grid& grid, const PageColumn (&columns)[N]) {
  grid.Clear(1, static_cast<int>(N));
  grid.fontName = "ＭＳ ゴシック";
  grid.fontSize = 10.5;
  grid.headerFontSize = 10.5;
  grid.fixedRows = 1;
  grid.fixedCols = 0;
  grid.headerBackground = kHeaderGrey;
  grid.selectionColour = kSelection;
  grid.resizableCols = grid.resizableRows = true;
  grid.SetRowHeight(0, 1200);
  for (int c = 0; c < static_cast<int>(N); ++c) {
    const PageColumn& col = columns[c];
    GridColumn& gc = grid.Column(c);
    gc.width = col.width;
    gc.align = col.align;
    gc.valign = col.valign;
    Cell& head = grid.At(0, c);
    head.text = col.header;
    head.back = kHeaderGrey;
    head.align = col.headerAlign;
    head.size = col.headerSize;
  }
  grid.currentRow = grid.currentCol = 0;
}

// E.g. ImageUma(3) gives "icon:ImageUma3".
std::string Picture(const char* list, int i) { return "icon:" + std::string(list) + std::to_string(i); }

}  // namespace

std::string ImageUma(int i) { return Picture("ImageUma", i); }
std::string ImageTURF(int i) { return Picture("ImageTURF", i); }
std::string ImageList1(int i) { return Picture("ImageList1_", i); }

void News_InitNewsGrid(Grid& grid, bool forViewer) {
  InitPage(grid, kNewsColumns);
  // The viewer's column-2 heading is the same without "予想PWDM" on its second line.
  if (forViewer)
    grid.At(0, 2).text =
        "　　父系統　　　　オッズ\n　　馬　名\n　　母　　　　　　Ｂ\n　　母の父　　　　脚　　質\n"
        "　　馬　主　　　　逃先差追";
}

void News_InitPedigreeGrid(Grid& grid) { InitPage(grid, kPedigreeColumns); }

bool PageRace::Open(const RaceKey& key) {
  key_ = key;
  // Reset first, so a failed open leaves a count of 0.
  tosu_ = 0;
  const std::filesystem::path ra = paths_.RaceFile(StoreTree::Race, "RA", key).Path();
  if (ra.empty()) return false;
  den_.Jv_Open(ra);
  if (!den_.File()) return false;
  // A field holds at most 28 runners (the odds records' room); a damaged count draws no more.
  tosu_ = std::clamp(ParseInt(den_.Tosu()), 0, vWak::kHorses);
  // The odds record is optional: Open succeeds without it, and ReadRunner and Title check
  // wak_.File().
  wak_.Open(key);
  return true;
}

PageRunner PageRace::ReadRunner(int h) const {
  PageRunner u;
  JvSei sei(settings_);
  if (key_) sei.Open(*key_, h);
  // Without an SE record the runner stays unloaded, with only its bracket number and colours from
  // den_.Wakjun(h).
  if (!sei.File()) {
    int b = den_.Wakjun(h);
    u.WakBack = WakColor(b);
    u.WakFore = Wkcfont(b);
    u.Wak = std::to_string(b);
    return u;
  }
  u.loaded = true;
  u.Wak = sei.Wak();
  int b = ParseInt(u.Wak);
  u.WakBack = sei.WakColor(b);
  u.WakFore = sei.Wkcfont(b);
  u.KettoNo = sei.KettoNo();
  u.Bamei = sei.Bamei();
  u.Sex = sei.Sex();
  u.Blinker = sei.Blinker();
  u.Kisi = sei.Kisi();
  u.Minarai = sei.Minarai();
  u.FutanW = sei.FutanW();
  u.Chok = sei.Chok();
  u.Syozoku = sei.Syozoku();
  u.Tozai = sei.Tozai();
  u.xDate = sei.xDate();
  u.BanusiCode = sei.BanusiCode();
  u.Banusi = sei.Banusi();
  u.Keiro = sei.Keiro();
  u.UmaKigo = sei.UmaKigo();
  u.Age = ParseInt(sei.Age());
  // Odds from the odds record come first; a confirmed SE record then overrides them, and Ijo4
  // stands in when its odds are blank.
  if (wak_.File()) {
    u.Odds = wak_.Tan(h);
    u.Ninki = wak_.TanNinki(h);
  }
  if (sei.DataFile() && sei.DataKubunKakutei()) {
    u.Odds = sei.Odds();
    u.Ninki = sei.Ninki();
    if (TrimBlanks(u.Odds).empty()) u.Odds = sei.Ijo4();
  }
  return u;
}

std::string PageRace::Title() const {
  const JvDen& d = den_;
  std::string title = "      " + d.JvDate() + " [" + d.LuckeyNumber() + "] " + d.Baba() + " " + d.Race() + "R　" +
                      d.Hondai() + " " + d.JokenWide() + " " + d.Juryo() + " " + d.TrackRyaku() + d.Kyori() + "\n" +
                      "      発走 " + d.StartTime() + "       " + d.Kaiji() + "回 " + d.Nichi() + "日 " + d.Sara() +
                      " " + d.Kigo() + " " + d.Track() + " " + d.Fukudai();
  // The odds time is added only when the odds record is stored and GetOdds does not read "0000".
  if (wak_.File() && wak_.GetOdds() != "0000") title += " " + wak_.OddsDate() + " " + wak_.OddsTime() + " 現在";
  return title;
}

std::string PageRace::SilksPicture(const std::string& banusiCode) const {
  // No picture when silks are hidden in settings, the owner code is not all digits, or the file is
  // not stored.
  if (settings_.FukuHide || !IsDigits(banusiCode)) return {};
  const std::filesystem::path bmp = paths_.SilksPicture(banusiCode).Path();
  return !bmp.empty() && IsStoredFile(bmp) ? bmp.string() : std::string();
}

void SetBracketCell(Grid& grid, int r, const PageRunner& runner) {
  grid.SetText(r, 0, runner.Wak);
  grid.SetColours(r, 0, runner.WakFore, runner.WakBack);
}

void InsertBracketSeparators(Grid& grid, int n) {
  std::string last;
  // Each change in column 0 inserts a row at r, pushing the runner to r + 1, where it matches last
  // and is skipped; e.g. brackets 1, 1, 2 become separator, 1, 1, separator, 2. The bound n + 8
  // leaves room for up to eight inserted rows.
  for (int r = 1; r <= std::min(n + 8, grid.Rows() - 1); ++r) {
    if (grid.Text(r, 0) == last) continue;
    last = grid.Text(r, 0);
    grid.InsertRow(r);
    grid.SetRowHeight(r, kSeparatorHeight);  // the runner moves one row down and is met again
  }
  // Every row below the header whose column 0 is empty, the inserted rows among them, is painted
  // across all columns in the separator colour.
  for (int r = grid.fixedRows; r < grid.Rows(); ++r) {
    if (!grid.Text(r, 0).empty()) continue;
    for (int c = 0; c < grid.Cols(); ++c) grid.SetBack(r, c, kSeparator);
  }
}

}  // namespace harbrook
