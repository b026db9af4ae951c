#include "jvlink/jvlink.h"

namespace harbrook {

// Checks are made in order, so a 65-byte ID starting with a space gives -102.
int CheckSoftwareId(const std::string& sid) {
  if (sid.empty()) return -101;
  if (sid.size() > 64) return -102;
  if (sid[0] == ' ') return -103;
  return 0;
}

}  // namespace harbrook
