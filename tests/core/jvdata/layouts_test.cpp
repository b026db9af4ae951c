// The field tables checked as a whole: every field fits its record and overlaps no other, repeats
// stay inside, every field declared in layouts.h is listed in its layout (or names a part of listed
// fields); then the tables against genuine JV-Data records and against hand-made bytes. This is the
// one test that writes byte positions by hand: every other test builds its records from the tables.
#include "jvdata/layouts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "jvdata/record_builder.h"
#include "support/samples.h"

namespace harbrook {
namespace {

// Every layout with its legacy forms.
std::vector<const Layout*> EveryLayout() {
  std::vector<const Layout*> all;
  for (const Layout* l : AllLayouts())
    for (const Layout* v = l; v; v = v->legacy) all.push_back(v);
  return all;
}

std::string Name(const Layout& l) { return std::string(l.id) + "/" + std::to_string(l.length); }

// The listed field that holds each byte of a record (0-based, without CR LF); nullptr where none.
std::vector<const FieldDef*> Owners(const Layout& l) {
  std::vector<const FieldDef*> owner(static_cast<size_t>(l.length - 2), nullptr);
  for (const FieldDef* f : l.fields)
    for (int n = 1; n <= f->repeat; ++n)
      for (int b = f->Pos(n) - 1; b < f->Pos(n) - 1 + f->width && b < l.length - 2; ++b)
        if (b >= 0) owner[static_cast<size_t>(b)] = f;
  return owner;
}

TEST(Layouts, EveryFieldFitsItsRecordAndOverlapsNoOther) {
  for (const Layout* l : EveryLayout()) {
    SCOPED_TRACE(Name(*l));
    EXPECT_EQ(std::string(l->id).size(), 2u);
    EXPECT_GT(l->length, 2);
    ASSERT_FALSE(l->fields.empty());
    EXPECT_EQ(l->fields.front(), &head::kRecordSpec) << "a record starts with its ID";
    std::set<const FieldDef*> seen;
    std::set<std::string> names;
    std::vector<const FieldDef*> owner(static_cast<size_t>(l->length - 2), nullptr);
    for (const FieldDef* f : l->fields) {
      SCOPED_TRACE(f->name);
      EXPECT_TRUE(seen.insert(f).second) << "listed twice";
      EXPECT_TRUE(names.insert(f->name).second) << "two fields of one name";
      EXPECT_GE(f->pos, 1);
      EXPECT_GE(f->width, 1);
      EXPECT_GE(f->repeat, 1);
      if (f->repeat > 1) {
        EXPECT_GE(f->stride, f->width) << "entries of a repeat overlap each other";
      }
      EXPECT_LE(f->Pos(f->repeat) + f->width - 1, l->length - 2) << "the last entry ends past the record";
      for (int n = 1; n <= f->repeat; ++n)
        for (int b = f->Pos(n) - 1; b < f->Pos(n) - 1 + f->width && b < l->length - 2; ++b) {
          if (b < 0) continue;
          const FieldDef*& at = owner[static_cast<size_t>(b)];
          if (at && at != f) ADD_FAILURE() << "entry " << n << " overlaps " << at->name << " at byte " << b + 1;
          at = f;
        }
    }
  }
}

// A field as layouts.h declares it, read from its text.
struct Declared {
  std::string space;  // "ra", "um::legacy", "head"
  std::string name;
  int pos, width, repeat, stride;
};

int Product(const std::string& expr) {
  int value = 1;
  std::stringstream in(expr);
  std::string factor;
  while (std::getline(in, factor, '*')) value *= std::stoi(factor);
  return value;
}

std::vector<Declared> DeclaredFields() {
  std::ifstream in(std::string(HARBROOK_SOURCE_DIR) + "/src/core/jvdata/layouts.h");
  const std::regex open(R"(^namespace (\w+) \{)"), close(R"(^\}  // namespace (\w+))");
  const std::regex field(
      R"re(^inline constexpr FieldDef k\w+\{"([^"]+)", (\d+), (\d+), Kind::k\w+(?:, ([\d *]+), (\d+))?\};)re");
  std::vector<std::string> spaces;
  std::vector<Declared> out;
  std::string line;
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_search(line, m, open)) {
      if (m[1] != "harbrook") spaces.push_back(m[1]);
    } else if (std::regex_search(line, m, close) || line == "}") {
      if (!spaces.empty()) spaces.pop_back();
    } else if (std::regex_search(line, m, field)) {
      std::string space;
      for (const auto& s : spaces) space += (space.empty() ? "" : "::") + s;
      out.push_back({space, m[1], std::stoi(m[2]), std::stoi(m[3]), m[4].matched ? Product(m[4]) : 1,
                     m[5].matched ? std::stoi(m[5]) : 0});
    }
  }
  return out;
}

// The layouts a namespace's fields belong to: "ra" the RA layout, "um::legacy" the legacy UM one,
// a namespace shared by several record types ("head", "odds", "notice") any layout.
std::vector<const Layout*> LayoutsOf(const std::string& space) {
  std::string id = space.substr(0, space.find("::"));
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const Layout* l = LayoutOf(id);
  if (!l) return EveryLayout();
  if (space.size() > id.size()) return {l->legacy};
  return {l};
}

TEST(Layouts, EveryDeclaredFieldIsListedOrNamesAPartOfListedOnes) {
  const std::vector<Declared> declared = DeclaredFields();
  ASSERT_GE(declared.size(), 300u) << "layouts.h no longer reads as this test expects";
  std::map<const Layout*, std::vector<const FieldDef*>> owners;
  for (const Layout* l : EveryLayout()) owners[l] = Owners(*l);
  for (const Declared& d : declared) {
    bool listed = false, part = false;
    for (const Layout* l : LayoutsOf(d.space)) {
      ASSERT_NE(l, nullptr) << d.space;
      for (const FieldDef* f : l->fields)
        listed |= d.name == f->name && d.pos == f->pos && d.width == f->width && d.repeat == f->repeat &&
                  (d.repeat == 1 || d.stride == f->stride);
      // A part: every byte of every entry belongs to a listed field.
      bool covered = d.pos + (d.repeat - 1) * d.stride + d.width - 1 <= l->length - 2;
      for (int n = 0; covered && n < d.repeat; ++n)
        for (int b = d.pos - 1 + n * d.stride; covered && b < d.pos - 1 + n * d.stride + d.width; ++b)
          covered = owners[l][static_cast<size_t>(b)] != nullptr;
      part |= covered;
    }
    EXPECT_TRUE(listed || part) << d.space << "::" << d.name << " is declared but its layout does not list it";
  }
}

// Where a genuine record holds a number field, it holds digits, blanks or the marks JV-Data puts in
// numbers (a sign, "-" or "*" for a cancelled value): a field at a wrong position shows at once.
TEST(Layouts, GenuineRecordsHaveTheirLayoutsLengthAndNumbersWhereTheTablesSay) {
  int read = 0;
  for (const Layout* l : EveryLayout()) {
    const std::string file = std::string(l->id) + (l == LayoutOf(l->id) ? "" : "_legacy") + ".txt";
    auto sample = test::Sample(file);
    if (!sample) continue;
    SCOPED_TRACE(file);
    std::stringstream lines(*sample);
    std::string line;
    while (std::getline(lines, line)) {
      line += '\n';
      ASSERT_EQ(LayoutOf(l->id, line.size()), l) << "a genuine record of " << line.size() << " bytes";
      for (const FieldDef* f : l->fields) {
        if (f->kind != Kind::kNumber) continue;
        for (int n = 1; n <= f->repeat; ++n)
          for (char c : RawOf(line, *f, n))
            EXPECT_TRUE((c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '+' || c == '*')
                << f->name << "(" << n << ") holds '" << c << "'";
      }
      ++read;
    }
  }
  if (read == 0) GTEST_SKIP() << "no genuine records in " << test::SamplesDir();
}

// Positions typed from the JV-Data record descriptions: the tables put these fields there. The
// readers' tests rely on them through the tables only.
TEST(Layouts, HandMadeBytesReadWhereTheRecordDescriptionPutsThem) {
  struct Anchor {
    const Layout& layout;
    const FieldDef& field;
    int pos;
    const char* bytes;
  };
  const Anchor anchors[] = {
      {ra::kLayout, head::kRecordSpec, 1, "RA"},
      {ra::kLayout, head::kDataKubun, 3, "7"},
      {ra::kLayout, head::kMakeDate, 4, "20230801"},
      {ra::kLayout, head::kRaceDate, 12, "20230805"},
      {ra::kLayout, head::kJyoCD, 20, "05"},
      {ra::kLayout, head::kKaiji, 22, "03"},
      {ra::kLayout, head::kNichiji, 24, "04"},
      {ra::kLayout, head::kRaceNum, 26, "11"},
      {ra::kLayout, ra::kHondai, 33, "\x83\x65\x83\x58\x83\x67"},  // テスト
      {ra::kLayout, ra::kRyakusyo6, 593, "\x8A\xD6\x89\xAE"},
      {ra::kLayout, ra::kGradeCD, 615, "A"},
      {ra::kLayout, ra::kKigoCD, 619, "N20"},
      {ra::kLayout, ra::kJyuryoCD, 622, "4"},
      {ra::kLayout, ra::kKyori, 698, "1600"},
      {ra::kLayout, ra::kTrackCD, 706, "11"},
      {ra::kLayout, ra::kHassoTime, 874, "1545"},
      {ra::kLayout, ra::kTorokuTosu, 882, "16"},
      {ra::kLayout, ra::kSyussoTosu, 884, "15"},
      {ra::kLayout, ra::kTenkoCD, 888, "1"},
      {ra::kLayout, ra::kSyogaiMileTime, 966, "1345"},
      {se::kLayout, se::kWakuban, 28, "4"},
      {se::kLayout, se::kUmaban, 29, "07"},
      {se::kLayout, se::kKettoNum, 31, "2020100123"},
      {se::kLayout, se::kBarei, 83, "03"},
      {se::kLayout, se::kFutan, 289, "575"},
      {se::kLayout, se::kKisyuRyakusyo, 307, "\x8D\xB2\x81\x58\x96\xD8"},  // 佐々木
      {se::kLayout, se::kBaTaijyu, 325, "480"},
      {se::kLayout, se::kIJyoCD, 332, "1"},
      {se::kLayout, se::kKakuteiJyuni, 335, "03"},
      {se::kLayout, se::kTime, 339, "1345"},
      {se::kLayout, se::kOdds, 360, "0056"},
      {se::kLayout, se::kNinki, 364, "03"},
      {se::kLayout, se::kTimeDiff, 532, "+012"},
      {se::kLayout, se::kKyakusituKubun, 553, "2"},
      {hr::kLayout, hr::kTansyoUma, 103, "03"},
      {hr::kLayout, hr::kSanrentanKumi, 604, "071203"},
      {o1::kLayout, odds::kHappyoTime, 28, "08261015"},
      {o1::kLayout, o1::kTanOdds, 46, "0123"},
      {o2::kLayout, o2::kKumi, 41, "0102"},
      {o6::kLayout, o6::kOdds, 47, "0012345"},
      {we::kLayout, we::kHappyoTime, 26, "08051000"},
      {jc::kLayout, notice::kHappyoTime, 28, "08050730"},
      {bn::kLayout, bn::kFukusyoku, 296, "\x90\xD4"},  // 赤
      {hn::kLayout, hn::kBirthYear, 197, "2015"},
      {hn::legacy::kLayout, hn::legacy::kBirthYear, 195, "2009"},
      {um::kLayout, um::kKettoNum, 12, "2019102663"},
      {ck::kLayout, ck::kKettoNum, 28, "2019102663"},
  };
  for (const Anchor& a : anchors) {
    const std::string record = RecordBuilder(a.layout).Raw(a.pos, a.bytes).Line();
    const std::string_view bytes(a.bytes);
    EXPECT_GE(a.field.width, static_cast<int>(bytes.size())) << a.field.name;
    EXPECT_EQ(RawOf(record, a.field).substr(0, bytes.size()), bytes)
        << a.layout.id << " " << a.field.name << " at " << a.pos;
  }
}

}  // namespace
}  // namespace harbrook
