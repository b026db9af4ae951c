#include "jvdata/record_builder.h"

#include <cstdio>

#include "platform/sjis.h"

namespace harbrook {

RecordBuilder::RecordBuilder(int length, char fill) : bytes_(static_cast<size_t>(length > 2 ? length - 2 : 0), fill) {}

RecordBuilder& RecordBuilder::Raw(int pos, std::string_view bytes) {
  if (pos < 1) return *this;
  for (size_t i = 0; i < bytes.size(); ++i) {
    size_t at = static_cast<size_t>(pos - 1) + i;
    if (at >= bytes_.size()) break;
    bytes_[at] = bytes[i];
  }
  return *this;
}

RecordBuilder& RecordBuilder::Set(int pos, std::string_view text, int width) {
  std::string enc = Utf8ToSjis(text);
  if (width > 0) enc.resize(static_cast<size_t>(width), ' ');
  return Raw(pos, enc);
}

RecordBuilder& RecordBuilder::Num(int pos, long long value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, value);
  std::string s = buf;
  if (static_cast<int>(s.size()) > width) s = s.substr(s.size() - static_cast<size_t>(width));
  return Raw(pos, s);
}

std::string RecordBuilder::Line() const { return bytes_ + "\r\n"; }
std::string RecordBuilder::Record() const { return bytes_; }

}  // namespace harbrook
