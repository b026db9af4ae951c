#pragma once
// The race card (right tab "出馬表"): one row per horse with its bracket, finish, name, silks, win
// and place odds, popularities, ranks per bet type, body weight, jockey and trainer.
#include "oddsviewer/loaded_race.h"
#include "oddsviewer/viewer_grids.h"

namespace harbrook {

// The race card's columns a double click opens a person from.
inline constexpr int kCardJockeyCol = 15, kCardTrainerCol = 18;

class RaceCardTable : public TableFamily {
 public:
  explicit RaceCardTable(const LoadedRace& race);
  Grid* Find(ViewerGrid grid, bool build) override;
  void Clear() override;

  // The horse on a data row, whatever order a header click left the rows in; 0 for none.
  int HorseOnRow(int row);

 private:
  void Build();

  const LoadedRace& race_;
  Grid card_;
  bool built_ = false;
};

}  // namespace harbrook
