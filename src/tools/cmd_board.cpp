// jvtool board [--now T] [--until T] [--step MIN] [--style]: the start-time board built at --now, then
// the warnings it gives while its clock ticks from --now to --until every MIN minutes, one a line:
//   HHMM<TAB>"status text"<TAB>"start time"
#include <ostream>

#include "board/start_board.h"
#include "codes/keys.h"
#include "grid_print.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

constexpr long kMaxBoardMinutes = 2 * 1440;

int Board(Context& ctx, const Args& input) {
  Args args = input;
  const bool style = TakeFlag(args, "--style");
  std::string untilText, stepText = "1";
  const bool hasUntil = TakeOption(args, "--until", untilText);
  TakeOption(args, "--step", stepText);
  DateTime until;
  if (!args.empty() || (hasUntil && !ParseDateTime(untilText, until)) || !IsDigits(stepText) || stepText.size() > 5 ||
      std::stoi(stepText) < 1) {
    *ctx.err << "usage: jvtool board [--now YYYYMMDDhhmm] [--until YYYYMMDDhhmm] [--step MIN] [--style]\n";
    return 2;
  }
  // A race day's board runs for hours: a far --until would tick for ever.
  // In 64 bits: a long is 32 bits on Windows, where year 9999 in minutes would wrap below --now.
  auto minutes = [](const DateTime& d) {
    return static_cast<long long>(d.date.DaysSinceEpoch()) * 1440 + d.hour * 60 + d.minute;
  };
  if (hasUntil && minutes(until) - minutes(ctx.clock->Now()) > kMaxBoardMinutes) {
    *ctx.err << "jvtool board: --until may lie at most two days after --now\n";
    return 2;
  }
  AppContext& app = ctx.App();
  ListModel raceList;
  Meeting meeting;
  ReadMeeting(app, raceList, meeting);

  FixedClock boardClock(ctx.clock->Now());
  StartBoard board(boardClock);
  board.Build(meeting, app.settings.StartTime);
  PrintGrid(*ctx.out, board.Table(), style);
  if (!hasUntil || !board.TimerOn()) return 0;

  const int step = std::stoi(stepText);
  DateTime t = boardClock.Now();
  t.second = 0;
  for (long m = minutes(t), end = minutes(until); m <= end; m += step) {
    DateTime tick{Date::FromDays(m / 1440), static_cast<int>(m % 1440 / 60), static_cast<int>(m % 60), 0};
    boardClock.Set(tick);
    for (const StartWarning& w : board.CheckWarnings()) {
      board.FinishWarning(w);
      *ctx.out << FormatDate(tick, "hhnn") << '\t' << Json(w.status) << '\t' << Json(w.startTime) << '\n';
    }
  }
  return 0;
}

Register board("board",
               "board [--now T] [--until T] [--step MIN] [--style]   the start-time board, then the warnings it "
               "gives until --until",
               Board);

}  // namespace
}  // namespace harbrook::tool
