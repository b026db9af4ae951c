// jvtool chart RACEKEY [--kind win|place|quinella] [--high] [--axis H] [--rank] [--at HH:MM | --before MIN]
//                      [--png FILE | --svg FILE]
// How the race's odds moved, as the odds viewer's "オッズ推移" tab shows it. Prints the series as TSV
// (a header "time" and one column per horse or pair, then a row a snapshot: "MM/DD hh:mm" or
// "final", and the odds, or with --rank the popularity, empty where a horse has none), an empty
// line, and the moves worth a look up to the chosen time as TSV under their headers. Snapshots that
// could not be read are counted on standard error. --png / --svg write the chart as a picture
// instead (drawn by jvtool-pdf, offscreen).
#include <algorithm>
#include <ostream>

#include "chart_picture.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "config/odds_time.h"
#include "news_pdf.h"
#include "oddsviewer/odds_movement.h"
#include "readers/race.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

const char* kUsage =
    "usage: jvtool chart RACEKEY [--kind win|place|quinella] [--high] [--axis H] [--rank] "
    "[--at HH:MM | --before MIN] [--png FILE | --svg FILE]";

void PrintRow(std::ostream& out, const std::vector<std::string>& cells) {
  for (size_t i = 0; i < cells.size(); ++i) out << (i ? "\t" : "") << cells[i];
  out << "\n";
}

int Chart(Context& ctx, const Args& given) {
  Args args = given;
  auto bad = [&](const std::string& why) {
    *ctx.err << "jvtool chart: " << why << "\n" << kUsage << "\n";
    return 2;
  };
  const bool rank = TakeFlag(args, "--rank");
  const bool high = TakeFlag(args, "--high");
  std::string kindName = "win", axisText, at, before, png, svg;
  const std::pair<const char*, std::string*> options[] = {{"--kind", &kindName}, {"--axis", &axisText},
                                                          {"--at", &at},         {"--before", &before},
                                                          {"--png", &png},       {"--svg", &svg}};
  for (const auto& [name, value] : options) {
    const bool present = std::find(args.begin(), args.end(), name) != args.end();
    if (present && (!TakeOption(args, name, *value) || value->empty()))
      return bad(std::string(name) + " wants a value");
  }
  if (args.size() != 1) return bad(args.empty() ? "RACEKEY missing" : "unexpected \"" + args[1] + "\"");
  const std::optional<RaceKey> key = RaceKey::ParseShort(args[0]);
  if (!key) return bad("RACEKEY is YYYYMMDDJJRR, not \"" + args[0] + "\"");
  std::optional<MovementKind> kind = MovementKindNamed(kindName);
  if (!kind || kindName == "placehigh") return bad("--kind wants win, place or quinella, not \"" + kindName + "\"");
  if (high && *kind != MovementKind::PlaceLow) return bad("--high goes with --kind place");
  if (high) kind = MovementKind::PlaceHigh;
  int axis = 0;
  if (!axisText.empty()) {
    if (*kind != MovementKind::Quinella) return bad("--axis goes with --kind quinella");
    if (axisText.size() > 2 || !IsDigits(axisText) || ParseInt(axisText) < 1 || ParseInt(axisText) > 18)
      return bad("--axis wants a horse number from 1 to 18, not \"" + axisText + "\"");
    axis = ParseInt(axisText);
  }
  if (!at.empty() && !before.empty()) return bad("--at and --before exclude each other");
  if (!png.empty() && !svg.empty()) return bad("--png and --svg exclude each other");
  std::optional<int> chosen;
  if (!at.empty()) {
    chosen = MovementMinute(*key, at);
    if (at.size() != 5 || at[2] != ':' || !chosen) return bad("--at wants HH:MM, not \"" + at + "\"");
  }
  const Settings& settings = ctx.App().settings;
  if (!before.empty()) {
    vDen race(settings);
    race.Open(*key);
    const std::optional<int> start = race.File() ? MovementMinute(*key, race.StartTime()) : std::nullopt;
    if (before.size() > 3 || !IsDigits(before)) return bad("--before wants minutes, not \"" + before + "\"");
    if (!start) {
      *ctx.err << "jvtool chart: the start time of race " << key->Text() << " is not known\n";
      return 1;
    }
    chosen = *start - ParseInt(before);
  }
  const bool picture = !png.empty() || !svg.empty();
  if (picture && !NewsPdfAvailable()) {
    *ctx.err << "jvtool chart: --png and --svg are not available in this build (built without the windows)\n";
    return 1;
  }
  if (picture)
    if (std::optional<int> code = RunInPdfCompanion(ctx, "chart", given)) return *code;

  ChartPicture chart;
  chart.movement = LoadOddsMovement(settings, *key, *kind, axis);
  chart.rank = rank;
  chart.at = chosen;
  const OddsMovement& mv = chart.movement;
  if (mv.skipped > 0)
    *ctx.err << "jvtool chart: " << mv.skipped << (mv.skipped == 1 ? " snapshot" : " snapshots")
             << " skipped (unreadable)\n";
  if (mv.Empty()) {
    *ctx.err << "jvtool chart: no odds snapshots are stored for race " << key->Text() << "\n";
    return 1;
  }
  if (picture) {
    chart.title = key->Text();
    const std::string path = png.empty() ? svg : png;
    const std::string error = WriteChartPicture(path, png.empty(), chart);
    if (!error.empty()) {
      *ctx.err << "jvtool chart: " << error << "\n";
      return 1;
    }
    *ctx.out << "written to " << path << "\n";
    return 0;
  }
  for (const auto& row : MovementRows(mv, rank)) PrintRow(*ctx.out, row);
  *ctx.out << "\n";
  const Grid moves =
      MovesGrid(MovesWorthALook(mv, chosen, SharpDropPercent(SettingsFile::Load(ctx.App().iniPath))), mv.kind);
  for (int r = 0; r < moves.Rows(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < moves.Cols(); ++c) cells.push_back(moves.Text(r, c));
    PrintRow(*ctx.out, cells);
  }
  return 0;
}

Register chart("chart",
               "chart RACEKEY [--kind win|place|quinella] [--high] [--axis H] [--rank] [--at HH:MM | --before MIN] "
               "[--png FILE | --svg FILE]   how the race's odds moved (TSV, or a picture)",
               Chart);

}  // namespace
}  // namespace harbrook::tool
