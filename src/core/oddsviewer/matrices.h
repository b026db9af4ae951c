#pragma once
// The odds matrices (right tabs "馬連", "ワイド", "馬単", "３連複", "３連単", "枠連"): one horse (or
// bracket) per row and column, the odds of their combination where they cross. Each matrix has a
// view that orders its rows and columns (by horse number, win popularity or the bet type's own
// popularity); the trio and trifecta matrices show the combinations with an axis horse.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "oddsviewer/loaded_race.h"
#include "oddsviewer/viewer_grids.h"

namespace harbrook {

// The matrices' bet types, in the order of the view menus and of their settings keys.
namespace matrix {
inline constexpr int kBracket = 0, kQuinella = 1, kWide = 2, kExacta = 3, kTrio = 4, kTrifecta = 5;
inline constexpr int kTypes = 6;
}  // namespace matrix

// The grid of a matrix type (0 to 5).
ViewerGrid MatrixGrid(int type);

class MatrixTables : public TableFamily {
 public:
  explicit MatrixTables(LoadedRace& race);
  Grid* Find(ViewerGrid grid, bool build) override;
  // Also starts the axis lists of the loaded race, with no axis chosen.
  void Clear() override;

  // The view of each bet type (bracket quinella 0..1, the others 0..6); applies from the next
  // build of a matrix.
  const std::array<int16_t, matrix::kTypes>& Views() const { return views_; }
  void SetViews(const std::array<int16_t, matrix::kTypes>& views) { views_ = views; }
  // A view chosen in a matrix menu: that matrix rebuilt in it (the trio and trifecta around the
  // axis chosen in their list, else the win favourite).
  void ChooseView(int type, int view);
  // A horse chosen in the axis list of the trio (type 4) or trifecta (type 5) matrix, index as
  // the list shows it (1 = horse 1): that matrix rebuilt around it.
  void ChooseAxis(int type, int index);

  // The axis lists of the trio and trifecta matrices: entry 0 the bet type, then "01 name" ...
  const std::vector<std::string>& AxisList(int type) const { return axisLists_[type == matrix::kTrifecta ? 1 : 0]; }
  int AxisListIndex(int type) const { return axisIndex_[type == matrix::kTrifecta ? 1 : 0]; }
  // The axis horse the trio or trifecta matrix was last built with; 0 when none (or another type).
  int MatrixAxis(int type) const;

  // Menu captions of the views of a bet type.
  static std::vector<std::string> ViewCaptions(int type);

 private:
  void Build(int type);
  void BuildBracket(int view);
  void BuildHorses(int view, int type, int axis);
  int DefaultAxis(int type) const;
  std::vector<int> HorseOrder(int type, char which) const;

  LoadedRace& race_;
  std::array<Grid, matrix::kTypes> grids_;
  std::array<bool, matrix::kTypes> built_{};
  std::array<int16_t, matrix::kTypes> views_{};
  std::array<std::vector<std::string>, 2> axisLists_;
  std::array<int, 2> axisIndex_{};
  std::array<int, 2> matrixAxis_{};
};

}  // namespace harbrook
