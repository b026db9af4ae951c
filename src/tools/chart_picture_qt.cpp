// jvtool-pdf draws jvtool chart's pictures with the odds viewer's chart, offscreen.
#include "chart_picture.h"
#include "companion_app.h"
#include "oddsviewer/odds_chart.h"
#include "widgets/twips.h"

namespace harbrook::tool {

std::string WriteChartPicture(const std::string& path, bool svg, const ChartPicture& picture) {
  const auto app = CompanionApp();
  gui::OddsChartOptions options;
  options.rank = picture.rank;
  options.at = picture.at;
  const QString title =
      gui::Q(picture.title) + QStringLiteral("  ") + gui::Q(MovementCaption(picture.movement, picture.rank));
  return gui::RenderOddsChart(gui::Q(path), svg, picture.movement, options, title).toStdString();
}

}  // namespace harbrook::tool
