#pragma once
// The tables of combinations with the odds of every bet type: the multi-odds of the marked horses
// (right tabs "マルチ" and "マルチ３") and the popularity orders (right tabs "人気" and "人気３").
// A two-horse row shows both horses' win popularities, the combination, the quinella,
// quinella-place, both exacta and the bracket quinella odds with their combinations, and both
// place popularities; a three-horse row the trio and the six trifecta orders.
#include <array>
#include <cstdint>

#include "oddsviewer/loaded_race.h"
#include "oddsviewer/viewer_grids.h"

namespace harbrook {

// The ◎○△ marks: column 0 "1着" ◎, 1 "2着" ○, 2 "3着" △.
class Marks {
 public:
  bool Marked(int col, int horse) const;
  // The number of horses marked in a column.
  int Count(int col) const;
  // Sets or clears one mark; the count always equals the marked horses.
  void Set(int col, int horse, bool on);
  void Clear() { cols_ = {}; }

 private:
  // Element h (1..18) is 1 for a marked horse, element 0 the count of the column.
  std::array<std::array<int16_t, kMaxRunners + 1>, 3> cols_{};
};

// The popularity orders' two kinds: "馬複人気" quinella and trio, "馬単人気" exacta and trifecta.
enum class OrderKind { Unordered, Ordered };

class CombinationTables : public TableFamily {
 public:
  // How the marks make combinations ("マルチオッズ"): ボックス (the ◎ horses with each other),
  // フォーメーション (◎ × ○ × △), 軸２頭ながし (◎ and ○ with any third), 軸１頭ながし (◎ with
  // any two).
  enum Mode { kBox = 0, kFormation = 1, kTwoHorseAxis = 2, kOneHorseAxis = 3 };

  explicit CombinationTables(const LoadedRace& race);
  Grid* Find(ViewerGrid grid, bool build) override;
  void Clear() override;

  // The popularity orders of a kind, rebuilt in full. A race shows the unordered kind first.
  void BuildPairOrder(OrderKind kind);
  void BuildTripleOrder(OrderKind kind);

  int GetMode() const { return mode_; }
  // Chooses how the marks make combinations and rebuilds the multi-odds.
  void ChooseMode(int mode);
  const Marks& GetMarks() const { return marks_; }
  // Sets or clears a mark (col 0..2) and rebuilds the multi-odds.
  void SetMark(int col, int horse, bool on);
  void ClearMarks() { marks_.Clear(); }
  // The multi-odds of one horse with every other ("1頭流し"); horse 0 means horse 1.
  void ShowFlow(int horse);

 private:
  void BuildMultiOdds();
  void PairColumns(Grid& grid, int row, int a, int b) const;
  void TripleColumns(Grid& grid, int row, int a, int b, int c) const;
  void TrifectaColumns(Grid& grid, int row, int a, int b, int c, int firstOrder) const;

  const LoadedRace& race_;
  Grid multiPairs_, pairOrder_, multiTriples_, tripleOrder_;
  bool pairOrderBuilt_ = false, tripleOrderBuilt_ = false;
  Marks marks_;
  int16_t mode_ = kBox;
};

}  // namespace harbrook
