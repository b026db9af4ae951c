/*
 * Tests the Sort helpers, which order 1-based tables in place: row 0 is never touched, a count
 * says how many rows take part, a key column picks the field compared, and a moved count limits
 * which fields travel with the key. MixedTable builds rows of (empty, key, label) and Labels reads
 * the labels back, so text like "bdca" shows the final row order. The tests pin down how equal
 * keys end, numbers before texts, text lists in both directions, and clamping of oversized counts
 * and short rows.
 */
#include "tables/sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrook {
namespace {

// Rows of (key, label); row 0 unused.
SortTable MixedTable(const std::vector<std::pair<SortValue, std::string>>& rows) {
  SortTable table(1);
  // Field 1 holds the key and field 2 the label, matching key column 1 and moved count 2 in the
  // calls below.
  for (const auto& [key, label] : rows) table.push_back({SortValue(), key, SortValue(label)});
  return table;
}

std::string Labels(const SortTable& table) {
  std::string out;
  // std::get throws if a label is not held as a string.
  for (std::size_t r = 1; r < table.size(); ++r) out += std::get<std::string>(table[r][2]);
  return out;
}

TEST(SortTest, SortMinEqualKeysEndWhereTheSelectionLeavesThem) {
  // Keys a=3 b=1 c=3 d=2: the first pass swaps a to the back, so c passes a.
  SortTable table = MixedTable({{3.0, "a"}, {1.0, "b"}, {3.0, "c"}, {2.0, "d"}});
  Sort().Sort_Min(table, 4, 1, 2);
  // So the sort is not stable: a came before c but ends after it.
  EXPECT_EQ(Labels(table), "bdca");
}

TEST(SortTest, SortMinPutsTextsAfterNumbers) {
  SortTable table = MixedTable(
      {{std::string("ﾄﾘｹｼ"), "x"}, {12.5, "a"}, {std::string("B"), "z"}, {2.0, "b"}, {std::string("A"), "y"}});
  Sort().Sort_Min(table, 5, 1, 2);
  // Numbers 2 and 12.5 first, then the texts A, B and the katakana one.
  EXPECT_EQ(Labels(table), "bayzx");
}

TEST(SortTest, FieldsAboveTheMovedCountStayPut) {
  SortTable table = MixedTable({{2.0, "a"}, {1.0, "b"}});
  Sort().Sort_Min(table, 2, 1, 1);  // only the key moves
  // The keys are sorted but the labels stayed, so each label now sits beside another row's key.
  EXPECT_EQ(std::get<double>(table[1][1]), 1.0);
  EXPECT_EQ(Labels(table), "ab");
}

TEST(SortTest, OneItemOrNoneIsUnchanged) {
  SortTable one = MixedTable({{7.0, "a"}});
  Sort().Sort_Min(one, 1, 1, 2);
  EXPECT_EQ(Labels(one), "a");
  SortTable two = MixedTable({{2.0, "a"}, {1.0, "b"}});
  // A count of zero or below leaves the table as it was.
  Sort().Sort_Min(two, 0, 1, 2);
  Sort().Sort_Min(two, -3, 1, 2);
  EXPECT_EQ(Labels(two), "ab");
}

TEST(SortTest, TextListsAscendingAndDescending) {
  SortTextList items = {"", "b", "a", "c", "a"};
  Sort().Sort_Min_Text(items, 4);
  // Index 0 is outside the sort, so the empty string there stays first in both directions.
  EXPECT_EQ(items, (SortTextList{"", "a", "a", "b", "c"}));
  Sort().Sort_Max_Text(items, 4);
  EXPECT_EQ(items, (SortTextList{"", "c", "b", "a", "a"}));
}

TEST(SortTest, PreserveTextSortsByKeyAndMovesTheRow) {
  // Equal keys "1" reorder exactly like the mixed sort: a/c swap places.
  SortTextTable table = {{}, {"", "3", "a"}, {"", "1", "b"}, {"", "3", "c"}, {"", "2", "d"}};
  Sort().Sort_Min_Preserve_Text(table, 4, 1, 2);
  std::string labels;
  for (std::size_t r = 1; r < table.size(); ++r) labels += table[r][2];
  EXPECT_EQ(labels, "bdca");
  // Texts compare by character code: "10" sorts before "9".
  SortTextTable numbers = {{}, {"", "9"}, {"", "10"}};
  Sort().Sort_Min_Preserve_Text(numbers, 2, 1, 1);
  // Byte order puts "1" before "9", so "10" now leads.
  EXPECT_EQ(numbers[1][1], "10");
}

TEST(SortTest, OversizedCountsAndShortRowsStayInRange) {
  SortTextTable table = {{}, {"", "b"}, {"", "a", "x"}};
  // Counts far past the table are held to the rows and fields that exist; row 2's "x" moved with
  // its key "a".
  Sort().Sort_Min_Preserve_Text(table, 1000000, 1, 1000000);
  EXPECT_EQ(table[1][1], "a");
  EXPECT_EQ(table[1][2], "x");
  EXPECT_EQ(table[2][1], "b");
  SortTable mixed = {{}, {SortValue(), 2.0}, {SortValue()}};  // row 2 has no key: empty text, last
  Sort().Sort_Min(mixed, 30000, 1, 30000);
  EXPECT_EQ(std::get<double>(mixed[1][1]), 2.0);
  SortTextList items = {"", "b", "a"};
  // A count past the list's end still sorts the two items, putting "b" first.
  Sort().Sort_Max_Text(items, 99);
  EXPECT_EQ(items[1], "b");
  SortTextList empty;
  // An empty list with a positive count stays empty.
  Sort().Sort_Min_Text(empty, 5);
  EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace harbrook
