// jvtool autopilot [--now T] [--until T] [--dry-run]: the race-day autopilot with its clock moving from
// --now to --until (at most two days later; the end of --now's day when left out) without real
// waiting. Each step is printed as it runs, one a line:
//   mm/dd hh:nn<TAB>what<TAB>result
// It downloads through the configured JV-Link service unless --dry-run, which only prints the plan.
// A day without racing is said so on the first line.
#include <ostream>

#include "autopilot/autopilot_runner.h"
#include "jvlink/jv_error.h"
#include "jvlink/jvlink_choice.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

// The main window without a window: the texts kept, nothing shown.
class QuietMainForm : public MainForm {
 public:
  QuietMainForm(JVLink& jv, EventPump& pump) : jv_(jv), pump_(pump) {}
  JVLink& JVLink1() override { return jv_; }
  void SetLabelJV(int index, const std::string& text) override { labels_[index == 1 ? 1 : 0] = text; }
  std::string LabelJV(int index) const override { return labels_[index == 1 ? 1 : 0]; }
  void SetStatusPanel(int panel, const std::string& text) override { panels_[static_cast<size_t>(panel) % 8] = text; }
  std::string StatusPanel(int panel) const override { return panels_[static_cast<size_t>(panel) % 8]; }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  EventPump& Pump() override { return pump_; }
  void SetMeetingNote(const std::string&) override {}
  void ListsChanged() override {}
  void ScrollRaceList(int) override {}

  std::vector<std::string> errors;

 private:
  JVLink& jv_;
  EventPump& pump_;
  std::array<std::string, 2> labels_;
  std::array<std::string, 8> panels_;
};

// A text on one line of the output.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return text;
}

int Autopilot(Context& ctx, const Args& input) {
  Args args = input;
  const bool dryRun = TakeFlag(args, "--dry-run");
  std::string untilText;
  const bool hasUntil = TakeOption(args, "--until", untilText);
  const DateTime start = ctx.clock->Now();
  DateTime until{start.date, 23, 59, 0};
  // Days first: minutes of a far year do not fit a 32-bit long (Windows).
  if (!args.empty() || (hasUntil && !ParseDateTime(untilText, until)) || until < start ||
      until.date.DaysSinceEpoch() - start.date.DaysSinceEpoch() > 2 || MinuteOf(until) - MinuteOf(start) > 2 * 1440) {
    *ctx.err << "usage: jvtool autopilot [--now YYYYMMDDhhmm] [--until YYYYMMDDhhmm] [--dry-run]"
                "   (--until from --now up to two days later)\n";
    return 2;
  }
  if (!dryRun && !ctx.LockHome("autopilot")) return 1;

  FixedClock clock(DateTime{start.date, start.hour, start.minute, 0});
  AppContext app = AppContext::Open(ctx.home, clock);
  auto jvlink = MakeJVLink(LoadJVLinkSettings(app.iniPath, app.home));
  PlainPump pump;
  QuietMainForm form(*jvlink, pump);
  if (!dryRun) {
    const int r = jvlink->JVInit(JvSid());
    if (r != 0) {
      *ctx.out << "JVInit\t" << OneLine(JvInitErrorText(*jvlink, r)) << "\n";
      return 1;
    }
  }
  MainState state;
  ReadMeeting(app, state.raceList, state.meeting);
  AutopilotRunner runner(app, state, form, AutopilotSettings::Load(SettingsFile::Load(app.iniPath)));
  if (!runner.Plan().RacingOn(MinuteOf(clock.Now())))
    *ctx.out << FormatDate(clock.Now(), "mm/dd") << "\t本日は開催がありません\n";

  int steps = 0;
  const long end = MinuteOf(until);
  // Every step moves a task on by at least a minute; the bound only guards against a plan that would not.
  for (int guard = 0; guard < 200000; ++guard) {
    const std::optional<AutopilotStep> step = runner.Next();
    if (!step) break;
    const long at = std::max(step->due, MinuteOf(clock.Now()));
    if (at > end) break;
    clock.Set(TimeOfMinute(at));
    const StepReport report = runner.RunStep(*step, dryRun);
    *ctx.out << FormatDate(report.at, "mm/dd hh:nn") << '\t' << OneLine(step->What()) << '\t' << OneLine(report.result)
             << '\n';
    ++steps;
  }
  if (steps == 0) *ctx.out << "予定のダウンロードはありません\n";
  return 0;
}

Register autopilot("autopilot",
                   "autopilot [--now T] [--until T] [--dry-run]   the race-day autopilot's downloads, the clock "
                   "moving from --now to --until",
                   Autopilot);

}  // namespace
}  // namespace harbrook::tool
