// jvtool dump CLASS FILE [--at YYYYMMDDhhmm] [--axis H] [--tosu N] [--surface S --venue JJ
// --direction D --distance M]: opens FILE with a reader class and prints every property of its
// property table, one per line: Name<TAB>JSON string, or Name<TAB>true/false.
#include <string>

#include "codes/number.h"
#include "readers/properties.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

constexpr int kComboHorses = 18;

// A whole-number option within [lo, hi]; false (with a message) when it is outside.
bool RangeOption(Context& ctx, Args& args, const std::string& cls, const std::string& name, int lo, int hi,
                 int& value) {
  std::string text;
  if (!TakeOption(args, name, text)) return true;
  value = ParseInt(text);
  if (value >= lo && value <= hi) return true;
  *ctx.err << "jvtool dump " << cls << ": " << name << " must be " << lo << " to " << hi << "\n";
  return false;
}

int Dump(Context& ctx, const Args& input) {
  Args args = input;
  PropertyOptions options;
  TakeOption(args, "--at", options.at);
  TakeOption(args, "--surface", options.surface);
  TakeOption(args, "--venue", options.venue);
  TakeOption(args, "--direction", options.direction);
  TakeOption(args, "--distance", options.distance);
  if (args.size() < 2) {
    *ctx.err << "usage: jvtool dump CLASS FILE [--at YYYYMMDDhhmm]\n";
    return 2;
  }
  const ReaderClass* cls = FindReaderClass(args[0]);
  if (!cls) {
    *ctx.err << "jvtool dump: unknown class \"" << args[0] << "\"; known:";
    for (const ReaderClass& c : ReaderClasses()) *ctx.err << " " << c.name;
    *ctx.err << "\n";
    return 2;
  }
  if (!RangeOption(ctx, args, cls->name, "--axis", 1, kComboHorses, options.axis) ||
      !RangeOption(ctx, args, cls->name, "--tosu", 1, kComboHorses, options.tosu))
    return 2;
  options.file = args[1];
  // Classes that open a full path never touch the home's settings.
  const Settings settings = cls->belowFolders ? ctx.App().settings : Settings();
  std::ostream& out = *ctx.out;
  cls->read(settings, options, [&out](const std::string& name, const std::string& text, bool flag) {
    out << name << '\t' << (flag ? text : Json(text)) << '\n';
  });
  return 0;
}

Register reg("dump", "dump CLASS FILE [--at YYYYMMDDhhmm]   open FILE with a reader class and print its properties",
             Dump);

}  // namespace
}  // namespace harbrook::tool
