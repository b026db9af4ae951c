// jvtool owners [--style]: the owner window's grid after "馬主データビュア".
// jvtool silks [--missing]: the silks pictures made as "勝負服ダウンロードすべて" (or, with --missing,
// "勝負服ダウンロード未取得") makes them, through the configured JV-Link; one line per picture:
//   CODE<TAB>"silks description"<TAB>JVFukuFile result (0: made)
#include <ostream>

#include "grid_print.h"
#include "jvlink/jvlink_choice.h"
#include "owners/fuku.h"
#include "platform/event_pump.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

int Owners(Context& ctx, const Args& input, bool make) {
  Args args = input;
  const bool flag = TakeFlag(args, make ? "--missing" : "--style");
  if (!args.empty()) {
    *ctx.err << (make ? "usage: jvtool silks [--missing]\n" : "usage: jvtool owners [--style]\n");
    return 2;
  }
  AppContext& app = ctx.App();
  auto jvlink = MakeJVLink(LoadJVLinkSettings(app.iniPath, app.home));
  JVLink& jv = *jvlink;
  PlainPump pump;
  BasicFukuForm form(jv, pump);
  FukuOwners owners(app, form);
  if (make) {
    if (!ctx.LockHome("silks")) return 1;  // it writes pictures into the store
    owners.Load();
    for (const std::string& m : form.Messages()) *ctx.err << "jvtool silks: " << m << "\n";
    if (!form.Messages().empty()) return 1;
    int failed = 0;
    for (const SilksMade& s : owners.RemakeSilks(/*missingOnly=*/flag)) {
      *ctx.out << s.code << '\t' << Json(s.description) << '\t' << s.result << '\n';
      failed += s.result != 0;
    }
    return failed ? 1 : 0;
  }
  owners.ListOwners();
  if (owners.Table().Rows() <= 1) {
    *ctx.err << "jvtool owners: " << form.StatusPanel(2) << "\n";
    return 1;
  }
  PrintGrid(*ctx.out, owners.Table(), flag);
  return 0;
}

Register owners("owners", "owners [--style]   the owner grid of the stored owner records",
                [](Context& c, const Args& a) { return Owners(c, a, false); });
Register silks("silks", "silks [--missing]   makes the listed owners' silks pictures (--missing: those without one)",
               [](Context& c, const Args& a) { return Owners(c, a, true); });

}  // namespace
}  // namespace harbrook::tool
