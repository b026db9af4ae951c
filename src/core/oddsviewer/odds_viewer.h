#pragma once
// The odds viewer's race: everything the viewer shows about one race, built here and only displayed
// by a window. One OddsViewer holds the race's readers, the per-horse rows (UmaRows), every grid of
// the viewer, the status panels and the caption; the viewer's options (odds reading time, matrix
// views, marks, multi-odds mode) are its inputs. The viewer window and `jvtool viewer` drive the
// same object.
//
// How a window uses it:
//   construction          prepares every grid's header row and layout (no race)
//   oddsTime, ViewIndex   set from the settings file at window load; oddsTime applies from the next
//                         load, ViewIndex from the next build of a matrix
//   Race_Reset()          a meeting day was selected: no race, every table cleared
//   SelectRace(key)       a race was selected: load, show, marks cleared
//   Reload()              after a download: the same race again, marks kept
//   ChooseMultiMode(i)    Option1(i)
//   ToggleMark(row, col)  left click in MSFlexGrid4(0) columns 2 to 4 (rebuilds the multi-odds)
//   ClearMarkCells()      "◎○△クリア": empties the mark cells, the marks themselves stay
//   FlowFromRow(row)      double click on a row of MSFlexGrid4(0)
//   Ninki_Ren(k), Ninki_Ren3(k)   the buttons "馬複人気" (0) and "馬単人気" (1)
//   ChooseView(type, i)   a matrix menu: type 0 bracket quinella, 1 to 5 the kinds 1 to 5
//   ChooseAxis(kind, i)   a choice in Combo4 (kind 4) or Combo5 (kind 5), i the list index
//   SortByHeader(g, col)  a click on a header cell of a sortable grid
//   ClickPick(g, row, col) a click that picks a bet (cyan) where that grid allows picks
// What it shows: the grids (MSFlexGrid1 ... MSFlexGridPrize, by spec name or through GridOf),
// Caption(), StatusPanel(1..7), the axis lists of Combo4/Combo5 (AxisList, AxisListIndex); a race
// load also sets the print title of the settings record it was given (PrintTitle()).
// Every table is rebuilt in full by the call that builds it; a window redraws after any call.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "readers/notice.h"
#include "readers/odds.h"
#include "readers/payout.h"
#include "readers/race.h"
#include "tables/colour.h"
#include "tables/grid.h"

namespace harbrook {

// A race has at most 18 runners; every combination table is numbered out of 18.
inline constexpr int kMaxRunners = 18;

// The loaded race's values of one horse (index = horse number).
struct UmaRow {
  bool Found = false;  // its runner record was read; the rest stays empty otherwise
  Rgb WakBack = 0, WakFore = 0;
  int Wak = 0;
  std::string Bamei, Sex, Keiro;
  int Age = 0;
  std::string Kisi, KisiCode, Minarai, Futan, Chok, ChokCode, BanusiCode, Banusi;
  std::string Batai, Zogen;
  std::string Tan, FukL, FukH, TanNinki, FukNinki;
  std::string DataMiningRank, DataMiningTime, DataMiningGosaP, DataMiningGosaM, DataMiningValue;
  std::string Chaku, Ijo;
  double PrizeIndex = 0;
  std::string Silks;  // the owner's silks picture when it exists, else empty
};

// The ◎○△ marks: column 0 "1着" ◎, 1 "2着" ○, 2 "3着" △; element h (1..18) is 1 for a marked horse,
// element 0 the number of marked horses of the column.
struct MarkSel {
  std::array<std::array<int16_t, kMaxRunners + 1>, 3> cols{};
  bool Marked(int col, int horse) const;
  int Count(int col) const;
  // Sets or clears one mark; the count always equals the marked elements.
  void Set(int col, int horse, bool on);
  void Clear() { cols = {}; }
};

// The readers of the loaded race, recreated for every race.
struct RaceReaders {
  explicit RaceReaders(const Settings& s) : den(s), pay(s), wak(s), uma(s), wide(s), tan(s), fuk(s), tan3(s) {}
  vDen den;
  vPay pay;
  vWak wak;
  vUma uma;
  vWide wide;
  vTan tan;
  vFuk fuk;
  vTan3 tan3;
  vTkg tkg;
  vDmt dmt;
};

// Opens the six odds readers of a race at a snapshot time (empty: the latest) and computes the
// popularity orders the tables use, as a race load does.
void OpenRaceOdds(RaceReaders& readers, const std::string& folder, const std::string& key, const std::string& when);

// The viewer's grids, for the calls that take one by name.
enum class ViewerGrid {
  Card,        // MSFlexGrid1(0) race card
  UmaRen,      // MSFlexGrid1(1) quinella matrix
  Wide,        // MSFlexGrid1(2) quinella-place matrix
  UmaTan,      // MSFlexGrid1(3) exacta matrix
  SanFuku,     // MSFlexGrid1(4) trio matrix
  SanTan,      // MSFlexGrid1(5) trifecta matrix
  WakuRen,     // MSFlexGrid1(6) bracket quinella matrix
  Multi,       // MSFlexGrid2(0)
  Ninki,       // MSFlexGrid2(1)
  Multi3,      // MSFlexGrid3(0)
  Ninki3,      // MSFlexGrid3(1)
  WinPlace,    // MSFlexGrid4(0)
  Rank,        // MSFlexGrid4(1)
  Pay,         // MSFlexGrid4(2)
  Silks,       // MSFlexGrid8
  DataMining,  // MSFlexGrid9
  DmTime,      // MSFlexGrid10
  Prize,       // MSFlexGridPrize(0)
  PrizePairs,  // MSFlexGridPrize(1)
};

class OddsViewer {
 public:
  explicit OddsViewer(Settings& settings);
  OddsViewer(const OddsViewer&) = delete;
  OddsViewer& operator=(const OddsViewer&) = delete;

  // ---- inputs ----
  OddsTimeChoice oddsTime;
  // Matrix view per bet type: 0 bracket quinella (0..1), 1 to 5 the kinds 1 to 5 (0..6).
  std::array<int16_t, 6> ViewIndex{};
  MarkSel marks;
  int16_t MultiMode = 0;

  // ---- race ----
  void Race_Reset();
  // folder: YYYY/YYYYMMDD/; key: YYYYMMDDJJRR; race: the race number as listed.
  void Race_Load(const std::string& folder, const std::string& key, const std::string& race);
  void Race_Show();
  // Race_Load and Race_Show of the race with this key, then the marks cleared.
  void SelectRace(const std::string& key);
  // The selected race loaded and shown again; the marks stay.
  void Reload();
  bool Loaded() const { return readers_->den.File(); }

  // ---- tables (each rebuilds its grids in full) ----
  void Ninki_Table();
  void Multi_Odds(int mode);
  void Multi_Uma(int horse);
  void Ninki_Ren(int kind);
  void Ninki_Ren3(int kind);
  void Wak_Matrix(int view);
  void Odds_Matrix(int view, int kind, int axis);
  void Pay_Table();
  void DM_Show();
  void Fuku_Show();

  // ---- window actions ----
  void ChooseMultiMode(int mode);
  // A click in MSFlexGrid4(0): columns 2 to 4 of a data row toggle that mark of the row's horse and
  // rebuild the multi-odds. False when the click was not on a mark cell.
  bool ToggleMark(int row, int col);
  // Sets or clears mark column col (0..2) of a horse, shown in the win/place table, and rebuilds
  // the multi-odds; what ToggleMark does for the horse's row.
  void SetMark(int col, int horse, bool on);
  void ClearMarkCells();
  void FlowFromRow(int row);
  void ChooseView(int type, int view);
  void ChooseAxis(int kind, int index);
  // Ascending sort on a header click, for the grids whose header sorts; false for the others.
  bool SortByHeader(ViewerGrid grid, int col);
  static bool HeaderSorts(ViewerGrid grid);
  // Toggles a bet pick where the grid takes picks (odds cells of data rows); false elsewhere.
  bool ClickPick(ViewerGrid grid, int row, int col);

  // ---- what the window shows ----
  std::array<Grid, 7> MSFlexGrid1;  // 0 race card, 1-5 matrices of kinds 1-5, 6 bracket quinella
  std::array<Grid, 2> MSFlexGrid2;  // 0 multi-odds, 1 quinella/exacta order
  std::array<Grid, 2> MSFlexGrid3;  // 0 three-horse multi-odds, 1 trio/trifecta order
  std::array<Grid, 3> MSFlexGrid4;  // 0 win/place, 1 ranks, 2 payouts
  Grid MSFlexGrid8, MSFlexGrid9, MSFlexGrid10;
  std::array<Grid, 2> MSFlexGridPrize;
  Grid& GridOf(ViewerGrid grid);
  const Grid& GridOf(ViewerGrid grid) const;

  const std::string& Caption() const { return caption_; }
  // Panels 1 to 7 of the status bar.
  const std::string& StatusPanel(int i) const;
  const std::string& PrintTitle() const { return settings_.PrintTitle; }
  // The loaded race as a print title: venue, race, name and class; empty without a race.
  std::string RaceTitle() const;
  // The axis lists of the trio and trifecta matrices: entry 0 the bet type, then "01 name" ...
  const std::vector<std::string>& AxisList(int kind) const { return axisLists_[kind == 5 ? 1 : 0]; }
  int AxisListIndex(int kind) const { return axisIndex_[kind == 5 ? 1 : 0]; }
  // The axis horse the trio (4) or trifecta (5) matrix was last built with; 0 when none.
  int MatrixAxis(int kind) const { return kind == 4 || kind == 5 ? matrixAxis_[kind - 4] : 0; }

  // ---- the loaded race ----
  const RaceReaders& Readers() const { return *readers_; }
  int RaceTosu() const { return raceTosu_; }
  // Horse h's row (1..RaceTosu); an empty row outside.
  const UmaRow& Row(int horse) const;
  // The horse on a data row of the race card, whatever order a header click left the rows in;
  // 0 for none.
  int CardHorse(int row) const;
  const std::string& DMTopValue() const { return dmTopValue_; }
  // Horses in prize-prediction order (position 1 first).
  const std::vector<int>& PrizeOrder() const { return prizeOrder_; }

  // Menu captions of the matrix views of a bet type (0 bracket quinella, 1 to 5 the kinds).
  static std::vector<std::string> ViewCaptions(int type);

 private:
  void ClearTables();
  void RaceCard();
  void PrizePrediction();
  void PrizePairs(int withPrize);
  void LoadHorse(int h, const std::string& folder, const std::string& key);
  void RankColumns(Grid& grid, int rankCol, int wideCol, int tanCol);
  void PairColumns(Grid& grid, int row, int a, int b);
  void TripleColumns(Grid& grid, int row, int a, int b, int c);
  void TrifectaColumns(Grid& grid, int row, int a, int b, int c, int firstOrder);
  void AxisLists();
  int DefaultAxis(int kind) const;
  std::vector<int> HorseOrder(int kind, char which) const;
  std::string SilksFile(const std::string& ownerCode) const;

  Settings& settings_;
  std::unique_ptr<RaceReaders> readers_;
  std::string folder_, key_, race_;  // the selected race
  int raceTosu_ = 0;
  std::vector<UmaRow> rows_;  // 1-based
  std::string dmTopValue_;
  std::vector<int> prizeOrder_;
  std::string caption_;
  std::array<std::string, 8> panels_;
  std::array<std::vector<std::string>, 2> axisLists_;
  std::array<int, 2> axisIndex_{};
  std::array<int, 2> matrixAxis_{};
};

}  // namespace harbrook
