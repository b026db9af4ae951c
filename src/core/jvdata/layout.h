#pragma once
// What a JV-Data record layout is made of, and the one routine that cuts a field out of a record.
// The layouts themselves are tables of fields (jvdata/layouts.h): readers, the store, the demo feed
// and the test records all take their byte positions and record lengths from there.
#include <string>
#include <string_view>
#include <vector>

#include "codes/bytefield.h"

namespace harbrook {

// How JV-Data leaves a field that holds no value: numbers as zeros, half-width text as spaces,
// full-width text as U+3000.
enum class Kind : char {
  kNumber = 'N',
  kAscii = 'A',
  kWide = 'K',
};

// A field of a record: 1-based CP932 byte position and width. A field that repeats (runners,
// combinations, count cells) gives its repeat count and the distance between entries.
struct FieldDef {
  const char* name;
  int pos;
  int width;
  Kind kind = Kind::kNumber;
  int repeat = 1;
  int stride = 0;

  // Byte position of entry n (1-based); 0 when the field has no entry n.
  constexpr int Pos(int n = 1) const { return n >= 1 && n <= repeat ? pos + stride * (n - 1) : 0; }
};

// One record layout: record ID, length in bytes including CR LF, and its fields. Where JV-Data
// delivers a record type in two layouts, the current one points at the older one.
struct Layout {
  const char* id;
  int length;
  std::vector<const FieldDef*> fields;
  const Layout* legacy = nullptr;
};

// The bytes of entry n of a field; empty when the record is too short or there is no entry n. A
// field cut short by the end of the record gives the bytes there are.
inline std::string_view RawOf(std::string_view record, const FieldDef& f, int n = 1) {
  const int pos = f.Pos(n);
  return pos == 0 ? std::string_view() : RawField(record, pos, f.width);
}
// The same decoded to UTF-8 (a half double-byte character at either end reads as a space), and
// without its padding.
std::string TextOf(std::string_view record, const FieldDef& f, int n = 1);
std::string TrimmedOf(std::string_view record, const FieldDef& f, int n = 1);

// The current layout of a record type; nullptr when the type is unknown.
const Layout* LayoutOf(std::string_view id);
// The layout (current or legacy) of a record type whose line is lineLength bytes with its CR LF;
// nullptr when the type is unknown or has no layout of that length.
const Layout* LayoutOf(std::string_view id, size_t lineLength);
// True when the record type is one whose JV-Data length is known.
bool KnownRecordType(std::string_view id);
// True when a line of lineLength bytes (including CR LF) has a JV-Data length of its record type.
// Unknown types always pass.
bool RecordLengthFits(std::string_view id, size_t lineLength);

}  // namespace harbrook
