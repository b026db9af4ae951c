/*
 * Builds the pedigree page of one race. Draw opens the race through PageRace and copies each
 * runner's entry fields. CollectPedigree adds, from the horse record, the dates, breeder, prizes,
 * statistics and fourteen ancestors with their birth years. FillRow then lays out one grid row per
 * runner, and the brackets are separated last. SedaiValues turns the birth years into generation
 * values, which feed both the dam-line mark and the signs in the three six-line ancestor cells
 * built by PedLines. Runners must be collected before rows are filled, and separators go in only
 * after every row holds its bracket text.
 */
#include "newspaper/jv_ped2.h"

#include <exception>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "newspaper/news_text.h"
#include "readers/horse.h"
#include "readers/master.h"

namespace harbrook {

namespace {

std::string Cut(std::string_view v, int n) { return ByteMid(v, 1, n); }
std::string Trimmed(std::string_view v) { return TrimBlanks(v); }
// GroupedUnit gives the unit alone for 0, so a zero prize shows as a blank line instead of a bare
// "万".
std::string WithoutLoneUnit(const std::string& s) { return s == "万" ? std::string() : s; }

// The signs of a pair of generation values: "-" and "+", or "+" and "-" when the second is the
// smaller; none unless both are known.
std::pair<std::string, std::string> Signs(const std::string& a, const std::string& b) {
  // GenerationCycle gives four spaces for an out-of-range gap, which trims to empty, so such a
  // pair gets no signs.
  if (Trimmed(a).empty() || Trimmed(b).empty()) return {};
  // Equal values fall through to "-" and "+"; e.g. 0.75 then 0.25 gives "+" for the first line and
  // "-" for the second.
  if (ParseNumber(b) < ParseNumber(a)) return {"+", "-"};
  return {"-", "+"};
}

// Six lines: a parent pair with its two parents each, the pair's lines carrying the signs.
std::string PedLines(const PedUma& u, int upper1, int parent1, int upper2, int lower1, int parent2, int lower2) {
  auto [sa, sb] = Signs(u.Sedai[static_cast<size_t>(parent1)], u.Sedai[static_cast<size_t>(parent2)]);
  auto outer = [&](int i) {
    return "   " + Cut(u.Pedigree[static_cast<size_t>(i)], 20) + " " + u.Sedai[static_cast<size_t>(i)];
  };
  auto inner = [&](int i, const std::string& sign) {
    return " " + Cut(u.Pedigree[static_cast<size_t>(i)], 22) + " " + u.Sedai[static_cast<size_t>(i)] + sign;
  };
  return outer(upper1) + "\n" + inner(parent1, sa) + "\n" + outer(upper2) + "\n" + outer(lower1) + "\n" +
         inner(parent2, sb) + "\n" + outer(lower2);
}

}  // namespace

std::array<std::string, 15> SedaiValues(const std::array<std::string, 15>& y) {
  // Each value pairs a horse (younger) with one of its parents (elder). Ancestors 1 and 2 are the
  // horse's parents; the parents of ancestor a (1 to 6) are 2a + 1 and 2a + 2.
  std::array<std::string, 15> s;
  // s[0] stays empty: the horse itself has no value.
  s[1] = GenerationCycle(y[0], y[1]);
  s[2] = GenerationCycle(y[0], y[2]);
  for (int a = 1; a <= 6; ++a) {
    const size_t sire = static_cast<size_t>(2 * a + 1), dam = static_cast<size_t>(2 * a + 2);
    s[sire] = GenerationCycle(y[static_cast<size_t>(a)], y[sire]);
    s[dam] = GenerationCycle(y[static_cast<size_t>(a)], y[dam]);
  }
  return s;
}

std::string BokeiMark(const std::array<std::string, 15>& s) {
  // Ancestor 2 is the dam, 5 and 6 her sire and dam; all three values are required, because two
  // four-space blanks would otherwise compare equal.
  if (Trimmed(s[2]).empty() || Trimmed(s[5]).empty() || Trimmed(s[6]).empty()) return {};
  // The dam repeats her dam's value; 14 and 13 are the dam's dam's dam and sire, checked for a
  // third step, and since s[6] is known here, an equal s[14] or s[13] is a real value.
  if (s[6] == s[2]) {
    if (s[14] == s[6]) return "<母母母>";
    if (s[13] == s[6]) return "<母母父>";
    return "<母母>";
  }
  // Otherwise the dam's sire repeats the dam's value; 12 is his dam.
  if (s[5] == s[2]) return s[12] == s[5] ? "<母父母>" : "<母父>";
  return {};
}

bool JvPED2::Draw(const RaceKey& key, Grid& grid, std::string& label) {
  PageRace race(settings_);
  // Nothing is touched before this check, so an unstored race leaves grid and label as the caller
  // had them.
  if (!race.Open(key)) return false;
  if (pump_) pump_->ProcessEvents();
  const int n = race.Tosu();
  // Index 0 stays unused so h runs 1 to n like the grid rows.
  uma_.assign(static_cast<size_t>(n) + 1, PedUma{});
  // Only the PageRunner part is assigned; the pedigree fields keep their empty defaults until
  // CollectPedigree.
  for (int h = 1; h <= n; ++h) static_cast<PageRunner&>(uma_[static_cast<size_t>(h)]) = race.ReadRunner(h);
  CollectPedigree(race);

  // Cutting to the header row first drops the runner rows of any page drawn earlier before n
  // runner rows are set.
  grid.SetRows(1);
  grid.SetRows(n + 1);
  for (int h = 1; h <= n; ++h) FillRow(race, grid, h);
  // Placed by the bracket text each row now carries; every separator shifts the rows below it down
  // by one.
  InsertBracketSeparators(grid, n);
  grid.currentRow = grid.currentCol = 0;
  label = race.Title();
  if (pump_) pump_->ProcessEvents();
  return true;
}

void JvPED2::CollectPedigree(const PageRace& race) {
  const JvDen& today = race.Den();
  const std::string surface = today.TrackRyaku();
  const bool jump = surface == "障";
  const int metres = ParseInt(today.Kyori());
  // Distance band for the statistics line: e.g. 1800 m gives "中", 2400 m "長"; under 400 m gives
  // none, and that line is padded with 14 spaces.
  const std::string band = metres < 400 ? std::string() : metres <= 1600 ? "短" : metres <= 2200 ? "中" : "長";

  for (size_t h = 1; h < uma_.size(); ++h) {
    PedUma& u = uma_[h];
    // A runner with no stored entry record keeps only its bracket and number.
    if (!u.loaded) continue;
    u.AgeText = FullWidthNumber(u.Age);
    u.Pedigree[0] = u.Bamei;
    // A failing step leaves its fields empty; the page is drawn in any case.
    try {
      JvUma um;
      const auto umPath = race.Paths().HorseFile(u.KettoNo).Path();
      if (!umPath.empty()) um.Jv_Open(umPath);
      // The record is used only when it opened and its KettoNo matches the runner's, so a wrong
      // file leaves the fields empty.
      if (um.File() && um.KettoNo() == u.KettoNo) {
        u.BirthDay = um.BirthDay();
        u.BirthYear[0] = um.BirthDateYear();
        u.LuckeyNumber = std::to_string(um.LuckeyNumber());
        u.Breeder = um.Breeder();
        u.Sanchi = um.Sanchi();
        u.StatsText = "全 " + um.Sei_Total() + "\n" + surface + " " + um.Sei_Baba(surface) + "\n" +
                      (band.empty() ? std::string(14, ' ') : band + " " + um.Sei_Kyori(band)) + "\n" + today.TrackRL() +
                      " " + um.Sei_Chok_Right_Left(today.TrackRL()) + "\n" + "重 " + um.Sei_Baba_OmoFuryo(surface);
        std::string counts;
        // Four running-style counts, each fixed to two characters, joined by "-".
        for (int i = 1; i <= 4; ++i) counts += (i > 1 ? "-" : "") + FixNumber(um.Kyakusitu(i), 2);
        u.StyleCounts = counts;
        u.StyleText = um.KyakusituText();

        // Jump races take the jump prize and start totals, all others the flat ones.
        const std::string main = jump ? um.RuikeiHonsyoSyogai() : um.RuikeiHonsyoHeiti();
        const double starts = ParseNumber(jump ? um.Total_Jump() : um.Total_Heichi());
        u.PrizeMain = main;
        u.PrizeEarned = jump ? um.RuikeiSyutokuSyogai() : um.RuikeiSyutokuHeichi();
        // Only a positive prize and start count give a per-start figure, so there is no division
        // by zero; e.g. 3000 over 12 starts gives "250.0万".
        if (ParseNumber(main) > 0 && starts > 0) u.PrizePerStart = PrizePerStartText(ParseNumber(main) / starts);
        u.PrizeMain = GroupedUnit(ParseNumber(u.PrizeMain), "万");
        u.PrizeEarned = GroupedUnit(ParseNumber(u.PrizeEarned), "万");

        // One reader is reopened for each ancestor; an ancestor without a breeding-record path or
        // file keeps an empty birth year.
        JvHan han;
        for (int i = 1; i <= 14; ++i) {
          u.Pedigree[static_cast<size_t>(i)] = um.KettoBamei(i);
          const auto hn = race.Paths().BreedingFile(TrimBlanks(um.KettoHansyokuNo(i))).Path();
          if (hn.empty()) continue;
          han.Jv_Open(hn);
          if (han.File()) u.BirthYear[static_cast<size_t>(i)] = han.BirthYear();
        }
      }
    } catch (const std::exception&) {
    }
    // Runs even when the horse record failed, from whatever birth years were read.
    u.Sedai = SedaiValues(u.BirthYear);
    u.BokeiMark = BokeiMark(u.Sedai);

    // Six lines: symbol with the dam-line mark, sire, horse name flush left, dam, owner, then
    // breeder and origin padded to 16 and 8 bytes.
    u.NameCell = "   " + FixLeft(u.UmaKigo, 12) + "      " + u.BokeiMark + "\n" + "    " +
                 Trimmed(Cut(u.Pedigree[1], 22)) + "\n" + Trimmed(Cut(u.Pedigree[0], 22)) + "\n" + "    " +
                 Trimmed(Cut(u.Pedigree[2], 22)) + "\n" + "    " + Cut(u.Banusi, 18) + "\n" + "    " +
                 FixLeft(Cut(u.Breeder, 16), 16) + " " + FixRight(Cut(u.Sanchi, 8), 8);
    u.JockeyCell = u.Minarai + u.FutanW + "  " + "\n" + Trimmed(u.Kisi) + "\n" + u.Sex + u.AgeText + "\n" + u.Keiro +
                   "\n" + WithoutLoneUnit(u.PrizeEarned);
    // The birth day shows as "yy,mm,dd"; an empty lucky number gives no mark, as emptyHorse is
    // empty.
    u.TrainerCell = u.Chok + "\n" + u.Syozoku + "\n" + ShortDate(u.BirthDay, ",") + "\n" +
                    LuckyMark(today.LuckeyNumber(), u.LuckeyNumber, "") + " " + u.StyleText + "\n" +
                    WithoutLoneUnit(u.PrizeMain);
    // Cell 1 holds sire and dam with their parents, cell 2 the sire's parents with theirs, cell 3
    // the dam's parents with theirs.
    u.PedCell[1] = PedLines(u, 3, 1, 4, 5, 2, 6);
    u.PedCell[2] = PedLines(u, 7, 3, 8, 9, 4, 10);
    u.PedCell[3] = PedLines(u, 11, 5, 12, 13, 6, 14);
  }
}

void JvPED2::FillRow(const PageRace& race, Grid& grid, int h) const {
  const PedUma& u = uma_[static_cast<size_t>(h)];
  grid.SetRowHeight(h, kPedigreeRowHeight);
  SetBracketCell(grid, h, u);
  // Set before the loaded check, so column 3 of every row uses size 9.
  grid.At(h, 3).size = 9;
  grid.SetText(h, 1, std::to_string(h));
  if (!u.loaded) return;
  grid.SetText(h, 2, u.NameCell);
  const std::string odds =
      Trimmed(u.Odds).empty() ? std::string() : " " + u.Odds + " (" + FullWidthNumber(ParseInt(u.Ninki)) + ")";
  grid.SetText(h, 3, odds + "\n" + u.StyleCounts + "\n" + u.PrizePerStart);
  grid.SetText(h, 4, u.JockeyCell);
  grid.SetText(h, 5, u.TrainerCell);
  grid.SetText(h, 6, u.StatsText);
  const std::string silks = race.SilksPicture(u.BanusiCode);
  // The silks sit centred at the top of column 3, above the bottom-aligned odds lines.
  if (!silks.empty()) {
    Cell& c = grid.At(h, 3);
    c.picture = silks;
    c.pictureAlign = Align::Centre;
    c.pictureVAlign = VAlign::Top;
  }
  // Fills columns 7 to 9; an empty cell is left as the grid has it.
  for (int i = 1; i <= 3; ++i)
    if (!u.PedCell[static_cast<size_t>(i)].empty()) grid.SetText(h, 6 + i, u.PedCell[static_cast<size_t>(i)]);
}

}  // namespace harbrook
