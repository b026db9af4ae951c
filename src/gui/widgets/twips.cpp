/*
 * Converts twips to and from screen pixels at the primary screen's logical DPI, which falls back
 * to 96, and defines the font names.
 */
#include "widgets/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace harbrook::gui {

const char* const kFixedGothic = "IPAGothic";
const char* const kProportionalGothic = "IPAPGothic";

namespace {
double Dpi() {
  QScreen* screen = QGuiApplication::primaryScreen();
  double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}
}  // namespace

// At 96 DPI, 1440 twips give 96 px and 300 twips give 20 px.
int TwipsToPx(double twips) { return static_cast<int>(std::lround(twips * Dpi() / 1440.0)); }
double PxToTwips(int px) { return px * 1440.0 / Dpi(); }

}  // namespace harbrook::gui
