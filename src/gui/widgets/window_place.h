#pragma once
// Windows open where they were closed (config/window_place.h has the rule and the settings keys).
// This is the part that needs a screen: pixels, the window's normal state, the screens there are.
#include <QSize>
#include <filesystem>
#include <optional>

#include "config/window_place.h"

class QWidget;

namespace harbrook::gui {

// Puts window at place: the stored size (never below the window's smallest size) or else
// defaultSize (pixels); the client area at the stored position, brought back onto the primary
// screen when no screen shows it any more; without a stored position the frame's top-left corner
// goes to the screen's corner.
void RestoreWindowPlace(QWidget& window, const WindowPlace& place, QSize defaultSize);
// Reads the window's keys and restores it.
void RestoreWindowPlace(QWidget& window, const std::filesystem::path& iniPath, const ini::WindowKeys& keys,
                        QSize defaultSize);
// Where the window is: the client area's top-left corner and size; nothing when the window is
// minimised, maximised or full screen (its normal place is then not known).
std::optional<WindowPlace> CurrentWindowPlace(const QWidget& window);
// Writes the window's place under its keys when it is in its normal state.
void SaveWindowPlace(const QWidget& window, const std::filesystem::path& iniPath, const ini::WindowKeys& keys);

}  // namespace harbrook::gui
