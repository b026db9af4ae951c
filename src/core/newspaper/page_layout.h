#pragma once
// What the newspaper page and the pedigree page share: their grid layouts, the icon pictures the
// newspaper page names, today's race and its runners as both pages read them, the bracket
// separator rows and the two-line title.
#include <filesystem>
#include <optional>
#include <string>

#include "codes/race_key.h"
#include "config/settings.h"
#include "readers/odds.h"
#include "readers/race.h"
#include "readers/runner.h"
#include "store/store_paths.h"
#include "tables/grid.h"

namespace harbrook {

// The icon lists of the newspaper page as cell picture names ("icon:ImageUma1"); the windows
// register a picture under each. ImageUma 1 colt, 2 filly, 3 gelding; ImageTURF 1 to 9 the course
// fitness codes, 10 no fitness, 11 the statistics column; ImageList1 1 to 28 finishing positions.
inline constexpr int kImageUmaCount = 3, kImageTURFCount = 11, kImageList1Count = 28;
std::string ImageUma(int i);
std::string ImageTURF(int i);
std::string ImageList1(int i);

// The newspaper page's layout with only its header row. forViewer: the odds viewer's tab, whose
// name column header has no forecast heading.
void News_InitNewsGrid(Grid& grid, bool forViewer = false);
// The pedigree page's layout with only its header row.
void News_InitPedigreeGrid(Grid& grid);

// Heights of the page rows, twips.
inline constexpr int kNewsRowHeight = 1330, kPedigreeRowHeight = 1300, kSeparatorHeight = 40;

// One runner of today's race as both pages read it from its SE record and the race's win odds.
struct PageRunner {
  bool loaded = false;  // the SE record loaded; otherwise only the bracket is known
  Rgb WakBack = kWhite, WakFore = kBlack;
  std::string Wak, KettoNo, Bamei, Sex, Blinker, Kisi, Minarai, FutanW, Chok, Syozoku, Tozai, xDate, BanusiCode, Banusi,
      Keiro, UmaKigo;
  int Age = 0;  // read as a number
  std::string Odds, Ninki;
};

// Today's race: its RA record, its win odds and its runners.
class PageRace {
 public:
  explicit PageRace(const Settings& settings) : settings_(settings), paths_(settings), wak_(settings) {}

  // Opens the race record and the win odds of the race; false when the race record did not load
  // (the page is then left as it is).
  bool Open(const RaceKey& key);
  // Runner h (1 to Tosu) read from its SE record; the odds are the win odds, or the final ones.
  PageRunner ReadRunner(int h) const;

  const JvDen& Den() const { return den_; }
  const vWak& Wak() const { return wak_; }
  int Tosu() const { return tosu_; }
  const Settings& settings() const { return settings_; }
  const StorePaths& Paths() const { return paths_; }

  // The page title: two lines, the second followed by the odds time when the odds are interim.
  std::string Title() const;

  // The owner's silks picture when it is stored and pictures are wanted; empty otherwise.
  std::string SilksPicture(const std::string& banusiCode) const;

 private:
  const Settings& settings_;
  StorePaths paths_;
  std::optional<RaceKey> key_;
  JvDen den_;
  vWak wak_;
  int tosu_ = 0;
};

// Fills row r of a page from a runner's bracket: background, text colour and number.
void SetBracketCell(Grid& grid, int r, const PageRunner& runner);

// Inserts a thin dark row above the first runner of every bracket (rows 1 to n + 8 of a page of n
// runners); the first sits right under the header.
void InsertBracketSeparators(Grid& grid, int n);

}  // namespace harbrook
