// jvtool code FUNCTION CODE: one code table look-up.
#include <iostream>

#include "codes/code_tables.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

// Exits with 2 on a wrong argument count or an unknown function name, listing the known names;
// otherwise it prints the looked-up text and exits with 0.
int Code(Context& ctx, const Args& args) {
  if (args.size() != 2) {
    *ctx.err << "usage: jvtool code FUNCTION CODE\n";
    return 2;
  }
  // An unknown name gives a function that tests false, which the next line checks before any call.
  CodeFunction f = FindCodeFunction(args[0]);
  if (!f) {
    *ctx.err << "jvtool code: unknown function \"" << args[0] << "\"; known:";
    for (const auto& n : CodeFunctionNames()) *ctx.err << " " << n;
    *ctx.err << "\n";
    return 2;
  }
  *ctx.out << Json(f(args[1])) << "\n";
  return 0;
}

// The display text is printed through Json, so it always comes out as a quoted JSON string.
Register reg("code", "code FUNCTION CODE   display text of a JV-Data code, as a JSON string", Code);

}  // namespace
}  // namespace harbrook::tool
