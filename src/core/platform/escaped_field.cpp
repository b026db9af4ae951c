/*
 * Escapes and restores backslash, tab, CR and LF in fields of tab-separated lines, so a field's
 * own characters never end it.
 */
#include "platform/escaped_field.h"

namespace harbrook {

void AppendEscaped(std::string& out, std::string_view field) {
  for (char c : field) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

std::string Unescaped(std::string_view escaped) {
  std::string out;
  out.reserve(escaped.size());
  for (size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    // A backslash as the last character has nothing after it and is kept as it is.
    if (c == '\\' && i + 1 < escaped.size()) {
      c = escaped[++i];
      c = c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    out += c;
  }
  return out;
}

}  // namespace harbrook
