#pragma once
// The race newspaper page ("Quillton仔馬"): one row per runner with its name block (sire line, dam,
// dam's sire, owner, odds), breeder and silks, jockey and weight, trainer, finishing statistics and
// its last three runs (or two runs and a one-line summary of runs three to eight), ranked by a
// prize-per-start index and marked ◎ ○ ▲ △. Everything is read back from the record store.
#include <array>
#include <string>
#include <vector>

#include "config/settings.h"
#include "newspaper/page_layout.h"
#include "platform/event_pump.h"
#include "tables/grid.h"

namespace harbrook {

// One past run of a horse as the page shows it.
struct NewsRun {
  std::string Kankaku;  // interval from this run to the next later one (today's race for run 1)
  std::string JvDate, Baba;
  // Of that race's RA record (empty when it is not stored).
  std::string RaceName, JokenKigo, Juryo2, Tosu, Pace, TrackKyori, UchiSoto, Jotai;
  // Of the run's SE record.
  std::string Uma, Blinker, Kisi, Minarai, Futan, BataiZogen, Ninki, Odds, ChakuNyusen, Time, TimeDiff, HaronTimeL3,
      IjoRyaku, Kyakusitu;
  std::string ChakuKakutei;  // the final position as a number, empty when it reads 0
  std::string WinName, Corners, RunText;
};

struct NewsUma : PageRunner {
  std::string KisiMark;  // "替", "初" or two spaces
  std::string BirthDay, LuckeyNumber, Breeder, Sanchi;
  std::string StatsText, BandText, GoingText, StyleText, StyleCounts;
  int TurfIcon = 0;  // course fitness code 0 to 9
  std::string PrizeMain, PrizeEarned;
  double PrizeIndex = 0;
  std::string PrizeIndexText;
  std::array<std::string, 15> Pedigree;  // 0 the horse, 1 to 14 the ancestors
  std::array<std::string, 7> BirthYear;  // 0 the horse, 1 to 6 the parents and grandparents
  std::array<NewsRun, 10> Runs;          // 1 the latest
  int sameJockey = 0;                    // past runs ridden by today's jockey
  std::string NameCell, JockeyCell, TrainerCell;
};

class JvNews {
 public:
  explicit JvNews(const Settings& settings, EventPump* pump = nullptr) : settings_(settings), pump_(pump) {}

  // Draws the page of the race into grid, laid out by InitNewsGrid, and its title into label.
  // simple 1: the eight-run view. False when the race record is not stored: grid and label then
  // stay as they are.
  bool Draw(const RaceKey& key, int simple, Grid& grid, std::string& label);

  // The runners of the page drawn last (1 to Tosu; 0 unused).
  const std::vector<NewsUma>& Uma() const { return uma_; }

 private:
  void Uma_Collect(const PageRace& race, int simple);
  void CollectRuns(const PageRace& race, NewsUma& u, int& files);
  void CollectStats(const PageRace& race, NewsUma& u, int files);
  void FillRow(const PageRace& race, Grid& grid, int h, int simple) const;
  void SetHeaders(const PageRace& race, Grid& grid, int simple) const;

  const Settings& settings_;
  EventPump* pump_;
  std::vector<NewsUma> uma_;
};

// The interval cell's colour and weight by run j (1 to 3) and its text.
struct IntervalLook {
  std::string text;
  Rgb fore = kBlack;
  bool coloured = false;
  bool bold = false;
};
IntervalLook IntervalCell(const std::string& kankaku, int j);

}  // namespace harbrook
