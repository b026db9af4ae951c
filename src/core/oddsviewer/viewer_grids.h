#pragma once
// The odds viewer's grids by name, and what every family of them has in common.
#include "tables/grid.h"

namespace harbrook {

// Every grid the odds viewer shows; the one way to ask the viewer for a grid.
enum class ViewerGrid {
  Card,             // the race card (right tab "出馬表")
  Quinella,         // the odds matrices of the right tabs "馬連",
  Wide,             //   "ワイド",
  Exacta,           //   "馬単",
  Trio,             //   "３連複" (around an axis horse),
  Trifecta,         //   "３連単" (around an axis horse)
  BracketQuinella,  //   and "枠連"
  MultiPairs,       // "マルチ": the two-horse combinations of the marked horses
  PairOrder,        // "人気": quinella or exacta combinations in popularity order
  MultiTriples,     // "マルチ３": the three-horse combinations of the marked horses
  TripleOrder,      // "人気３": trio or trifecta combinations in popularity order
  WinPlace,         // left tab "オッズ": win and place odds, odds gaps, the marks
  Ranks,            // left tab "人気": each horse's rank per bet type
  Payouts,          // left tab "成績"
  Silks,            // left tab "勝負服"
  DataMining,       // left tab "ＤＭ": the data-mining forecasts
  DataMiningTimes,  // right tab "ＤＭ": the forecast times as a distribution
  PrizeRanking,     // right tab "賞金予想": the horses by their prize index
  PrizePairs,       //   and the combinations of its best horses
};

// One pane's or one table family's grids. Each grid shows the loaded race from the first time it
// is asked for after a load; a new load empties them all.
class TableFamily {
 public:
  virtual ~TableFamily() = default;
  // The family's grid of that name; nullptr when the family has no such grid. build: make it show
  // the loaded race first, when it does not yet.
  virtual Grid* Find(ViewerGrid grid, bool build) = 0;
  // A race was loaded (or none): every grid back to its empty layout.
  virtual void Clear() = 0;
};

}  // namespace harbrook
