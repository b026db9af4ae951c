#pragma once
// Sizes in core are twips (1/1440 inch); the windows turn them into pixels of the screen.
#include <QString>
#include <string>

namespace harbrook::gui {

int TwipsToPx(double twips);
double PxToTwips(int px);
inline QString Q(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())); }
inline std::string U(const QString& s) { return s.toStdString(); }

// The fonts that stand in for the Windows fonts: a truly fixed-pitch gothic and a proportional one.
extern const char* const kFixedGothic;         // "ＭＳ ゴシック"
extern const char* const kProportionalGothic;  // "ＭＳ Ｐゴシック"

}  // namespace harbrook::gui
