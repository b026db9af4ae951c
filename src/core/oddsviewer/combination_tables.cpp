/*
 * Fills the odds viewer's four combination grids from the loaded race's odds readers and its
 * cached combination texts. The multi-odds grids are rebuilt from nothing on each mark or mode
 * change, or by ShowFlow for one axis horse. The popularity-order grids are built on the first
 * Find that asks to build, or on demand by BuildPairOrder and BuildTripleOrder. Every row gets its
 * odds through PairColumns or TrifectaColumns, so a column means the same bet type in both grids
 * of a kind, and an odds column stays blank when its reader has no file. Clear empties all four
 * grids and forgets the built orders but keeps the marks and the mode.
 */
#include "oddsviewer/combination_tables.h"

#include <algorithm>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "oddsviewer/table_cells.h"
#include "oddsviewer/viewer_text.h"

namespace harbrook {

namespace {

constexpr Align C = Align::Centre, R = Align::Right;

// Columns of a combination table: the row number, then names; the odds columns oddsFrom..oddsTo
// right-aligned.
std::vector<ColumnSpec> Columns(int first, int width, const std::vector<const char*>& names, int oddsFrom, int oddsTo) {
  // Column 0 holds the row number, so names[i] lands in column i + 1, and oddsFrom/oddsTo count
  // columns from there. With the pair names and 3..7, the five odds columns 馬連 to 枠連 are
  // right-aligned and their combination columns 8..12 stay centred.
  std::vector<ColumnSpec> specs{{"馬", first, C}};
  for (const char* n : names) {
    const int c = static_cast<int>(specs.size());
    specs.push_back({n, width, c >= oddsFrom && c <= oddsTo ? R : C});
  }
  return specs;
}

// Columns 1 to 13 in the order PairColumns writes them: win popularities, the combination, five
// odds (quinella, quinella-place, exacta A→B, exacta B→A, bracket), the same five combinations,
// then place popularities.
const std::vector<const char*> kPairNames = {"単勝人気", "馬番連勝", "馬連", "ワイド", "馬単", "馬単",    "枠連",
                                             "馬連",     "ワイド",   "馬単", "馬単",   "枠連", "複勝人気"};
// Columns 1 to 16: win popularities, the combination, trio odds, the six trifecta orders' odds,
// then the trio and six trifecta combinations in the same order.
const std::vector<const char*> kTripleNames = {"単勝人気", "馬番連勝", "３連複", "ＡＢＣ", "ＡＣＢ", "ＢＡＣ",
                                               "ＢＣＡ",   "ＣＡＢ",   "ＣＢＡ", "３連複", "ＡＢＣ", "ＡＣＢ",
                                               "ＢＡＣ",   "ＢＣＡ",   "ＣＡＢ", "ＣＢＡ"};

// Sorts the filled data rows (1..filled) on column c and leaves the unfilled rows after them, then
// numbers every data row in column 0.
void SortFilledAndNumber(Grid& g, int filled, int total, int c) {
  // Shrinking to the filled rows first keeps the blank rows out of the sort, so they cannot be
  // ordered in among the filled ones.
  g.SetRows(filled + 1);
  g.SortByColumn(c);
  g.SetRows(total + 1);
  // Numbering after the sort makes column 0 the rank in sorted order, not the record's entry
  // number.
  for (int row = 1; row <= total; ++row) g.SetText(row, 0, std::to_string(row));
  g.currentRow = g.currentCol = 0;
}

// The raw win or place popularity of a horse as a number (the odds record's, where a scratched
// horse counts as the last).
int Popularity(const std::string& raw) { return ParseInt(raw); }

}  // namespace

// ---- marks ------------------------------------------------------------------------------------

bool Marks::Marked(int col, int horse) const {
  // Element 0 holds the count, so horse 0 is refused rather than read as a mark.
  return col >= 0 && col < 3 && horse >= 1 && horse <= kMaxRunners && cols_[col][horse] != 0;
}

int Marks::Count(int col) const { return col >= 0 && col < 3 ? cols_[col][0] : 0; }

void Marks::Set(int col, int horse, bool on) {
  if (col < 0 || col >= 3 || horse < 1 || horse > kMaxRunners) return;
  auto& c = cols_[col];
  c[horse] = on ? 1 : 0;
  // Counted from the elements: cells emptied by "◎○△クリア" and marked again never count twice.
  c[0] = static_cast<int16_t>(std::count(c.begin() + 1, c.end(), int16_t{1}));
}

// ---- the tables -------------------------------------------------------------------------------

CombinationTables::CombinationTables(const LoadedRace& race) : race_(race) {
  // Both pair grids share one layout, as do both triple grids, because the same column fillers
  // write into both.
  for (Grid* g : {&multiPairs_, &pairOrder_}) SetLayout(*g, Columns(500, 1000, kPairNames, 3, 7));
  for (Grid* g : {&multiTriples_, &tripleOrder_}) SetLayout(*g, Columns(600, 1200, kTripleNames, 3, 9));
}

Grid* CombinationTables::Find(ViewerGrid grid, bool build) {
  switch (grid) {
    case ViewerGrid::MultiPairs:
      return &multiPairs_;
    case ViewerGrid::MultiTriples:
      return &multiTriples_;
    case ViewerGrid::PairOrder:
      // Only the orders are built here, once per Clear and only when build is set; the multi-odds
      // grids are filled by marks, mode changes or ShowFlow.
      if (build && !pairOrderBuilt_) BuildPairOrder(OrderKind::Unordered);
      return &pairOrder_;
    case ViewerGrid::TripleOrder:
      if (build && !tripleOrderBuilt_) BuildTripleOrder(OrderKind::Unordered);
      return &tripleOrder_;
    default:
      return nullptr;
  }
}

void CombinationTables::Clear() {
  // The multi-odds wait for marks; the orders show the race when first asked for.
  for (Grid* g : {&multiPairs_, &pairOrder_, &multiTriples_, &tripleOrder_}) g->ClearData();
  // The marks and mode survive, but the multi-odds grids stay empty until the next mark, mode
  // change or ShowFlow.
  pairOrderBuilt_ = tripleOrderBuilt_ = false;
}

// Columns 1 to 13 of a two-horse row for (a, b); each odds group is written only when its reader
// has a file.
void CombinationTables::PairColumns(Grid& g, int row, int a, int b) const {
  const RaceReaders& r = race_.Readers();
  OddsTexts& texts = race_.Texts();
  // NinkiTan and NinkiFuk: the raw popularities, where a scratched horse counts as the last.
  g.SetText(row, 1, PopularityPairText(Popularity(r.wak.NinkiTan(a)), Popularity(r.wak.NinkiTan(b))));
  g.SetText(row, 2, CombinationPairText(a, b));
  if (r.uma.File()) {
    const OddsTexts::Entry& e = texts.Quinella(a, b);
    g.SetText(row, 3, e.odds);
    g.SetText(row, 8, e.horses);
  }
  if (r.wide.File()) {
    const OddsTexts::Entry& e = texts.Wide(a, b);
    g.SetText(row, 4, e.odds);
    g.SetText(row, 9, e.horses);
  }
  if (r.tan.File()) {
    // Both exacta directions: a first in columns 5 and 10, b first in 6 and 11. Holding both
    // references at once works because the text cache is sized once and not reallocated until its
    // Reset.
    const OddsTexts::Entry &ab = texts.Exacta(a, b), &ba = texts.Exacta(b, a);
    g.SetText(row, 5, ab.odds);
    g.SetText(row, 10, ab.horses);
    g.SetText(row, 6, ba.odds);
    g.SetText(row, 11, ba.horses);
  }
  if (r.wak.File()) {
    // The bracket quinella is looked up by the two horses' brackets (Wakjun), not by their horse
    // numbers.
    const OddsTexts::Entry& e = texts.Bracket(r.wak.Wakjun(a), r.wak.Wakjun(b));
    g.SetText(row, 7, e.odds);
    g.SetText(row, 12, e.horses);
  }
  g.SetText(row, 13, PopularityPairText(Popularity(r.wak.NinkiFuk(a)), Popularity(r.wak.NinkiFuk(b))));
}

// Columns 1 to 16 of a three-horse row for (A, B, C): the third horse's popularity first, the trio,
// then the six trifecta orders.
void CombinationTables::TripleColumns(Grid& g, int row, int a, int b, int c) const {
  const RaceReaders& r = race_.Readers();
  g.SetText(
      row, 1,
      PopularityTrioText(Popularity(r.wak.NinkiTan(c)), Popularity(r.wak.NinkiTan(a)), Popularity(r.wak.NinkiTan(b))));
  g.SetText(row, 2, CombinationTrioText(a, b, c));
  if (r.fuk.File()) {
    const OddsTexts::Entry& e = race_.Texts().Trio(c, a, b);
    g.SetText(row, 3, e.odds);
    g.SetText(row, 10, e.horses);
  }
  TrifectaColumns(g, row, a, b, c, 0);
}

// The trifecta orders ABC, ACB, BAC, BCA, CAB, CBA of a triple from firstOrder (0..5) on, odds in
// columns 4 to 9 and combinations in columns 11 to 16.
void CombinationTables::TrifectaColumns(Grid& g, int row, int a, int b, int c, int firstOrder) const {
  // Without a trifecta file, columns 4 to 9 and 11 to 16 stay blank.
  if (!race_.Readers().tan3.File()) return;
  OddsTexts& texts = race_.Texts();
  // For (2, 5, 7) the orders 2-5-7, 2-7-5, 5-2-7, 5-7-2, 7-2-5 and 7-5-2 go to columns 4 to 9. A
  // firstOrder of 1 skips ABC, which BuildTripleOrder takes from the record entry.
  const int orders[6][3] = {{a, b, c}, {a, c, b}, {b, a, c}, {b, c, a}, {c, a, b}, {c, b, a}};
  for (int i = firstOrder; i < 6; ++i) {
    const auto& o = orders[i];
    const OddsTexts::Entry& e = texts.Trifecta(o[0], o[1], o[2]);
    g.SetText(row, 4 + i, e.odds);
    g.SetText(row, 11 + i, e.horses);
  }
}

// ---- multi-odds -----------------------------------------------------------------------------------

void CombinationTables::ChooseMode(int mode) {
  // Modes below 0 become box and modes above 3 become one-horse axis; the tables are rebuilt at
  // once.
  mode_ = static_cast<int16_t>(std::clamp(mode, 0, 3));
  BuildMultiOdds();
}

void CombinationTables::SetMark(int col, int horse, bool on) {
  marks_.Set(col, horse, on);
  BuildMultiOdds();
}

void CombinationTables::BuildMultiOdds() {
  // Without the win and bracket file nothing is built, and both grids keep their rows.
  if (!race_.Readers().wak.File()) return;
  const int mode = mode_;
  const bool firsts = marks_.Count(0) > 0, seconds = marks_.Count(1) > 0;
  // In formation, ○ marks alone pass this test; the grids are then cleared and stay empty, because
  // every row starts from a ◎ horse.
  if (mode == kFormation ? !(firsts || seconds) : !firsts) return;  // the tables keep what they show
  const int n = race_.Runners();
  Grid& pairs = multiPairs_;
  Grid& triples = multiTriples_;
  pairs.ClearData();
  triples.ClearData();
  auto marked = [&](int col, int h) { return marks_.Marked(col, h); };
  // Each triple row is numbered with the grid's row count taken before the row is added.
  auto addTriple = [&](int a, int b, int c) {
    TripleColumns(triples, triples.AddRow({std::to_string(triples.Rows())}), a, b, c);
  };
  for (int a = 1; a <= n; ++a) {
    if (!marked(0, a)) continue;
    // Box starts b after a, so each pair of ◎ horses appears once. The other modes run b over
    // every horse, so their pair rows are the ordered (a, b) with a marked ◎.
    for (int b = mode == kBox ? a + 1 : 1; b <= n; ++b) {
      if (b == a || (mode == kBox && !marked(0, b)) || (mode == kFormation && !marked(1, b))) continue;
      PairColumns(pairs, pairs.AddRow({std::to_string(pairs.Rows())}), a, b);
      switch (mode) {
        // With ◎ on 2, 5 and 7: pairs (2,5), (2,7) and (5,7), and the one triple (2,5,7). Two ◎
        // horses make no triple.
        case kBox:
          if (marks_.Count(0) > 2)
            for (int c = b + 1; c <= n; ++c)
              if (marked(0, c)) addTriple(a, b, c);
          break;
        // The third horse is any △ horse other than a and b, so a horse marked in several columns
        // can take several places.
        case kFormation:
          if (marks_.Count(2) > 0)
            for (int c = 1; c <= n; ++c)
              if (marked(2, c) && c != a && c != b) addTriple(a, b, c);
          break;
        case kTwoHorseAxis:
          if (marked(1, b))
            for (int c = b + 1; c <= n; ++c)
              if (c != a) addTriple(a, b, c);
          break;
        // One-horse axis with ◎ on 3 of 4 runners: b = 1 gives (3,1,2) and (3,1,4), b = 2 gives
        // (3,2,4), and b = 4 gives none, so each pair of the other horses appears once.
        default:
          for (int c = b + 1; c <= n; ++c)
            if (c != a) addTriple(a, b, c);
          break;
      }
    }
  }
  pairs.currentRow = pairs.currentCol = 0;
  triples.currentRow = triples.currentCol = 0;
}

void CombinationTables::ShowFlow(int horse) {
  const RaceReaders& r = race_.Readers();
  if (!r.wak.File()) return;
  const int n = race_.Runners();
  // Horse 0 stands for horse 1; a number outside 1..n leaves both grids as they were.
  const int a = horse == 0 ? 1 : horse;
  if (a < 1 || a > n) return;
  Grid& pairs = multiPairs_;
  pairs.ClearData();
  pairs.SetRows(n + 1);
  for (int h = 1; h <= n; ++h) {
    pairs.SetText(h, 0, std::to_string(h));
    // Every row, the axis horse's own included, gets its number and bracket colours; only the axis
    // row has no odds.
    pairs.SetColours(h, 0, r.wak.Wkcfont(h), r.wak.WakColor(h));
    if (h != a) PairColumns(pairs, h, a, h);
  }
  Grid& triples = multiTriples_;
  triples.ClearData();
  // One row for each unordered pair of the other n − 1 horses: n = 5 with horse 2 gives 4·3/2 = 6
  // rows, (2,1,3) to (2,4,5). With fewer than two runners only the header remains.
  triples.SetRows(n >= 2 ? (n - 1) * (n - 2) / 2 + 1 : 1);
  int row = 0;
  for (int b = 1; b <= n; ++b)
    for (int c = b + 1; c <= n; ++c) {
      if (b == a || c == a) continue;
      ++row;
      triples.SetText(row, 0, std::to_string(row));
      TripleColumns(triples, row, a, b, c);
    }
  pairs.currentRow = pairs.currentCol = 0;
  triples.currentRow = triples.currentCol = 0;
}

// ---- popularity orders ------------------------------------------------------------------------------

void CombinationTables::BuildPairOrder(OrderKind kind) {
  // The flag is set before the file checks, so Find does not retry a race lacking the files until
  // Clear, and the grid keeps what it held.
  pairOrderBuilt_ = true;
  const RaceReaders& r = race_.Readers();
  const bool quinella = kind == OrderKind::Unordered;
  if (!r.wak.File() || (quinella && !r.uma.File()) || (!quinella && !r.tan.File())) return;
  const int n = race_.Runners();
  // With 18 runners this gives 153 quinella or 306 exacta rows; the loop also stops once that many
  // entries are filled.
  const int total = quinella ? n * (n - 1) / 2 : n * (n - 1);
  Grid& g = pairOrder_;
  g.ClearData();
  g.SetRows(total + 1);
  int row = 0;
  const int entries = quinella ? vUma::kEntries : vTan::kEntries;
  for (int k = 1; k <= entries && row < total; ++k) {
    const std::string first = quinella ? r.uma.zUma1(k) : r.tan.zUma1(k);
    // Entries without a first horse are skipped and take no row.
    if (first.empty()) continue;
    const int a = ParseInt(first), b = ParseInt(quinella ? r.uma.zUma2(k) : r.tan.zUma2(k));
    ++row;
    PairColumns(g, row, a, b);
    // The order's own entry, as the record lists it.
    if (quinella) {
      g.SetText(row, 3, r.uma.zOdds(k));
      g.SetText(row, 8, r.uma.zUma(k));
    } else {
      g.SetText(row, 5, r.tan.zOdds(k));
      g.SetText(row, 10, r.tan.zUma(k));
    }
  }
  // Sorted on the quinella odds (column 3) or the A→B exacta odds (column 5).
  SortFilledAndNumber(g, row, total, quinella ? 3 : 5);
}

void CombinationTables::BuildTripleOrder(OrderKind kind) {
  tripleOrderBuilt_ = true;
  const RaceReaders& r = race_.Readers();
  const bool trio = kind == OrderKind::Unordered;
  if (!r.wak.File() || (trio && !r.fuk.File()) || (!trio && !r.tan3.File())) return;
  const int n = race_.Runners();
  // With 18 runners this gives 816 trio or 4896 trifecta rows.
  const int total = trio ? n * (n - 1) * (n - 2) / 6 : n * (n - 1) * (n - 2);
  Grid& g = tripleOrder_;
  g.ClearData();
  g.SetRows(total + 1);
  int row = 0;
  const int entries = trio ? vFuk::kEntries : vTan3::kEntries;
  for (int k = 1; k <= entries && row < total; ++k) {
    const std::string first = trio ? r.fuk.zUma1(k) : r.tan3.zUma1(k);
    if (first.empty()) continue;
    const int a = ParseInt(first);
    const int b = ParseInt(trio ? r.fuk.zUma2(k) : r.tan3.zUma2(k));
    const int c = ParseInt(trio ? r.fuk.zUma3(k) : r.tan3.zUma3(k));
    ++row;
    // Unlike TripleColumns, the popularities follow the record's a, b, c order.
    g.SetText(row, 1,
              PopularityTrioText(Popularity(r.wak.NinkiTan(a)), Popularity(r.wak.NinkiTan(b)),
                                 Popularity(r.wak.NinkiTan(c))));
    g.SetText(row, 2, CombinationTrioText(a, b, c));
    if (trio) {
      g.SetText(row, 3, r.fuk.zOdds(k));
      g.SetText(row, 10, r.fuk.zUma(k));
      TrifectaColumns(g, row, a, b, c, 0);
    } else {
      if (r.fuk.File()) {
        const OddsTexts::Entry& e = race_.Texts().Trio(a, b, c);
        g.SetText(row, 3, e.odds);
        g.SetText(row, 10, e.horses);
      }
      g.SetText(row, 4, r.tan3.zOdds(k));
      g.SetText(row, 11, r.tan3.zUma(k));
      // ABC comes from the record entry just written, so the texts fill only the other five
      // orders.
      TrifectaColumns(g, row, a, b, c, 1);
    }
  }
  // Sorted on the trio odds or the record's ABC trifecta odds.
  SortFilledAndNumber(g, row, total, trio ? 3 : 4);
}

}  // namespace harbrook
