/*
 * Cuts fields out of a record by their FieldDef, and finds a record type's layout in AllLayouts(),
 * by ID alone or by ID and line length through the legacy chain.
 */
#include "jvdata/layout.h"

#include "codes/bytefield.h"
#include "jvdata/layouts.h"

namespace harbrook {

std::string TextOf(std::string_view record, const FieldDef& f, int n) {
  int pos = f.Pos(n);
  return pos == 0 ? std::string() : Field(record, pos, f.width);
}

std::string TrimmedOf(std::string_view record, const FieldDef& f, int n) { return TrimBlanks(TextOf(record, f, n)); }

const Layout* LayoutOf(std::string_view id) {
  for (const Layout* l : AllLayouts())
    if (id == l->id) return l;
  return nullptr;
}

const Layout* LayoutOf(std::string_view id, size_t lineLength) {
  // Tries the current layout first, then each older one it points to: a 1577-byte UM line misses
  // the 1609-byte table and matches its legacy.
  for (const Layout* l = LayoutOf(id); l; l = l->legacy)
    if (lineLength == static_cast<size_t>(l->length)) return l;
  return nullptr;
}

bool KnownRecordType(std::string_view id) { return LayoutOf(id) != nullptr; }

bool RecordLengthFits(std::string_view id, size_t lineLength) {
  return !KnownRecordType(id) || LayoutOf(id, lineLength) != nullptr;
}

}  // namespace harbrook
