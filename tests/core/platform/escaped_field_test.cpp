#include "platform/escaped_field.h"

#include <gtest/gtest.h>

#include "jvlink/bridge_protocol.h"

namespace harbrook {
namespace {

// Fields with every character that needs escaping come back whole, through one field and through a
// line of several (the bridge's protocol).
TEST(EscapedField, FieldsComeBackWholeAlsoInALine) {
  const std::vector<std::string> fields = {
      "", "plain", "a\tb", "line\nbreak\r", "back\\slash", "\\t", "end\\", "\xE9\xA6\xAC\t\xE5\x90\x8D"};
  for (const std::string& f : fields) {
    std::string escaped;
    AppendEscaped(escaped, f);
    EXPECT_EQ(escaped.find_first_of("\t\n\r"), std::string::npos) << f;
    EXPECT_EQ(Unescaped(escaped), f) << escaped;
  }
  const std::string line = bridge::JoinFields(fields);
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_EQ(bridge::SplitFields(line.substr(0, line.size() - 1)), fields);
}

}  // namespace
}  // namespace harbrook
