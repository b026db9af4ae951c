// jvtool [--home DIR] [--now YYYYMMDDhhmm] COMMAND ...
#include <iostream>

#include "config/app_context.h"
#include "tool.h"

using namespace harbrook;

int main(int argc, char** argv) {
  // argv[0] is skipped. TakeOption removes the options wherever they stand, so what remains first
  // is the command name.
  tool::Args args(argv + 1, argv + argc);
  tool::Context ctx;
  ctx.out = &std::cout;
  ctx.err = &std::cerr;

  std::string home, now;
  ctx.home = ExecutableFolder();
  if (tool::TakeOption(args, "--home", home)) {
    ctx.home = home;
    // Kept as given so that a command run again in a companion sees the same home.
    ctx.globalOptions.insert(ctx.globalOptions.end(), {"--home", home});
  }
  if (tool::TakeOption(args, "--now", now)) {
    ctx.globalOptions.insert(ctx.globalOptions.end(), {"--now", now});
    DateTime t;
    // A bad --now ends the program with 2 before any command runs.
    if (!ParseDateTime(now, t)) {
      std::cerr << "jvtool: --now wants YYYYMMDDhhmm, not \"" << now << "\"\n";
      return 2;
    }
    ctx.clock = std::make_unique<FixedClock>(t);
  } else {
    ctx.clock = std::make_unique<SystemClock>();
  }

  if (args.empty() || args[0] == "help" || args[0] == "--help") {
    std::cout << "usage: jvtool [--home DIR] [--now YYYYMMDDhhmm] COMMAND ...\n";
    for (const auto& c : tool::Registry()) std::cout << "  jvtool " << c.usage << "\n";
    // A bare "jvtool" counts as misuse (2), while an asked-for help succeeds (0).
    return args.empty() ? 2 : 0;
  }
  for (const auto& c : tool::Registry()) {
    if (c.name != args[0]) continue;
    tool::Args rest(args.begin() + 1, args.end());
    try {
      return c.run(ctx, rest);
    } catch (const std::exception& e) {
      std::cerr << "jvtool " << c.name << ": " << e.what() << "\n";
      return 1;
    }
  }
  std::cerr << "jvtool: unknown command \"" << args[0] << "\" (jvtool help lists them)\n";
  return 2;
}
