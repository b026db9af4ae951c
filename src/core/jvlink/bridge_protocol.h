#pragma once
// The line protocol between BridgeJVLink and jvlink-bridge.exe (the Windows program that hosts
// JV-Link's control), over the bridge's standard input and output, as bytes.
//
// The bridge starts with one line: "READY" TAB kind TAB version, or "FAIL" TAB why.
// A request is one line: fields separated by TAB, ended by LF; inside a field "\" TAB LF CR are
// written "\\" "\t" "\n" "\r". Text fields carry CP932 bytes as JV-Link takes them, paths UTF-8.
//   INIT sid | KEY servicekey | OPEN dataspec fromtime option | RTOPEN dataspec key | STATUS
//   | READ n filename | SKIP | CLOSE | DELETE filename | FUKU description path | UI
// The answer is one line "result" (OPEN: result TAB readcount TAB downloadcount TAB timestamp), but
// READ answers with a line holding the number of reads that follow, then for each
// "result TAB filename TAB length" LF and length record bytes exactly as JV-Link gave them. READ
// makes up to n reads (fewer once it holds a megabyte) and stops after the first one that is not a
// record (result <= 0), so a batch never runs past the end of a file; filename is the caller's file-name variable,
// which JVRead takes by reference.
#include <string>
#include <vector>

namespace harbrook::bridge {

std::string Escape(const std::string& field);
// A request or answer line (without its LF) split into its fields, unescaped.
std::vector<std::string> SplitFields(const std::string& line);
// Fields joined into one line, LF included.
std::string JoinFields(const std::vector<std::string>& fields);
// The header line of one read answer, LF included; the record bytes follow it.
std::string ReadHeader(int result, const std::string& fileName, size_t length);

// A whole decimal number (an optional minus and digits), or false.
bool ParseInt(const std::string& text, long& value);

}  // namespace harbrook::bridge
