#pragma once
// Builds fixed-length JV-Data records: blanks everywhere, fields set at 1-based byte positions from
// UTF-8 text (encoded as CP932). The demo feed and the test fixtures both use it.
#include <string>
#include <string_view>

namespace harbrook {

class RecordBuilder {
 public:
  // A record of length bytes (including the CR LF that Line() puts at the end).
  explicit RecordBuilder(int length, char fill = ' ');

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

}  // namespace harbrook
