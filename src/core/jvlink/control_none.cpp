// JV-Link's COM control exists only on Windows; here the bridge stands in for it.
#include "jvlink/jvlink_choice.h"

namespace harbrook {

std::unique_ptr<JVLink> MakeControlJVLink(const std::string& progId, std::string& error) {
  error = "JV-Link's control (" + progId +
          ") runs only on Windows: here set Mode=bridge to use it through jvlink-bridge.exe under Wine";
  return nullptr;
}

}  // namespace harbrook
