#pragma once
// Fields of tab-separated lines: a backslash, tab or line break inside a field is written as \\, \t,
// \n or \r, so a field never ends its field or its line. The bridge's protocol and the database's
// TSV export write their fields so.
#include <string>
#include <string_view>

namespace harbrook {

void AppendEscaped(std::string& out, std::string_view field);

// The field as it was before AppendEscaped (a backslash before any other character stands for it).
std::string Unescaped(std::string_view escaped);

}  // namespace harbrook
