#include "tables/sort.h"

#include <algorithm>
#include <utility>

namespace harbrook {

namespace {

// A count larger than the table, or a key or field past the end of a short row, must not read out
// of range: the count is cut to the rows that exist, a missing key reads as an empty text and a
// missing field is exchanged as an empty cell.
int RowsToSort(std::size_t table_size, long long n) {
  if (n <= 0 || table_size < 2) return 0;
  return static_cast<int>(std::min<long long>(n, static_cast<long long>(table_size) - 1));
}

template <typename Row, typename Cell>
const Cell& KeyOf(const Row& row, long long key, const Cell& empty) {
  return key >= 1 && static_cast<std::size_t>(key) < row.size() ? row[key] : empty;
}

// The one selection procedure: for each position take the first strictly better key from the
// rest, then exchange (also with itself).
template <typename Table, typename Better, typename Exchange>
void SelectionSort(Table& table, int n, Better better, Exchange exchange) {
  for (int i = 1; i <= n; ++i) {
    int m = i;
    for (int j = i + 1; j <= n; ++j) {
      if (better(table[j], table[m])) m = j;
    }
    exchange(table[i], table[m]);
  }
}

template <typename Row, typename Cell>
void ExchangeFields(Row& a, Row& b, long long fields, const Cell& empty) {
  if (&a == &b) return;
  const long long widest = static_cast<long long>(std::max(a.size(), b.size())) - 1;
  const long long top = std::min(fields, widest);
  if (top < 1) return;
  if (a.size() < static_cast<std::size_t>(top) + 1) a.resize(top + 1, empty);
  if (b.size() < static_cast<std::size_t>(top) + 1) b.resize(top + 1, empty);
  for (long long f = 1; f <= top; ++f) std::swap(a[f], b[f]);
}

}  // namespace

bool SortValueLess(const SortValue& a, const SortValue& b) {
  const bool a_number = std::holds_alternative<double>(a);
  const bool b_number = std::holds_alternative<double>(b);
  if (a_number && b_number) return std::get<double>(a) < std::get<double>(b);
  if (a_number != b_number) return a_number;
  // std::string compares bytes as unsigned char; UTF-8 byte order is code point order.
  return std::get<std::string>(a) < std::get<std::string>(b);
}

void Sort::Sort_Min(SortTable& table, int16_t n, int16_t key, int16_t fields) const {
  const SortValue empty{std::string()};
  SelectionSort(
      table, RowsToSort(table.size(), n),
      [&](const auto& a, const auto& b) { return SortValueLess(KeyOf(a, key, empty), KeyOf(b, key, empty)); },
      [&](auto& a, auto& b) { ExchangeFields(a, b, fields, empty); });
}

void Sort::Sort_Min_Text(SortTextList& items, int32_t n) const {
  SelectionSort(
      items, RowsToSort(items.size(), n), [](const std::string& a, const std::string& b) { return a < b; },
      [](std::string& a, std::string& b) { std::swap(a, b); });
}

void Sort::Sort_Max_Text(SortTextList& items, int32_t n) const {
  SelectionSort(
      items, RowsToSort(items.size(), n), [](const std::string& a, const std::string& b) { return a > b; },
      [](std::string& a, std::string& b) { std::swap(a, b); });
}

void Sort::Sort_Min_Preserve_Text(SortTextTable& table, int32_t n, int32_t key, int32_t fields) const {
  const std::string empty;
  SelectionSort(
      table, RowsToSort(table.size(), n),
      [&](const auto& a, const auto& b) { return KeyOf(a, key, empty) < KeyOf(b, key, empty); },
      [&](auto& a, auto& b) { ExchangeFields(a, b, fields, empty); });
}

}  // namespace harbrook
