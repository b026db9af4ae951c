#include "widgets/window_place.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/ini.h"
#include "support/temp_dir.h"
#include "widgets/twips.h"

namespace harbrook::gui {
namespace {

TEST(WindowPlaceOnScreen, EveryWindowFollowsTheOneRule) {
  test::TempDir dir;
  const auto ini = dir / "Harbrook.ini";
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget w;
  w.setMinimumSize(200, 150);

  // Nothing stored: the default size, the screen's corner.
  RestoreWindowPlace(w, ini, ini::kNewsWindow, QSize(640, 480));
  EXPECT_EQ(w.size(), QSize(640, 480));
  EXPECT_EQ(w.pos(), QPoint(0, 0));

  // A stored size never goes below the smallest; a place no screen shows comes back onto it.
  RestoreWindowPlace(w, WindowPlace{true, -90000, 1500, PxToTwips(50), PxToTwips(50)}, QSize(640, 480));
  EXPECT_EQ(w.size(), QSize(200, 150));
  w.show();
  EXPECT_TRUE(screen.contains(w.frameGeometry().topLeft()));

  // Where it is goes back in whole twips; a minimised window writes nothing.
  RestoreWindowPlace(w, WindowPlace{true, PxToTwips(60), PxToTwips(80), PxToTwips(300), PxToTwips(200)}, QSize());
  SaveWindowPlace(w, ini, ini::kNewsWindow);
  EXPECT_EQ(Ini_Read(ini, "Preview Window", "NewsLeft"),
            std::to_string(static_cast<int>(PxToTwips(w.geometry().left()))));
  EXPECT_EQ(Ini_Read(ini, "Preview Window", "NewsWidth"), std::to_string(static_cast<int>(PxToTwips(300))));
  const std::string left = Ini_Read(ini, "Preview Window", "NewsLeft");
  w.showMinimized();
  w.move(w.x() + 40, w.y());
  SaveWindowPlace(w, ini, ini::kNewsWindow);
  EXPECT_EQ(Ini_Read(ini, "Preview Window", "NewsLeft"), left);
}

}  // namespace
}  // namespace harbrook::gui
