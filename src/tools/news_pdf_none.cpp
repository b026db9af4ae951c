// A build without the windows has no page renderer: jvtool news prints text only.
#include "news_pdf.h"

namespace harbrook::tool {

bool NewsPdfAvailable() { return false; }

std::optional<int> RunInPdfCompanion(const Context&, const std::string&, const Args&) { return std::nullopt; }

std::string WriteNewsPdf(const std::string&, const std::vector<NewsPdfPage>&) {
  return "PDF files need the windows, which this build does not have";
}

}  // namespace harbrook::tool
