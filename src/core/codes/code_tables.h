#pragma once
// JV-Data codes to the short display texts this program shows. Every function takes the code as
// cut from the record (fixed width, not trimmed) and gives UTF-8 text; an unlisted code gives "".
#include <string>
#include <string_view>
#include <vector>

namespace harbrook {

std::string Venue_Name(std::string_view code);
std::string Grade_Text(std::string_view code);
std::string Syubetu_Text(std::string_view code);
std::string Kigo_Text(std::string_view code);
std::string Juryo_Text(std::string_view code);
std::string Track_Text(std::string_view code);
std::string Track_Short(std::string_view code);
std::string Track_RL(std::string_view code);
std::string Track_InOut(std::string_view code);
std::string Baba_Text(std::string_view code);
std::string Tenko_Text(std::string_view code);
std::string Ijo_Text4(std::string_view code);
std::string Ijo_Text2(std::string_view code);
std::string Ijo_Text1(std::string_view code);
std::string Chakusa_Text(std::string_view code);
std::string Sex_Text(std::string_view code);
std::string Keiro_Text(std::string_view code);
std::string UmaKigo_Text(std::string_view code);
std::string Tozai_Text(std::string_view code);
std::string Syozoku_Text(std::string_view code);
std::string Minarai_Text(std::string_view code);
std::string Joken_Text(std::string_view code);
std::string RecordId_Prefix(std::string_view id);

// Every function above by its name, for the command line.
using CodeFunction = std::string (*)(std::string_view);
CodeFunction FindCodeFunction(std::string_view name);
// Every code the named function has a text for, as a record holds it (fixed width, untrimmed).
std::vector<std::string> CodesOf(std::string_view name);
std::vector<std::string> CodeFunctionNames();

}  // namespace harbrook
