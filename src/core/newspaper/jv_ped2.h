#pragma once
// The pedigree page ("Quillton血統"): the runners of one race with three generations of ancestors,
// each with a generation value from the birth years, a mark for runners whose dam line repeats the
// same value, and beside them owner, breeder, origin, odds, running style, prize money per start
// and finishing statistics.
#include <array>
#include <string>
#include <vector>

#include "config/settings.h"
#include "newspaper/page_layout.h"
#include "platform/event_pump.h"
#include "tables/grid.h"

namespace harbrook {

struct PedUma : PageRunner {
  std::string AgeText;  // the age in full-width digits
  std::string BirthDay, LuckeyNumber, Breeder, Sanchi;
  std::string StatsText, StyleCounts, StyleText;
  std::string PrizeMain, PrizeEarned, PrizePerStart;
  std::array<std::string, 15> Pedigree;   // 0 the horse; 1 sire, 2 dam, 3 to 6 grandparents, 7 to 14
  std::array<std::string, 15> BirthYear;  // the same order
  std::array<std::string, 15> Sedai;      // 1 to 14: generation values against the parents
  std::string BokeiMark;  // "<母母>", "<母母母>", "<母母父>", "<母父>", "<母父母>" or empty
  std::string NameCell, JockeyCell, TrainerCell;
  std::array<std::string, 4> PedCell;  // 1 to 3
};

class JvPED2 {
 public:
  explicit JvPED2(const Settings& settings, EventPump* pump = nullptr) : settings_(settings), pump_(pump) {}

  // Draws the page of the race into grid, laid out by InitPedigreeGrid, and its title into label.
  // False when the race record is not stored: grid and label then stay as they are.
  bool Draw(const RaceKey& key, Grid& grid, std::string& label);

  const std::vector<PedUma>& Uma() const { return uma_; }

 private:
  void Ped_Collect(const PageRace& race);
  void FillRow(const PageRace& race, Grid& grid, int h) const;

  const Settings& settings_;
  EventPump* pump_;
  std::vector<PedUma> uma_;
};

// The generation values 1 to 14 of birth years 0 (the horse) to 14 (its ancestors), each against
// its own parents: 1 and 2 the horse's parents, 3 to 6 the grandparents, 7 to 14 the third
// generation.
std::array<std::string, 15> SedaiValues(const std::array<std::string, 15>& birthYears);
// The dam-line mark of generation values.
std::string BokeiMark(const std::array<std::string, 15>& sedai);

}  // namespace harbrook
