// jvtool staff DATE ...: the odds viewer's jockey and trainer pages and the favourite-horse search
// for one race day.
#include <ostream>

#include "codes/race_key.h"
#include "grid_print.h"
#include "staff/staff.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

const char* kUsage = "usage: jvtool staff DATE jockeys|trainers|jockey CODE|trainer CODE|search NAME [--style]";

int StaffCommand(Context& ctx, const Args& given) {
  Args args = given;
  // --style is removed first, so it can appear anywhere in the arguments.
  const bool style = TakeFlag(args, "--style");
  auto bad = [&](const std::string& why) {
    *ctx.err << "jvtool staff: " << why << "\n";
    return 2;
  };
  if (args.size() < 2) return bad(kUsage);
  const std::string& date = args[0];
  const std::string& what = args[1];
  if (!ParseDateKey(date)) return bad("DATE is YYYYMMDD, not \"" + date + "\"");
  // jockey, trainer and search need a third argument; jockeys and trainers take none.
  const bool one = what == "jockey" || what == "trainer" || what == "search";
  if (!one && what != "jockeys" && what != "trainers") return bad(kUsage);
  if (args.size() != (one ? 3u : 2u)) return bad(kUsage);

  Staff staff(ctx.App().settings);
  // The day must be selected before any query, because the lists and rides are read for the
  // selected day.
  staff.SelectDay(date);
  if (what == "jockeys") {
    PrintGrid(*ctx.out, staff.DayList(Person::Jockey), style);
  } else if (what == "trainers") {
    PrintGrid(*ctx.out, staff.DayList(Person::Trainer), style);
  } else if (what == "jockey") {
    // ShowJockey loads the person, and Rides then returns that person's grid, so these two calls
    // must stay in this order.
    staff.ShowJockey(args[2], date);
    PrintGrid(*ctx.out, staff.Rides(Person::Jockey), style);
  } else if (what == "trainer") {
    staff.ShowTrainer(args[2], date);
    PrintGrid(*ctx.out, staff.Rides(Person::Trainer), style);
  } else {
    *ctx.out << Json(staff.FindHorse(args[2], date)) << '\n';
  }
  return 0;
}

Register staffCommand("staff",
                      "staff DATE jockeys|trainers|jockey CODE|trainer CODE|search NAME [--style]   the day's "
                      "jockeys and trainers, one person's rides, a favourite's race",
                      StaffCommand);

}  // namespace
}  // namespace harbrook::tool
