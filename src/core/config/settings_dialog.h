#pragma once
// What the settings dialog does on OK, without the dialog.
#include <filesystem>
#include <string>

#include "config/settings.h"

namespace harbrook {

// A folder as typed: trimmed, separator appended; a lone separator becomes empty.
std::string TypedFolder(const std::string& text);

// Why a typed folder cannot be kept, as loading the settings would refuse it (a path only Windows
// has, control characters) or as the settings file cannot hold it (a character Shift-JIS lacks);
// empty when it can.
std::string TypedFolderProblem(const std::string& folder);

// The question asked for a typed folder that does not exist: two lines.
std::string MissingFolderQuestion(const std::string& folder);

// Writes the dialog's options ("Bet Option", "Option") and the five folders ("Dir Directory").
void SaveDialogSettings(const std::filesystem::path& iniPath, const Settings& s);

// The captions of the options tab's lists.
extern const char* const kBankNames[16];
extern const char* const kLineSpeeds[4];

}  // namespace harbrook
