/*
 * Builds the argument lists that property tables read their groups with, and the label an argument
 * list shows after a property name. Ints and Words give one-value lists, Product joins two lists
 * into every combination, and Pairs and Triples give combinations of 1..n. All of them return
 * plain vectors that the table keeps.
 */
#include "readers/property_table.h"

namespace harbrook {

std::string ArgLabel(const PropertyArgs& args) {
  std::string out;
  for (const PropertyArg& a : args) {
    if (!out.empty()) out += ",";
    // An int is written as its decimal digits and a text as it stands, so {3, "A"} gives "3,A".
    out += std::holds_alternative<int>(a) ? std::to_string(std::get<int>(a)) : std::get<std::string>(a);
  }
  return out;
}

std::vector<PropertyArgs> Ints(int from, int to) {
  std::vector<PropertyArgs> out;
  // When from > to the list is empty, so the group is read with no values at all.
  for (int i = from; i <= to; ++i) out.push_back({i});
  return out;
}

std::vector<PropertyArgs> Words(std::initializer_list<const char*> words) {
  std::vector<PropertyArgs> out;
  for (const char* w : words) out.push_back({std::string(w)});
  return out;
}

std::vector<PropertyArgs> Product(const std::vector<PropertyArgs>& a, const std::vector<PropertyArgs>& b) {
  std::vector<PropertyArgs> out;
  for (const PropertyArgs& x : a)
    for (const PropertyArgs& y : b) {
      PropertyArgs both = x;
      both.insert(both.end(), y.begin(), y.end());
      out.push_back(std::move(both));
    }
  return out;
}

std::vector<PropertyArgs> Pairs(int n, bool ordered) {
  std::vector<PropertyArgs> out;
  for (int a = 1; a <= n; ++a)
    for (int b = ordered ? 1 : a + 1; b <= n; ++b)
      if (a != b) out.push_back({a, b});
  return out;
}

std::vector<PropertyArgs> Triples(int n, bool ordered) {
  std::vector<PropertyArgs> out;
  for (int a = 1; a <= n; ++a)
    for (int b = ordered ? 1 : a + 1; b <= n; ++b)
      for (int c = ordered ? 1 : b + 1; c <= n; ++c)
        if (a != b && b != c && a != c) out.push_back({a, b, c});
  return out;
}

}  // namespace harbrook
