#pragma once
// The reversible character substitution that old settings files used for voting credentials.
// It is read only to move such values into the credential store; nothing new is written with it.
#include <string>
#include <string_view>

namespace harbrook {

std::string Private_Encode(std::string_view plain);
std::string Private_Decode(std::string_view stored);

}  // namespace harbrook
