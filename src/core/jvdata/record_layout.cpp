/*
 * Looks up JV-Data record lengths, CR LF included, by two-character record ID in a fixed table.
 * Some types also carry an older layout's length. The functions say whether a type is known,
 * whether a line length fits it, and what its current length is.
 */
#include "jvdata/record_layout.h"

#include <array>

namespace harbrook {
namespace {

struct LengthEntry {
  std::string_view id;
  int current;
  int legacy;  // 0 when the type has one layout
};

// JV-Data record lengths including CR LF (current layout, and the layout before 2023-08-08).
constexpr std::array<LengthEntry, 38> kLengths{{
    {"TK", 21657, 0},   {"RA", 1272, 0},    {"SE", 555, 0},     {"HR", 719, 0},  {"H1", 28955, 0}, {"H6", 102890, 0},
    {"O1", 962, 0},     {"O2", 2042, 0},    {"O3", 2654, 0},    {"O4", 4031, 0}, {"O5", 12293, 0}, {"O6", 83285, 0},
    {"WF", 7215, 0},    {"JG", 80, 0},      {"UM", 1609, 1577}, {"KS", 4173, 0}, {"CH", 3862, 0},  {"BR", 545, 537},
    {"BN", 477, 0},     {"HN", 251, 245},   {"SK", 208, 178},   {"RC", 501, 0},  {"HC", 60, 0},    {"HS", 200, 196},
    {"HY", 123, 0},     {"BT", 6889, 6887}, {"CS", 6829, 0},    {"YS", 382, 0},  {"WH", 847, 0},   {"WE", 42, 0},
    {"AV", 78, 0},      {"JC", 161, 0},     {"TC", 45, 0},      {"CC", 50, 0},   {"DM", 303, 0},   {"TM", 141, 0},
    {"CK", 6870, 6864}, {"WC", 105, 0},
}};

// Linear scan of the table; returns null for an ID that is not in it.
const LengthEntry* Find(std::string_view id) {
  for (const auto& e : kLengths)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace

bool KnownRecordType(std::string_view id) { return Find(id) != nullptr; }

bool RecordLengthFits(std::string_view id, size_t lineLength) {
  const LengthEntry* e = Find(id);
  // Unknown IDs are not checked. A legacy length of 0 is skipped, so HN fits at 251 or 245 bytes
  // and RA only at 1272.
  if (!e) return true;
  return lineLength == static_cast<size_t>(e->current) ||
         (e->legacy != 0 && lineLength == static_cast<size_t>(e->legacy));
}

int RecordLength(std::string_view id) {
  const LengthEntry* e = Find(id);
  return e ? e->current : 0;
}

}  // namespace harbrook
