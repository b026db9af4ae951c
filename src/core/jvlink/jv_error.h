#pragma once
// JV-Link result codes as the user reads them, and the message shown when storing hits a file error.
#include <string>

#include "jvlink/jvlink.h"

namespace harbrook {

// The code in decimal, a space and its text; a code without a text gives just the code.
std::string JvErrorText(int code);

// "JvInitエラー:" and the code, followed by what the JV-Link can say of it (why the bridge or the
// control could not be had).
std::string JvInitErrorText(const JVLink& jv, int code);

// A file-system error as the user is told it: a number and a description.
struct FileError {
  int number = 0;
  std::string description;
};

// The file error for a system error number (errno) of a failed file operation.
FileError FileErrorFor(int systemError);

// The disk-error message box text: the path (when given), "Err " & number & " " & description, an
// empty line and the four lines of advice, joined by CR LF.
std::string DiskErrorMessage(const std::string& path, const FileError& error);

}  // namespace harbrook
