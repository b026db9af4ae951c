// jvtool dump CLASS FILE [--at YYYYMMDDhhmm] [class options]
#include <map>

#include "dump.h"

namespace harbrook::tool {
namespace {

std::map<std::string, Dumper>& Dumpers() {
  static std::map<std::string, Dumper> dumpers;
  return dumpers;
}

int Dump(Context& ctx, const Args& input) {
  Args args = input;
  DumpRequest req;
  TakeOption(args, "--at", req.at);
  if (args.size() < 2) {
    *ctx.err << "usage: jvtool dump CLASS FILE [--at YYYYMMDDhhmm]\n";
    return 2;
  }
  auto it = Dumpers().find(args[0]);
  if (it == Dumpers().end()) {
    *ctx.err << "jvtool dump: unknown class \"" << args[0] << "\"; known:";
    for (const auto& [name, d] : Dumpers()) *ctx.err << " " << name;
    *ctx.err << "\n";
    return 2;
  }
  req.file = args[1];
  req.options.assign(args.begin() + 2, args.end());
  Printer printer(*ctx.out);
  return it->second(ctx, req, printer);
}

Register reg("dump", "dump CLASS FILE [--at YYYYMMDDhhmm]   open FILE with a reader class and print its properties", Dump);

}  // namespace

bool DumpRequest::HasOption(const std::string& name, std::string& value) const {
  Args copy = options;
  return TakeOption(copy, name, value);
}

RegisterDumper::RegisterDumper(const std::string& className, Dumper dumper) {
  Dumpers()[className] = std::move(dumper);
}

}  // namespace harbrook::tool
