/*
 * Turns picked cells of the odds viewer's grids into bet-list rows and writes the list as a
 * fixed-width CP932 .bet file. CollectBets walks each grid's picked cells, takes the bet type,
 * numbers and odds from the header, combination and odds columns, and passes each pick to AddBet.
 * AddBet validates and normalises it, and Collector counts the results as added, full or dropped.
 * WriteBetFile checks every row with BetRowProblem and formats it with BetLine. It then creates
 * the next unused yymmddNN.bet in the bet folder.
 */
#include "betlist/bet_list.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/os.h"
#include "platform/sjis.h"
#include "readers/race_common.h"

namespace harbrook {

namespace {

namespace fs = std::filesystem;

// Compared exactly with grid headers and with the list's Siki column.
const std::string kTan = "単勝", kFuk = "複勝", kWakuren = "枠連", kUmaren = "馬連", kWide = "ワイド", kUmatan = "馬単",
                  kSanfuku = "３連複", kSantan = "３連単";

// Characters from..from+n-1 (1-based) of a UTF-8 text; fewer at its end.
std::string Chars(const std::string& text, int from, int n) {
  std::string out;
  int index = 0;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // Length taken from the lead byte; a stray continuation or invalid byte counts as one
    // character.
    const size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    ++index;
    // Example: Chars("12-05", 4, 2) gives "05".
    if (index >= from && index < from + n) out.append(text, i, len);
    i += len;
  }
  return out;
}

// If n exceeds the character count, the start falls at or below 1, so the whole text comes back.
std::string LastChars(const std::string& text, int n) { return Chars(text, CharCount(text) - n + 1, n); }

int Whole(const std::string& text) { return ParseInt(TrimBlanks(text)); }

// ---- collecting the picks ----

struct Collector {
  ListModel& list;
  const Settings& settings;
  const ShowError& showError;
  std::string venue, race;
  BetCount count;

  void Add(const std::string& type, const std::string& h1, const std::string& h2, const std::string& h3,
           const std::string& odds) {
    // Each AddBet answer raises its own count in count.
    switch (AddBet(list, settings, venue, race, type, h1, h2, h3, odds, showError)) {
      case BetAddResult::Added:
        ++count.added;
        break;
      case BetAddResult::Full:
        ++count.full;
        break;
      case BetAddResult::Dropped:
        ++count.dropped;
        break;
    }
  }

  // Columns first..last of the data rows, each column from the top: every picked cell goes to
  // pick(row, col) and turns white.
  template <class Pick>
  void Walk(Grid& g, int first, int last, Pick pick) {
    // Columns left to right, each top to bottom, so list rows follow that order. Columns past Cols
    // are ignored, and the fixed rows are never read.
    for (int c = first; c <= last && c < g.Cols(); ++c)
      for (int r = g.fixedRows; r < g.Rows(); ++r) {
        if (!g.IsPicked(r, c)) continue;
        pick(r, c);
        g.SetBack(r, c, kWhite);
      }
    // The cursor returns to the top-left cell once a grid is walked.
    g.currentRow = g.currentCol = 0;
  }
};

}  // namespace

BetAddResult AddBet(ListModel& list, const Settings& settings, const std::string& venue, const std::string& race,
                    const std::string& type, const std::string& h1, const std::string& h2, const std::string& h3,
                    const std::string& odds, const ShowError& showError) {
  // Tested before anything else, so a pick that would be dropped still reports a full list.
  if (static_cast<int>(list.Rows().size()) >= kBetListMax) {
    if (showError) showError(kBetListFull);
    return BetAddResult::Full;
  }
  if (race == "0") return BetAddResult::Dropped;
  const int w1 = Whole(h1), w2 = Whole(h2), w3 = Whole(h3);
  const std::string t1 = TrimBlanks(h1), t2 = TrimBlanks(h2), t3 = TrimBlanks(h3);
  std::array<std::string, 3> numbers;
  if (type == kTan || type == kFuk) {
    if (w1 == 0) return BetAddResult::Dropped;
    numbers = {t1, "", ""};
  } else if (type == kWakuren || type == kUmaren || type == kWide || type == kUmatan) {
    if (w1 == 0 || w2 == 0) return BetAddResult::Dropped;
    // A bracket may be named twice (both horses from one bracket); a horse may not.
    if (type != kWakuren && w1 == w2) return BetAddResult::Dropped;
    // Except for 馬単, the smaller number goes first: 馬連 "7","3" becomes "3","7". 馬単 keeps the order
    // picked.
    numbers =
        type != kUmatan && w2 < w1 ? std::array<std::string, 3>{t2, t1, ""} : std::array<std::string, 3>{t1, t2, ""};
  } else if (type == kSanfuku || type == kSantan) {
    if (w1 == 0 || w2 == 0 || w3 == 0 || w1 == w2 || w1 == w3 || w2 == w3) return BetAddResult::Dropped;
    if (type == kSanfuku) {
      // 3連複 is sorted numerically and rewritten without blanks: " 12"," 3"," 7" becomes
      // "3","7","12". 3連単 keeps the picked order.
      std::array<int, 3> w = {w1, w2, w3};
      std::sort(w.begin(), w.end());
      numbers = {std::to_string(w[0]), std::to_string(w[1]), std::to_string(w[2])};
    } else {
      numbers = {t1, t2, t3};
    }
  } else {
    return BetAddResult::Dropped;
  }
  std::string money = TrimBlanks(settings.Money);
  // A stake that reads as zero becomes 100.
  if (ParseNumber(money) == 0) money = "100";
  // Sized to at least Time+1 cells, so every bet_col index below is valid even with fewer list
  // columns.
  std::vector<std::string> cells(std::max<size_t>(list.Columns().size(), bet_col::Time + 1));
  cells[bet_col::Baba] = venue;
  cells[bet_col::Race] = race;
  cells[bet_col::Siki] = type;
  cells[bet_col::Jiku] = numbers[0];
  cells[bet_col::Ai1] = numbers[1];
  cells[bet_col::Ai2] = numbers[2];
  cells[bet_col::Odds] = odds;
  cells[bet_col::Money] = money;
  list.AddRow(std::move(cells));
  return BetAddResult::Added;
}

BetCount CollectBets(OddsViewer& viewer, ListModel& list, const Settings& settings, const ShowError& showError) {
  const vDen& den = viewer.Race().Readers().den;
  // Venue as "Baba(Week)". ParseInt drops leading zeros, so race "05" becomes "5".
  Collector k{list, settings, showError, den.Baba() + "(" + den.Week() + ")", std::to_string(ParseInt(den.Race())), {}};

  // Win/place table: 単勝 and the two place odds.
  Grid& winPlace = viewer.GridAsIs(ViewerGrid::WinPlace);
  // Column 5 gives 単勝 and columns 6 and 7 give 複勝. The horse comes from column 0.
  k.Walk(winPlace, 5, 7,
         [&](int r, int c) { k.Add(c == 5 ? kTan : kFuk, winPlace.Text(r, 0), "", "", winPlace.Text(r, c)); });

  // Two- and three-horse tables: the multi-odds, then the popularity orders. A pick in an odds
  // column takes its combination from the column five (seven) places to the right, a pick in a
  // combination column from itself; the bracket quinella's combination is in column 12.
  // Grids not shown since the load hold no picks: they are walked as they stand.
  for (ViewerGrid pairGrid : {ViewerGrid::MultiPairs, ViewerGrid::PairOrder}) {
    Grid& pairs = viewer.GridAsIs(pairGrid);
    // Examples: c=3 gives combo 8 with odds in column 3; c=9 gives combo 9 with odds in column 4;
    // c=7 or 12 gives combo 12 with odds in column 7. The type is the header of the picked column.
    k.Walk(pairs, 3, pairs.Cols() - 1, [&](int r, int c) {
      const bool bracket = c == 7 || c == 12;
      const int combo = bracket ? 12 : c > 7 ? c : c + 5;
      const std::string text = pairs.Text(r, combo);
      // Brackets use one character from each end of the combination, and horses use two.
      const std::string h1 = bracket ? Chars(text, 1, 1) : Chars(text, 1, 2);
      const std::string h2 = bracket ? LastChars(text, 1) : LastChars(text, 2);
      k.Add(pairs.Text(0, c), h1, h2, "", pairs.Text(r, combo - 5));
    });
    Grid& triples =
        viewer.GridAsIs(pairGrid == ViewerGrid::MultiPairs ? ViewerGrid::MultiTriples : ViewerGrid::TripleOrder);
    k.Walk(triples, 3, triples.Cols() - 1, [&](int r, int c) {
      const std::string header = triples.Text(0, c);
      // A header holding Ａ, Ｂ and Ｃ is 3連単; any other header is taken as the type itself.
      const bool ordered = header.find("Ａ") != std::string::npos && header.find("Ｂ") != std::string::npos &&
                           header.find("Ｃ") != std::string::npos;
      // Columns up to 9 take their combination seven places right and their odds from themselves.
      // A combination such as "01-05-12" splits as characters 1–2, 4–5 and the last two.
      const int combo = c > 9 ? c : c + 7;
      const std::string text = triples.Text(r, combo);
      k.Add(ordered ? kSantan : header, Chars(text, 1, 2), Chars(text, 4, 2), LastChars(text, 2),
            triples.Text(r, combo - 7));
    });
  }

  // Race card: 単勝, 複勝L, 複勝H.
  Grid& card = viewer.GridAsIs(ViewerGrid::Card);
  k.Walk(card, 5, 7,
         [&](int r, int c) { k.Add(Chars(card.Text(0, c), 1, 2), card.Text(r, 1), "", "", card.Text(r, c)); });

  // Matrices: the column horse first; the trio and trifecta with the axis they were built with.
  static const std::array<const std::string*, 6> kMatrixTypes = {&kWakuren, &kUmaren,  &kWide,
                                                                 &kUmatan,  &kSanfuku, &kSantan};
  for (int m :
       {matrix::kQuinella, matrix::kWide, matrix::kExacta, matrix::kTrio, matrix::kTrifecta, matrix::kBracket}) {
    Grid& g = viewer.GridAsIs(MatrixGrid(m));
    // The matrix constant is used directly as the index into kMatrixTypes.
    const std::string& type = *kMatrixTypes[static_cast<size_t>(m)];
    const bool aroundAxis = m == matrix::kTrio || m == matrix::kTrifecta;
    const int axis = viewer.Matrices().MatrixAxis(m);
    k.Walk(g, 1, g.Cols() - 1, [&](int r, int c) {
      if (aroundAxis)
        k.Add(type, axis > 0 ? std::to_string(axis) : "", g.Text(0, c), g.Text(r, 0), g.Text(r, c));
      else
        k.Add(type, g.Text(0, c), g.Text(r, 0), "", g.Text(r, c));
    });
  }

  // Prediction pairs: ◎ and ○ (the exacta both ways), the brackets for 枠連.
  Grid& prize = viewer.GridAsIs(ViewerGrid::PrizePairs);
  k.Walk(prize, 3, 7, [&](int r, int c) {
    // Column 6 takes columns 2 and 1, the exacta the other way. Column 7 takes bracket columns 8
    // and 9. The other columns take 1 and 2.
    const int a = c == 6 ? 2 : c == 7 ? 8 : 1, b = c == 6 ? 1 : c == 7 ? 9 : 2;
    k.Add(prize.Text(0, c), prize.Text(r, a), prize.Text(r, b), "", TrimBlanks(prize.Text(r, c)));
  });
  return k.count;
}

// ---- the bet file ----

namespace {

// Text in exactly width CP932 bytes: cut, or padded with blanks on the left (right-aligned) or the
// right. Unlike FixLeft and FixRight it keeps the blanks it is given.
std::string Fit(const std::string& text, int width, bool right) {
  // Width counts CP932 bytes. Example: Fit("AB", 4, true) gives "  AB".
  const int w = SjisWidth(text);
  if (w > width) return ByteMid(text, 1, width);
  const std::string pad(static_cast<size_t>(width - w), ' ');
  return right ? pad + text : text + pad;
}

// A number of the combination as "00" formats it: two digits at least; other text as it is.
std::string TwoDigitNumber(const std::string& cell) {
  // Examples: "5" gives "05", "007" gives "07", "12" stays "12"; non-digit text comes back
  // trimmed.
  const std::string t = TrimBlanks(cell);
  if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return t;
  const std::string n = std::to_string(ParseInt(t));
  return n.size() < 2 ? "0" + n : n;
}

std::string PlainNumberText(const std::string& cell) {
  const std::string t = TrimBlanks(cell);
  // Example: "05" gives "5".
  return t.empty() ? "" : std::to_string(ParseInt(t));
}

const std::string& Column(const ListRow& row, int c) {
  static const std::string kEmpty;
  // A missing cell reads as an empty string, so short rows count as blank there.
  return c < static_cast<int>(row.cells.size()) ? row.cells[static_cast<size_t>(c)] : kEmpty;
}

// A number cell of the row: empty, or plain digits from first to last.
bool NumberFits(const std::string& cell, int first, int last) {
  const std::string t = TrimBlanks(cell);
  if (t.empty()) return true;
  // Over three characters or any non-digit fails before parsing, so "0012" is rejected even though
  // its value is 12.
  if (t.size() > 3 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const int n = ParseInt(t);
  return n >= first && n <= last;
}

// The race number of a row: "11", or "11R" as the race is written on screen.
std::string RaceNumberText(const ListRow& row) {
  std::string race = TrimBlanks(Column(row, bet_col::Race));
  // "11R" becomes "11"; a lone "R" is kept, and the range check then refuses it.
  if (race.size() > 1 && race.back() == 'R') race.pop_back();
  return race;
}

}  // namespace

std::string BetRowProblem(const ListRow& row) {
  const std::string race = RaceNumberText(row);
  if (race.empty() || !NumberFits(race, 1, 12)) return "レース番号が 1～12 ではありません: " + race;
  const std::string& type = Column(row, bet_col::Siki);
  // 枠連 numbers run to 8 unless the method is 人気別; everything else runs to 18. The first problem
  // found is returned, and the stake is checked last.
  const int last = type == kWakuren && Column(row, bet_col::Method) != "人気別" ? 8 : 18;
  for (int c : {bet_col::Jiku, bet_col::Ai1, bet_col::Ai2})
    if (!NumberFits(Column(row, c), 1, last))
      return "番号が 1～" + std::to_string(last) + " ではありません: " + TrimBlanks(Column(row, c));
  return StakeProblem(Column(row, bet_col::Money));
}

std::string BetLine(const ListRow& row) {
  namespace bl = bet_line;
  const std::string& type = Column(row, bet_col::Siki);
  const std::string& method = Column(row, bet_col::Method);
  const std::string& time = Column(row, bet_col::Time);

  // The venue is its first two characters fitted to its width, and the race is right-aligned
  // before "R  ".
  std::string line = Fit(FirstChars(Column(row, bet_col::Baba), 2), bl::kVenue.width, false) + " ";
  line += FixRight(RaceNumberText(row), bl::kRace.width) + "R  ";
  line += FixLeft(type, bl::kType.width);
  // An empty time gives blanks, "自動" gives "  AUTO", and any other time is right-aligned.
  line += time.empty()     ? std::string(bl::kTime.width, ' ')
          : time == "自動" ? "  AUTO"
                           : FixRight(time, bl::kTime.width);
  // An empty method or 馬番別 leaves the method field blank.
  line += !method.empty() && method != "馬番別" ? FixLeft(method, bl::kMethod.width - 2) + "  "
                                                : std::string(bl::kMethod.width, ' ');

  const std::string a = TwoDigitNumber(Column(row, bet_col::Jiku)), b = TwoDigitNumber(Column(row, bet_col::Ai1)),
                    c = TwoDigitNumber(Column(row, bet_col::Ai2));
  std::string combination;
  bool right = true;
  // A single number, or any popularity row, sits after six blanks. 枠連 uses unpadded numbers. 馬単
  // alone is left-aligned with trailing blanks.
  if (method == "人気別" || type == kTan || type == kFuk) {
    combination = "      " + a;
  } else if (type == kWakuren) {
    combination =
        "     " + PlainNumberText(Column(row, bet_col::Jiku)) + "-" + PlainNumberText(Column(row, bet_col::Ai1));
  } else if (type == kUmaren || type == kWide) {
    combination = "   " + a + "-" + b;
  } else if (type == kUmatan) {
    combination = a + "-" + b + "   ";
    right = false;
  } else if (type == kSanfuku || type == kSantan) {
    combination = a + "-" + b + "-" + c;
  }
  line += Fit(combination, bl::kNumbers.width, right);

  char odds[32];
  // One decimal place, so "12.34" becomes "12.3". The stake is rounded to a whole number, so 100.6
  // becomes 101.
  std::snprintf(odds, sizeof odds, "%.1f", ParseNumber(Column(row, bet_col::Odds)));
  line += FixRight(odds, bl::kOdds.width);
  line += FixRight(std::to_string(std::llround(ParseNumber(Column(row, bet_col::Money)))), bl::kStake.width);
  return Utf8ToSjis(line);
}

int NextBetNumber(const fs::path& folder, const std::string& yymmdd) {
  int highest = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Only names of exactly the form yymmddNN.bet for this day count.
    if (name.size() != 12 || name.compare(0, 6, yymmdd) != 0 || name.compare(8, 4, ".bet") != 0) continue;
    const std::string number = name.substr(6, 2);
    if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }))
      highest = std::max(highest, ParseInt(number));
  }
  // Example: with yymmdd03.bet and yymmdd07.bet present, this gives 8. An empty or unreadable
  // folder gives 1.
  return highest + 1;
}

BetOutputResult WriteBetFile(const ListModel& list, const Meeting& meeting, const Settings& settings) {
  BetOutputResult result;
  // An empty list returns the result as it was constructed, without touching the folder.
  if (list.Rows().empty()) return result;
  if (meeting.KaisaiCount() == 0) {
    result.status = BetOutputResult::NoMeeting;
    result.message = kNoMeeting;
    return result;
  }
  // A row the file's fixed fields cannot hold is refused, never cut to fit.
  result.status = BetOutputResult::Failed;
  std::string bytes;
  for (size_t i = 0; i < list.Rows().size(); ++i) {
    const ListRow& row = list.Rows()[i];
    if (const std::string problem = BetRowProblem(row); !problem.empty()) {
      result.message = "BET出力できません: " + std::to_string(i + 1) + "行目 " + problem;
      return result;
    }
    // Every line is built before any file is touched, so one bad row writes nothing. The row
    // number in the message starts at 1.
    bytes += BetLine(row) + "\r\n";
  }

  if (settings.BetDir().empty()) {
    result.message = "BET出力できません: BETフォルダが設定されていません";
    return result;
  }
  const std::string yymmdd = FormatDate(DateTime{meeting.KaisaiDate}, "yymmdd");
  const fs::path folder = os::PathOf(settings.BetDir());
  MakeFolder(settings.BetDir());
  // Another program may take a number meanwhile: the file is created only where none is.
  for (int n = NextBetNumber(folder, yymmdd); n <= 99; ++n) {
    const fs::path path = folder / (yymmdd + TwoDigits(n) + ".bet");
    std::string error;
    if (WriteNewFile(path, bytes, &error)) {
      result.status = BetOutputResult::Written;
      result.path = path;
      return result;
    }
    if (errno != EEXIST) {
      result.message = "BET出力できません: " + error;
      return result;
    }
  }
  result.message = "BET出力できません: " + yymmdd + "99.bet まで使われています";
  return result;
}

std::string BetOutputStatusText(const BetOutputResult& result, const Settings& settings) {
  switch (result.status) {
    case BetOutputResult::Written:
      // The folder text and file name are joined as they stand. Statuses other than Written and
      // Empty give no text.
      return "BET出力: " + settings.BetDir() + result.path.filename().string();
    case BetOutputResult::Empty:
      return "BET出力: 買目がありません";
    default:
      return "";
  }
}

}  // namespace harbrook
