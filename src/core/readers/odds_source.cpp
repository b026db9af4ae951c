/*
 * Finds and loads one odds record of a bet type, formats raw odds for display, and numbers the
 * stored combinations. FilesOf turns a race key or a yomi into the pair of final and series paths,
 * which Latest and AtTime then open through a RecordFile of the layout given at construction.
 * SnapshotTime is the key AtTime compares against the requested time. OddsText and the numbering
 * functions are free functions: each numbering function returns the 1-based index of a combination
 * in its stored group, or 0 when the horses cannot form one.
 */
#include "readers/odds_source.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "jvdata/layouts.h"
#include "jvdata/record_file.h"
#include "readers/race_common.h"

namespace harbrook {

OddsSource::OddsSource(const Settings& settings, const Layout& type) : paths_(settings), type_(&type) {}

OddsSource::Files OddsSource::FilesOf(const RaceKey& key) const {
  return Files{paths_.RaceFile(StoreTree::Race, type_->id, key).Path(), paths_.OddsSeries(type_->id, key).Path()};
}

OddsSource::Files OddsSource::FilesOf(std::string_view yomi) const {
  // An empty yomi gives default-constructed, empty paths.
  if (yomi.empty()) return {};
  const std::string name(yomi);
  return Files{paths_.Below(StoreTree::Race, name + ".txt"), paths_.Below(StoreTree::Realtime, name + ".odz")};
}

std::optional<std::string> OddsSource::Latest(const Files& files) const {
  // A series holds a snapshot a line, and only its end is read.
  RecordFile file(*type_);
  // The final file's tail is tried first; the series is read only when the final file cannot be
  // opened.
  if (!file.OpenTail(files.final) && !file.OpenTail(files.series)) return std::nullopt;
  auto record = file.Latest();
  if (!record) return std::nullopt;
  return std::string(*record);
}

std::optional<std::string> OddsSource::AtTime(const Files& files, std::string_view time) const {
  if (time.empty()) return Latest(files);
  RecordFile file(*type_);
  bool opened = false;
  auto record = file.ReadNotAfter(files.series, time, SnapshotTime, &opened);
  // Once the series has opened, its result is returned even when it holds no record; the final
  // file is read only when the series could not be opened at all.
  if (opened) return record;
  return file.ReadNotAfter(files.final, time, SnapshotTime);
}

std::string SnapshotTime(std::string_view record) {
  // With the year in front of MMDDhhmm, plain text comparison orders snapshots in time, even
  // across the turn of a year.
  return std::string(RawOf(record, head::kYear)) + std::string(RawOf(record, odds::kHappyoTime));
}

std::string OddsText(std::string_view raw, const OddsStyle& style) {
  // The cancelled marker is checked before anything else, so it never reaches the blank or zero
  // tests.
  if (IsMarker(raw)) return style.cancelled;
  // Anything but printable ASCII is not an odds value (a damaged record): shown as blank.
  if (TrimBlanks(raw).empty() || !std::all_of(raw.begin(), raw.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
    return style.blank;
  if (style.zeroIsBlank && std::all_of(raw.begin(), raw.end(), [](char c) { return c == '0'; })) return style.blank;
  // Example: raw "0123" has width 3, so "012" becomes " 12" and the text is " 12.3".
  const int width = static_cast<int>(raw.size()) - 1;
  std::string text = FixNumber(raw.substr(0, raw.size() - 1), width) + "." + std::string(raw.substr(raw.size() - 1));
  if (style.formatsToZeroBlank && ParseNumber(text) == 0) return style.blank;
  return text;
}

int BracketComboNumber(int a, int b) {
  if (a > b) std::swap(a, b);
  // The range is checked after the swap, so a <= b; equal brackets are allowed. Examples: (1,1) →
  // 1, (1,8) → 8, (2,2) → 9, (8,8) → 36.
  if (a < 1 || b > 8) return 0;
  return a * 8 - a * (a - 1) / 2 - (8 - a) + (b - a);
}

int PairNumber(int a, int b) {
  if (a > b) std::swap(a, b);
  if (a < 1 || b > 18 || a == b) return 0;
  // Examples: (1,2) → 1, (1,18) → 17, (2,3) → 18, (17,18) → 153.
  return a * 17 - a * (a - 1) / 2 - (18 - a) + (b - a);
}

int OrderedPairNumber(int a, int b) {
  if (a < 1 || b < 1 || a > 18 || b > 18 || a == b) return 0;
  // Skipping b == a leaves 17 entries per first horse. Examples: (1,2) → 1, (1,18) → 17, (2,1) →
  // 18, (18,17) → 306.
  return b > a ? 17 * a + b - 18 : 17 * a + b - 17;
}

int TrioNumber(int a, int b, int c) {
  // These three swaps sort the horses so that a < b < c.
  if (a > b) std::swap(a, b);
  if (b > c) std::swap(b, c);
  if (a > b) std::swap(a, b);
  if (a < 1 || c > 18 || a == b || b == c) return 0;
  // Triples whose smallest number is below a: the sum over c' < a of (18 - c')(17 - c') / 2.
  static const std::array<int, 17> below = [] {
    std::array<int, 17> t{};
    for (int s = 2; s <= 16; ++s) t[s] = t[s - 1] + (18 - (s - 1)) * (17 - (s - 1)) / 2;
    return t;
  }();
  // Position of (b, c) among the pairs of numbers above a, in lexicographic order.
  const int m = 18 - a, bb = b - a, cc = c - a;
  // Examples: (1,2,3) → 1, (1,2,18) → 16, (1,3,4) → 17, (16,17,18) → 815 + 1 = 816.
  return below[a] + (bb - 1) * m - (bb - 1) * bb / 2 + (cc - bb);
}

int OrderedTrioNumber(int a, int b, int c) {
  if (a < 1 || b < 1 || c < 1 || a > 18 || b > 18 || c > 18 || a == b || b == c || a == c) return 0;
  // b and c are renumbered over the 17 horses other than a, so each first horse covers 17 × 16 =
  // 272 entries. Examples: (1,2,3) → 1, (1,3,2) → 17, (18,17,16) → 4896.
  const int b2 = b > a ? b - 1 : b;
  const int c2 = c > a ? c - 1 : c;
  return (a - 1) * 272 + 16 * b2 + c2 - (c2 < b2 ? 16 : 17);
}

}  // namespace harbrook
