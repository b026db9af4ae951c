#pragma once
// The Qt application jvtool-pdf draws with: on Qt's offscreen platform unless the caller chose a
// platform, so no display is needed. Nothing when one runs already.
#include <QApplication>
#include <memory>

namespace harbrook::tool {

std::unique_ptr<QApplication> CompanionApp();

}  // namespace harbrook::tool
