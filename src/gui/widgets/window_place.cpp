#include "widgets/window_place.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "widgets/twips.h"

namespace harbrook::gui {
namespace {

// True when a window whose client area is client can be reached on some screen: the top of its
// client area lies on the screen, with a good part of its width.
bool Reachable(const QRect& client) {
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect area = screen->availableGeometry();
    const int overlap = std::min(client.right(), area.right()) - std::max(client.left(), area.left()) + 1;
    if (overlap >= std::min(100, client.width()) && client.top() >= area.top() && client.top() <= area.bottom() - 20)
      return true;
  }
  return false;
}

// The frame position that brings a window of this size back onto the primary screen.
QPoint OntoScreen(const QRect& client) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return QPoint(0, 0);
  const QRect area = screen->availableGeometry();
  return QPoint(std::max(area.left(), std::min(client.left(), area.right() + 1 - client.width())),
                std::max(area.top(), std::min(client.top(), area.bottom() + 1 - client.height())));
}

}  // namespace

void RestoreWindowPlace(QWidget& window, const WindowPlace& place, QSize defaultSize) {
  const QSize size = place.HasSize() ? QSize(TwipsToPx(place.width), TwipsToPx(place.height)) : defaultSize;
  if (size.isValid()) window.resize(size.expandedTo(window.minimumSize()));
  // The stored position is that of the client area, inside the window frame: the one measure that
  // is the same before the window shows (when its frame is not known yet) and when it closes, so a
  // restart puts the window exactly where it was.
  if (!place.saved) {
    window.move(0, 0);
    return;
  }
  const QRect client(TwipsToPx(place.left), TwipsToPx(place.top), window.width(), window.height());
  if (Reachable(client))
    window.setGeometry(client);
  else
    window.move(OntoScreen(client));
}

void RestoreWindowPlace(QWidget& window, const std::filesystem::path& iniPath, const ini::WindowKeys& keys,
                        QSize defaultSize) {
  RestoreWindowPlace(window, LoadWindowPlace(SettingsFile::Load(iniPath), keys), defaultSize);
}

std::optional<WindowPlace> CurrentWindowPlace(const QWidget& window) {
  if (window.isMinimized() || window.isMaximized() || window.isFullScreen()) return std::nullopt;
  const QRect client = window.geometry();
  WindowPlace place;
  place.saved = true;
  place.top = PxToTwips(client.top());
  place.left = PxToTwips(client.left());
  place.width = PxToTwips(client.width());
  place.height = PxToTwips(client.height());
  return place;
}

void SaveWindowPlace(const QWidget& window, const std::filesystem::path& iniPath, const ini::WindowKeys& keys) {
  const std::optional<WindowPlace> place = CurrentWindowPlace(window);
  if (!place) return;
  SettingsFile file = SettingsFile::Load(iniPath);
  StoreWindowPlace(file, keys, *place);
  file.Save();
}

}  // namespace harbrook::gui
