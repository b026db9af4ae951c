#pragma once
// Pictures of the odds chart for jvtool chart --png / --svg. They are drawn by the odds viewer's
// chart, which only the companion jvtool-pdf links (see news_pdf.h): jvtool runs the command there.
#include <optional>
#include <string>

#include "oddsviewer/odds_movement.h"

namespace harbrook::tool {

struct ChartPicture {
  OddsMovement movement;
  bool rank = false;      // popularity rank instead of odds
  std::optional<int> at;  // the chosen time, minutes of the race day
  std::string title;
};

// In jvtool-pdf: writes the chart to path as PNG, or SVG when svg. Empty text when written, else
// the message to show.
std::string WriteChartPicture(const std::string& path, bool svg, const ChartPicture& picture);

}  // namespace harbrook::tool
