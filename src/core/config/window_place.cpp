/*
 * Moves a window's place between a SettingsFile and a WindowPlace using the window's keys; the
 * size keys are read and written only when keepsSize is set.
 */
#include "config/window_place.h"

#include <cmath>

namespace harbrook {

WindowPlace LoadWindowPlace(const SettingsFile& file, const ini::WindowKeys& keys) {
  WindowPlace p;
  // Either corner key alone is enough to mark the position as stored.
  p.saved = file.Has(keys.top) || file.Has(keys.left);
  p.top = file.Number(keys.top);
  p.left = file.Number(keys.left);
  if (keys.keepsSize) {
    p.width = file.Number(keys.width);
    p.height = file.Number(keys.height);
  }
  return p;
}

void StoreWindowPlace(SettingsFile& file, const ini::WindowKeys& keys, const WindowPlace& place) {
  file.SetNumber(keys.top, std::round(place.top));
  file.SetNumber(keys.left, std::round(place.left));
  if (!keys.keepsSize) return;
  file.SetNumber(keys.width, std::round(place.width));
  file.SetNumber(keys.height, std::round(place.height));
}

}  // namespace harbrook
