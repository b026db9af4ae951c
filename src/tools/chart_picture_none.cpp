// jvtool itself draws no pictures: jvtool chart --png / --svg runs in jvtool-pdf (a build without
// the windows has neither and says so before it gets here).
#include "chart_picture.h"

namespace harbrook::tool {

std::string WriteChartPicture(const std::string&, bool, const ChartPicture&) {
  return "pictures are drawn by jvtool-pdf, which this build does not have";
}

}  // namespace harbrook::tool
