/*
 * Splits a command-line setting into words at blanks and tabs outside double quotes; each quote
 * only toggles quoting and is dropped, so a "b c" gives the words a and b c.
 */
#include "platform/child_process.h"

namespace harbrook::os {

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace harbrook::os
