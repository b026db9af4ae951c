// jvtool viewer RACEKEY GRID [options]: loads a race from the store as the odds viewer does and
// prints one of its grids (or its caption and status panels), or the bet rows its picks make.
#include <algorithm>
#include <ostream>

#include "betlist/bet_list.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "codes/race_key.h"
#include "grid_print.h"
#include "mainwindow/main_layout.h"
#include "oddsviewer/odds_viewer.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

// Runs the jvtool viewer command. It first removes the switches --style, --latest and --collect,
// and the repeated --pick and --mark options with their values, from a copy of the arguments. It
// then takes the valued options and checks RACEKEY, and GRID against kGrids or the word status. An
// OddsViewer over the app settings gets its odds time and matrix view before the race is selected;
// after loading, it applies mode, marks, flow, axis, order kind and sort, with picks last. Output
// is the caption, print title and seven status panels as JSON lines, or the collected bet rows
// tab-separated, or the chosen grid through PrintGrid.
struct GridName {
  const char* name;
  ViewerGrid grid;
  int viewType;  // the matrix type whose view a --view sets; -1 when the grid has no views
};

// The names are jvtool's own (its output): the bet types and tabs in the words of the racing papers.
constexpr GridName kGrids[] = {
    {"card", ViewerGrid::Card, -1},
    {"odds", ViewerGrid::WinPlace, -1},
    {"rank", ViewerGrid::Ranks, -1},
    {"pay", ViewerGrid::Payouts, -1},
    {"multi", ViewerGrid::MultiPairs, -1},
    {"multi3", ViewerGrid::MultiTriples, -1},
    {"ninki", ViewerGrid::PairOrder, -1},
    {"ninki3", ViewerGrid::TripleOrder, -1},
    {"umaren", ViewerGrid::Quinella, matrix::kQuinella},
    {"wide", ViewerGrid::Wide, matrix::kWide},
    {"umatan", ViewerGrid::Exacta, matrix::kExacta},
    {"sanfuku", ViewerGrid::Trio, matrix::kTrio},
    {"santan", ViewerGrid::Trifecta, matrix::kTrifecta},
    {"wakuren", ViewerGrid::BracketQuinella, matrix::kBracket},
    {"dm", ViewerGrid::DataMining, -1},
    {"dmtime", ViewerGrid::DataMiningTimes, -1},
    {"fuku", ViewerGrid::Silks, -1},
    {"prize", ViewerGrid::PrizeRanking, -1},
    {"prizepairs", ViewerGrid::PrizePairs, -1},
};

// Printed as the error text when fewer than two positional arguments remain after every option is
// removed.
const char* kUsage =
    "usage: jvtool viewer RACEKEY GRID [--latest | --at HH:MM | --before MIN] [--view N] [--axis H] "
    "[--mark COL:H]... [--mode N] [--flow H] [--kind N] [--sort COL] [--pick R:C]... [--collect] [--style]";

// A whole number lo..hi written as plain digits.
bool Number(const std::string& text, int lo, int hi, int& out) {
  // The four-digit cap keeps ParseInt far inside int range, and IsDigits refuses signs and spaces;
  // e.g. "0905" gives 905, while "12345" is refused by length alone.
  if (text.empty() || text.size() > 4 || !IsDigits(text)) return false;
  out = ParseInt(text);
  return out >= lo && out <= hi;
}

// Returns 2 after one line on ctx.err for any bad argument, and 0 otherwise, including when the
// race does not load for a grid, which prints nothing.
int Viewer(Context& ctx, const Args& given) {
  // A copy is taken because recognised options are erased in place while the loop walks the list.
  Args args = given;
  auto bad = [&](const std::string& why) {
    *ctx.err << "jvtool viewer: " << why << "\n";
    return 2;
  };
  bool style = false, latest = false, collect = false;
  std::vector<std::pair<int, int>> marks, picks;
  // The index advances only when nothing was erased, so the entry that slides into position i is
  // examined next; --pick and --mark erase their value with them.
  for (size_t i = 0; i < args.size();) {
    if (args[i] == "--style" || args[i] == "--latest" || args[i] == "--collect") {
      (args[i] == "--style" ? style : args[i] == "--latest" ? latest : collect) = true;
      args.erase(args.begin() + static_cast<long>(i));
    } else if (args[i] == "--pick") {
      if (i + 1 >= args.size()) return bad("--pick wants R:C");
      const std::string v = args[i + 1];
      const size_t colon = v.find(':');
      int row = 0, col = 0;
      // The row must be 1 to 9999 and the column 0 to 99; e.g. "3:0" gives row 3, column 0, while
      // "3" (no colon) or "0:2" is refused.
      if (colon == std::string::npos || !Number(v.substr(0, colon), 1, 9999, row) ||
          !Number(v.substr(colon + 1), 0, 99, col))
        return bad("--pick wants R:C with a data row from 1 and a column from 0, not \"" + v + "\"");
      picks.emplace_back(row, col);
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    } else if (args[i] == "--mark") {
      if (i + 1 >= args.size()) return bad("--mark wants COL:H");
      const std::string v = args[i + 1];
      const size_t colon = v.find(':');
      int col = 0, horse = 0;
      // COL stays 1-based here and is shifted to 0-based only when SetMark is called.
      if (colon == std::string::npos || !Number(v.substr(0, colon), 1, 3, col) ||
          !Number(v.substr(colon + 1), 1, kMaxRunners, horse))
        return bad("--mark wants COL:H with COL 1 to 3 and a horse number 1 to 18, not \"" + v + "\"");
      marks.emplace_back(col, horse);
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
    } else {
      ++i;
    }
  }
  std::string at, before, view, axis, mode, flow, kind, sort;
  // Each name is paired with the string its value goes to; a string left empty means the option
  // was not given.
  const std::pair<const char*, std::string*> options[] = {{"--at", &at},     {"--before", &before}, {"--view", &view},
                                                          {"--axis", &axis}, {"--mode", &mode},     {"--flow", &flow},
                                                          {"--kind", &kind}, {"--sort", &sort}};
  for (const auto& [name, value] : options) {
    // TakeOption is asked only when the name occurs, so an absent option leaves its string empty;
    // a present option whose value is empty is refused as well.
    const bool present = std::find(args.begin(), args.end(), name) != args.end();
    if (present && !TakeOption(args, name, *value)) return bad(std::string(name) + " wants a value");
    if (present && value->empty()) return bad(std::string(name) + " wants a value");
  }
  // Exactly RACEKEY and GRID must remain; with three or more left the third is named as
  // unexpected, and with one or none the usage is printed.
  if (args.size() != 2) return bad(args.size() < 2 ? kUsage : "unexpected argument \"" + args[2] + "\"");
  const std::string keyText = args[0];
  if (keyText.size() != 12 || !IsDigits(keyText)) return bad("RACEKEY is YYYYMMDDJJRR, not \"" + keyText + "\"");
  // Twelve digits of no calendar day name no stored race: the viewer shows none.
  const std::optional<RaceKey> key = RaceKey::ParseShort(keyText);
  const GridName* grid = nullptr;
  const bool status = args[1] == "status";
  // The names in kGrids are distinct, so at most one entry matches; "status" is not among them and
  // is caught separately.
  for (const auto& g : kGrids)
    if (args[1] == g.name) grid = &g;
  if (!grid && !status) return bad("unknown GRID \"" + args[1] + "\"");
  // Status prints panels, not cells, so picks and bet collection have nothing to act on.
  if (status && (collect || !picks.empty())) return bad("--pick and --collect apply to a grid");

  Settings& settings = ctx.App().settings;
  OddsViewer viewer(settings);
  // Counts how many of the three time choices were given; with none, no odds time is set on the
  // race.
  if ((latest ? 1 : 0) + (at.empty() ? 0 : 1) + (before.empty() ? 0 : 1) > 1)
    return bad("--latest, --at and --before exclude each other");
  if (!at.empty()) {
    int hh = 0, mm = 0;
    // Wants two digits, a colon and two digits, with the hour 7 to 16 and the minute a multiple of
    // 5; e.g. "09:35" passes, "9:35" fails on length and "09:33" on the step.
    if (at.size() != 5 || at[2] != ':' || !Number(at.substr(0, 2), 7, 16, hh) || !Number(at.substr(3), 0, 55, mm) ||
        mm % 5 != 0)
      return bad("--at wants HH:MM from 07:00 to 16:55 in steps of 5 minutes, not \"" + at + "\"");
    viewer.Race().SetOddsTime(OddsTimeAt(hh, mm));
  }
  if (!before.empty()) {
    int minutes = 0;
    // E.g. "30" passes, "95" exceeds 90 and "12" is not a multiple of 5.
    if (!Number(before, 0, 90, minutes) || minutes % 5 != 0)
      return bad("--before wants minutes from 0 to 90 in steps of 5, not \"" + before + "\"");
    viewer.Race().SetOddsTime(OddsTimeBefore(minutes));
  }
  int n = 0;
  if (!view.empty()) {
    if (!grid || grid->viewType < 0) return bad("--view applies to the matrices only");
    // The matrix type numbered 0 allows views 0 and 1; every other matrix allows 0 to 6.
    if (!Number(view, 0, grid->viewType == 0 ? 1 : 6, n)) return bad("--view out of range: \"" + view + "\"");
    // Reads the whole view array, changes only this grid's entry and writes it back, so the other
    // matrices keep their views.
    auto views = viewer.Matrices().Views();
    views[static_cast<size_t>(grid->viewType)] = static_cast<int16_t>(n);
    viewer.Matrices().SetViews(views);
  }
  // A value of -1 means not given, except for axisHorse, where 0 does, since a horse number starts
  // at 1; flowHorse may be 0, so it uses -1.
  int axisHorse = 0, multiMode = -1, flowHorse = -1, ninkiKind = -1, sortCol = -1;
  if (!axis.empty() && (!grid || (grid->viewType != matrix::kTrio && grid->viewType != matrix::kTrifecta)))
    return bad("--axis applies to sanfuku and santan only");
  if (!axis.empty() && !Number(axis, 1, kMaxRunners, axisHorse)) return bad("--axis wants a horse number 1 to 18");
  if (!mode.empty() && !Number(mode, 0, 3, multiMode)) return bad("--mode wants 0 to 3");
  if (!flow.empty() && !Number(flow, 0, kMaxRunners, flowHorse)) return bad("--flow wants a horse number 1 to 18");
  if (!kind.empty() && (!grid || (grid->grid != ViewerGrid::PairOrder && grid->grid != ViewerGrid::TripleOrder)))
    return bad("--kind applies to ninki and ninki3 only");
  if (!kind.empty() && !Number(kind, 0, 1, ninkiKind)) return bad("--kind wants 0 or 1");
  if (!sort.empty() && !Number(sort, 0, 99, sortCol)) return bad("--sort wants a column number");
  // HeaderSorts decides for each grid whether a header click sorts; the column itself is only
  // range-checked here.
  if (!sort.empty() && (!grid || !OddsViewer::HeaderSorts(grid->grid)))
    return bad("GRID " + args[1] + " does not sort by a header click");

  // An empty key, from twelve digits that name no calendar day, leaves the viewer unloaded.
  if (key) viewer.SelectRace(*key);
  // A race that does not load is not an error: a grid prints nothing and exits 0, while status
  // still prints the unloaded viewer's caption and panels.
  if (!viewer.Loaded() && !status) return 0;
  if (viewer.Loaded()) {
    if (multiMode >= 0) viewer.Combinations().ChooseMode(multiMode);
    // SetMark takes a 0-based column, so COL 1 becomes column 0.
    for (const auto& [col, horse] : marks) viewer.SetMark(col - 1, horse, true);
    if (flowHorse >= 0) viewer.Combinations().ShowFlow(flowHorse);
    // grid is non-null here, because --axis was refused above unless GRID is sanfuku or santan.
    if (axisHorse > 0) viewer.Matrices().ChooseAxis(grid->viewType, axisHorse);
    // A kind was accepted only for ninki or ninki3, so grid is one of the two order grids.
    if (ninkiKind >= 0) {
      const OrderKind order = ninkiKind == 0 ? OrderKind::Unordered : OrderKind::Ordered;
      if (grid->grid == ViewerGrid::PairOrder)
        viewer.Combinations().BuildPairOrder(order);
      else
        viewer.Combinations().BuildTripleOrder(order);
    }
    if (sortCol >= 0) viewer.SortByHeader(grid->grid, sortCol);
    // Picks last: every rebuild above would clear them.
    for (const auto& [row, col] : picks)
      if (!viewer.ClickPick(grid->grid, row, col))
        return bad("cell " + std::to_string(row) + ":" + std::to_string(col) + " of " + args[1] + " takes no pick");
  }
  if (status) {
    *ctx.out << Json(viewer.Race().Caption()) << '\n' << Json(settings.PrintTitle) << '\n';
    // The status panels are numbered 1 to 7.
    for (int i = 1; i <= 7; ++i) *ctx.out << Json(viewer.Race().StatusPanel(i)) << '\n';
    return 0;
  }
  if (collect) {
    // "買目追加": the rows it adds to an empty bet list, the eight columns it fills.
    ListModel list(main_layout::BetListColumns());
    // Messages from CollectBets go to ctx.err, one per line, and leave the exit code at 0.
    CollectBets(viewer, list, settings, [&](const std::string& text) { *ctx.err << text << '\n'; });
    // Columns 0 through bet_col::Money are printed, tab-separated, with a newline after the last.
    for (const ListRow& row : list.Rows())
      for (int c = 0; c <= bet_col::Money; ++c)
        *ctx.out << Json(row.cells[static_cast<size_t>(c)]) << (c < bet_col::Money ? '\t' : '\n');
    return 0;
  }
  // grid is non-null: status returned above, and any other GRID had to match kGrids.
  PrintGrid(*ctx.out, viewer.GridOf(grid->grid), style);
  return 0;
}

// Registered during static initialisation under the name viewer, with its help line.
Register viewer(
    "viewer",
    "viewer RACEKEY GRID [--latest|--at HH:MM|--before MIN] [--view N] [--axis H] [--mark COL:H]... "
    "[--mode N] [--flow H] [--kind N] [--sort COL] [--pick R:C]... [--collect] [--style]   one grid of the odds "
    "viewer, or the bet rows of its picks",
    Viewer);

}  // namespace
}  // namespace harbrook::tool
