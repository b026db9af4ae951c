// jvtool races / jvtool notices: the race list and meeting table, the five notice lists.
#include "mainwindow/main_commands.h"
#include "mainwindow/main_layout.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

// The first column is written as it is; every cell after it is written as JSON.
void PrintRow(std::ostream& out, const std::vector<std::string>& cells, const std::string& first) {
  out << first;
  for (const auto& c : cells) out << '\t' << Json(c);
  out << '\n';
}

int Races(Context& ctx, const Args& args) {
  if (!args.empty()) {
    *ctx.err << "usage: jvtool races [--now YYYYMMDDhhmm]\n";
    return 2;
  }
  MainState state;
  // A false result means Jvinfo.txt is missing. An unreadable file is reported separately through
  // meeting.unreadable.
  if (!ReadMeeting(ctx.App(), state.raceList, state.meeting)) {
    *ctx.err << "jvtool races: no Jvinfo.txt in " << ctx.App().home.string() << "\n";
    return 1;
  }
  if (state.meeting.unreadable) {
    *ctx.err << "jvtool races: " << kJvinfoUnreadableText << "\n";
    return 1;
  }
  // Each race-list row starts with its check state, "[x]" or "[ ]".
  for (const auto& row : state.raceList.Rows()) PrintRow(*ctx.out, row.cells, row.checked ? "[x]" : "[ ]");
  *ctx.out << "KaisaiDate\t" << Json(FormatDate(DateTime{state.meeting.KaisaiDate}, "yyyymmdd")) << '\n';
  if (state.meeting.skippedLines > 0) *ctx.out << "skipped\t" << state.meeting.skippedLines << '\n';
  for (const auto& info : state.meeting.KaisaiTable) {
    std::vector<std::string> cells = {info.DateKey, info.JraDate, info.Week, info.Baba, info.Kaiji, info.Nichi};
    // Slots 1 to 12 are printed whether or not they are filled. An empty slot gives an empty cell,
    // so every meeting row has twelve race columns after its six day columns.
    for (int r = 1; r <= 12; ++r) {
      const auto& race = info.Race[static_cast<size_t>(r)];
      cells.push_back(race.No.empty() ? std::string()
                                      : race.No + " " + race.StartTime + " " + race.Tosu + " " + race.RaceKey + " " +
                                            race.StartKey);
    }
    PrintRow(*ctx.out, cells, "meeting");
  }
  return 0;
}

int Notices(Context& ctx, const Args& args) {
  if (!args.empty()) {
    *ctx.err << "usage: jvtool notices [--now YYYYMMDDhhmm]\n";
    return 2;
  }
  MainState state;
  // The result is not checked. Notices print whatever ReadNotices fills, even when ReadMeeting
  // found no Jvinfo.txt.
  ReadMeeting(ctx.App(), state.raceList, state.meeting);
  ReadNotices(ctx.App(), state.meeting, state.notices);
  for (size_t i = 0; i < state.notices.size(); ++i) {
    *ctx.out << main_layout::kTabs[2 + i] << '\n';
    for (const auto& row : state.notices[i].Rows()) {
      bool first = true;
      // Unlike in races, there is no marker column: every cell is JSON, and cells are joined by
      // tabs.
      for (const auto& c : row.cells) {
        *ctx.out << (first ? "" : "\t") << Json(c);
        first = false;
      }
      *ctx.out << '\n';
    }
  }
  return 0;
}

Register races("races", "races [--now T]   the race list after reading Jvinfo.txt, then the meeting table", Races);
Register notices("notices", "notices [--now T]   the five change-notice lists", Notices);

}  // namespace
}  // namespace harbrook::tool
