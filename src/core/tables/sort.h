#pragma once
// Selection sorts over the small 1-based tables the program builds in memory (odds orders, staff
// tables, past runs). The exact order of comparisons and swaps decides where equal keys end up, and
// the popularity tables show that order, so these must never be replaced by a library sort.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace harbrook {

// A cell of a mixed table: a number or a text. Any number sorts before any text.
using SortValue = std::variant<double, std::string>;

// Tables are 1-based in both directions: row 0 and field 0 of each row are unused.
using SortTable = std::vector<std::vector<SortValue>>;
using SortTextTable = std::vector<std::vector<std::string>>;
using SortTextList = std::vector<std::string>;  // item 0 unused

class Sort {
 public:
  // Ascending by field `key`; each exchange moves fields 1..fields of the two rows.
  void Sort_Min(SortTable& table, int16_t n, int16_t key, int16_t fields) const;
  void Sort_Min_Text(SortTextList& items, int32_t n) const;
  void Sort_Max_Text(SortTextList& items, int32_t n) const;
  // Ascending by text field `key`; each exchange moves fields 1..fields of the two rows.
  void Sort_Min_Preserve_Text(SortTextTable& table, int32_t n, int32_t key, int32_t fields) const;
};

// Mixed-value order: numbers numerically, texts by character code, numbers before texts.
bool SortValueLess(const SortValue& a, const SortValue& b);

}  // namespace harbrook
