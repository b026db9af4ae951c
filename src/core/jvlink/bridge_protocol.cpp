/*
 * Encodes and decodes the bridge's protocol lines. Fields are escaped with AppendEscaped and
 * joined with tabs, and lines are split back at tabs and unescaped. Read answers get their own
 * header line ahead of the record bytes.
 */
#include "jvlink/bridge_protocol.h"

#include <cstdlib>

#include "platform/escaped_field.h"

namespace harbrook::bridge {

std::string Escape(const std::string& field) {
  std::string out;
  out.reserve(field.size());
  AppendEscaped(out, field);
  return out;
}

std::vector<std::string> SplitFields(const std::string& line) {
  // An escaped field holds no tab: the tabs of the line are its field ends.
  std::vector<std::string> fields;
  size_t start = 0;
  // E.g. "a\tb\t" gives "a", "b" and a final empty field, while a line without a tab gives one
  // field.
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(Unescaped(std::string_view(line).substr(start, tab - start)));
  fields.push_back(Unescaped(std::string_view(line).substr(start)));
  return fields;
}

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    line += Escape(fields[i]);
  }
  return line + '\n';
}

std::string ReadHeader(int result, const std::string& fileName, size_t length) {
  return std::to_string(result) + '\t' + Escape(fileName) + '\t' + std::to_string(length) + '\n';
}

bool ParseInt(const std::string& text, long& value) {
  // Only a sign followed by digits ever reaches strtol, so "", "-" and "12a" fail, and text over
  // 18 characters is refused.
  if (text.empty() || text.size() > 18) return false;
  size_t i = text[0] == '-' ? 1 : 0;
  if (i == text.size()) return false;
  for (size_t k = i; k < text.size(); ++k)
    if (text[k] < '0' || text[k] > '9') return false;
  value = std::strtol(text.c_str(), nullptr, 10);
  return true;
}

}  // namespace harbrook::bridge
