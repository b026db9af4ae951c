#pragma once
// Builds JV-Data records. From a layout, a record starts as JV-Data leaves unset fields (numbers as
// zeros, half-width text as spaces, full-width text as U+3000) and fields are set by the layout's
// field tables; tests may also set bytes at raw positions. The demo feed and the test fixtures both
// use it.
#include <initializer_list>
#include <string>
#include <string_view>

#include "jvdata/layout.h"

namespace harbrook {

class RecordBuilder {
 public:
  // A record of length bytes (including the CR LF that Line() puts at the end), all fill.
  explicit RecordBuilder(int length, char fill = ' ');
  // A record of the layout in its unset form, with its record ID.
  explicit RecordBuilder(const Layout& layout);

  // ---- by field; n is the entry of a repeated field (1-based) ----
  // A number right-aligned with zeros (negative values are written as zero).
  RecordBuilder& Num(const FieldDef& f, long long value, int n = 1);
  // UTF-8 text: cut at a character boundary to the width, padded by the field's kind.
  RecordBuilder& Text(const FieldDef& f, std::string_view utf8, int n = 1);
  // ASCII bytes as they are, padded with spaces.
  RecordBuilder& Ascii(const FieldDef& f, std::string_view ascii, int n = 1);
  // Horse or bracket numbers side by side, each in digits bytes ("0512" for 5 and 12).
  RecordBuilder& Numbers(const FieldDef& f, std::initializer_list<int> numbers, int digits, int n = 1);
  // The whole field made of one character ("----" for a cancelled value, blanks).
  RecordBuilder& Fill(const FieldDef& f, char c, int n = 1);

  // ---- by raw 1-based byte position ----
  // Writes text at pos. The CP932 form is cut or padded with spaces to width when width > 0;
  // without a width it is written as it is. Bytes past the record's end are dropped.
  RecordBuilder& Set(int pos, std::string_view text, int width = 0);
  // A number right-aligned with leading zeros in width bytes ("0950").
  RecordBuilder& Num(int pos, long long value, int width);
  // Raw CP932 bytes at pos.
  RecordBuilder& Raw(int pos, std::string_view bytes);

  // The record with its CR LF as the last two bytes (the stored form).
  std::string Line() const;
  // The record without CR LF.
  std::string Record() const;

 private:
  std::string bytes_;  // length - 2 bytes
};

// The CP932 form of text cut to width bytes without splitting a double-byte character, padded with
// full-width spaces (and one space when the width is odd) or with spaces.
std::string WideField(std::string_view utf8, int width);
std::string AsciiField(std::string_view utf8, int width);

}  // namespace harbrook
