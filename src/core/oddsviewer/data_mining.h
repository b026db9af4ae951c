#pragma once
// The data-mining forecasts: the forecast table (left tab "ＤＭ": rank, time and error margins of
// each horse) and the distribution of the forecast times behind the best one (right tab "ＤＭ").
// A race without forecasts shows them only once it has results.
#include "oddsviewer/loaded_race.h"
#include "oddsviewer/viewer_grids.h"

namespace harbrook {

class DataMiningTables : public TableFamily {
 public:
  explicit DataMiningTables(const LoadedRace& race);
  Grid* Find(ViewerGrid grid, bool build) override;
  void Clear() override;

 private:
  void Build();

  const LoadedRace& race_;
  Grid forecasts_, times_;
  bool built_ = false;
};

// The silks table (left tab "勝負服"): each horse's name, sex, age and colour, its owner's silks
// picture and the owner.
class SilksTable : public TableFamily {
 public:
  explicit SilksTable(const LoadedRace& race);
  Grid* Find(ViewerGrid grid, bool build) override;
  void Clear() override;

 private:
  void Build();

  const LoadedRace& race_;
  Grid silks_;
  bool built_ = false;
};

}  // namespace harbrook
