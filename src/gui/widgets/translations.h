#pragma once
// Qt's own dialogs and buttons (the folder browser, Yes and No) speak Japanese like the rest of
// the program, whatever the system's language.

namespace harbrook::gui {

// Installs Qt's Japanese translations into the running application. False when they are not
// installed on this machine (the dialogs then stay in English).
bool InstallJapaneseTranslations();

}  // namespace harbrook::gui
