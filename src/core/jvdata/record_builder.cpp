/*
 * Produces fixed-width CP932 records. A builder starts either from a layout's unset template,
 * built once per layout address and shared under a mutex, or from a run of one fill byte.
 * Chainable setters encode, cut, pad or right-align values and pass them to Raw, which clips them
 * to the record.
 */
#include "jvdata/record_builder.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include "platform/sjis.h"

namespace harbrook {
namespace {

constexpr char kWideBlank[] = "\x81\x40";  // U+3000 in CP932

// Cuts CP932 bytes to at most width bytes without leaving half of a double-byte character.
std::string CutSjis(const std::string& sjis, int width) {
  return std::string(SjisPrefix(sjis, static_cast<size_t>(std::max(width, 0))));
}

// The unset form of a layout's record, without CR LF.
std::string Template(const Layout& layout) {
  // The stored length counts CR LF, so the template is two bytes shorter. Field bytes past that
  // end are skipped by the loop bound.
  std::string bytes(static_cast<size_t>(layout.length - 2), ' ');
  for (const FieldDef* f : layout.fields) {
    for (int n = 1; n <= f->repeat; ++n) {
      size_t at = static_cast<size_t>(f->Pos(n) - 1);
      for (int k = 0; k < f->width && at + static_cast<size_t>(k) < bytes.size(); ++k) {
        char c = ' ';
        if (f->kind == Kind::kNumber) c = '0';
        if (f->kind == Kind::kWide)
          c = (k % 2 == 0 && k + 1 < f->width) ? kWideBlank[0] : (k % 2 ? kWideBlank[1] : ' ');
        bytes[at + static_cast<size_t>(k)] = c;
      }
    }
  }
  // The ID is written after the fields so that it wins over any field laid over bytes 1 and 2.
  bytes.replace(0, 2, layout.id);
  return bytes;
}

const std::string& CachedTemplate(const Layout& layout) {
  static std::mutex mu;
  static std::map<const Layout*, std::string> cache;
  std::lock_guard<std::mutex> lock(mu);
  auto it = cache.find(&layout);
  // Entries are keyed by the layout's address. std::map entries stay in place when others are
  // added, so the returned reference remains valid after the lock is released.
  if (it == cache.end()) it = cache.emplace(&layout, Template(layout)).first;
  return it->second;
}

}  // namespace

std::string WideField(std::string_view utf8, int width) {
  std::string s = CutSjis(Utf8ToSjis(utf8), width);
  while (static_cast<int>(s.size()) + 2 <= width) s += kWideBlank;
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

std::string AsciiField(std::string_view utf8, int width) {
  std::string s = CutSjis(Utf8ToSjis(utf8), width);
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

RecordBuilder::RecordBuilder(int length, char fill) : bytes_(static_cast<size_t>(length > 2 ? length - 2 : 0), fill) {}

RecordBuilder::RecordBuilder(const Layout& layout) : bytes_(CachedTemplate(layout)) {}

RecordBuilder& RecordBuilder::Num(const FieldDef& f, long long value, int n) {
  if (value < 0) value = 0;
  char buf[24];
  // Twenty digits cover any long long. Digits beyond the width are lost from the top, so 1234 in
  // width 3 gives 234.
  int w = f.width > 20 ? 20 : f.width;
  for (int k = w - 1; k >= 0; --k) {
    buf[k] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return Raw(f.Pos(n), std::string_view(buf, static_cast<size_t>(w)));
}

RecordBuilder& RecordBuilder::Numbers(const FieldDef& f, std::initializer_list<int> numbers, int digits, int n) {
  char buf[32];
  int at = 0;
  for (int v : numbers) {
    for (int k = digits - 1; k >= 0 && at + k < 32; --k) {
      // Negative entries are written as zeros, and each entry keeps its low digits, so 5 and 12
      // with two digits give 0512.
      buf[at + k] = static_cast<char>('0' + (v < 0 ? 0 : v) % 10);
      v = v < 0 ? 0 : v / 10;
    }
    at += digits;
  }
  if (at > f.width) at = f.width;
  return Raw(f.Pos(n), std::string_view(buf, static_cast<size_t>(at)));
}

RecordBuilder& RecordBuilder::Text(const FieldDef& f, std::string_view utf8, int n) {
  return Raw(f.Pos(n), f.kind == Kind::kWide ? WideField(utf8, f.width) : AsciiField(utf8, f.width));
}

RecordBuilder& RecordBuilder::Ascii(const FieldDef& f, std::string_view ascii, int n) {
  std::string s(ascii.substr(0, static_cast<size_t>(f.width)));
  s.resize(static_cast<size_t>(f.width), ' ');
  return Raw(f.Pos(n), s);
}

RecordBuilder& RecordBuilder::Fill(const FieldDef& f, char c, int n) {
  return Raw(f.Pos(n), std::string(static_cast<size_t>(f.width), c));
}

RecordBuilder& RecordBuilder::Raw(int pos, std::string_view bytes) {
  // Positions before 1 write nothing, and bytes landing past the record's end are dropped.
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
  // An over-wide result keeps its last width characters, so 12345 in width 4 becomes 2345.
  if (static_cast<int>(s.size()) > width) s = s.substr(s.size() - static_cast<size_t>(width));
  return Raw(pos, s);
}

std::string RecordBuilder::Line() const { return bytes_ + "\r\n"; }
std::string RecordBuilder::Record() const { return bytes_; }

}  // namespace harbrook
