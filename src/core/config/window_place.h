#pragma once
// Where a window was closed, kept in [Preview Window] of the settings file: the top-left corner of
// its client area and, for windows that keep it, its size, in twips. One rule for every window:
//   - a window with a stored position opens with its client area there; the window layer brings a
//     position no screen shows any more back onto the screen;
//   - a stored size (both measures above 0) is used, but never below the window's smallest size;
//     without one the window keeps the size it is made with;
//   - only a window in its normal state (not minimised, maximised or full screen) is stored, as
//     whole twips.
#include "config/ini_keys.h"

namespace harbrook {

struct WindowPlace {
  bool saved = false;            // a position is stored
  double top = 0, left = 0;      // the client area's top-left corner
  double width = 0, height = 0;  // the client area's size; 0 when none is stored
  bool HasSize() const { return width > 0 && height > 0; }
};

WindowPlace LoadWindowPlace(const SettingsFile& file, const ini::WindowKeys& keys);
// Writes the place into file (the size only for windows that keep it); the caller saves the file.
void StoreWindowPlace(SettingsFile& file, const ini::WindowKeys& keys, const WindowPlace& place);

}  // namespace harbrook
