#pragma once
// The prize-based prediction (right tab "賞金予想"): the horses ranked by their prize index (prize
// money per start per year of age, from the horse masters) with the marks ◎○▲△ of the first four,
// and the combinations of the best horses with their odds ("本紙予想": the six pairs of the first
// four; "穴党専科": the first two with the horses further down).
#include <vector>

#include "oddsviewer/loaded_race.h"
#include "oddsviewer/viewer_grids.h"

namespace harbrook {

class PrizeTables : public TableFamily {
 public:
  explicit PrizeTables(const LoadedRace& race);
  Grid* Find(ViewerGrid grid, bool build) override;
  void Clear() override;

  // Horses in prediction order (position 1 first).
  const std::vector<int>& Order();

 private:
  void Build();
  void BuildPairs(int withPrize);

  const LoadedRace& race_;
  Grid ranking_, pairs_;
  std::vector<int> order_;
  bool built_ = false;
};

}  // namespace harbrook
