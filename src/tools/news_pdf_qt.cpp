// jvtool-pdf, the companion that writes jvtool's newspaper PDFs (and the odds charts' pictures,
// chart_picture_qt.cpp): the windows' printing code, on Qt's offscreen platform unless the caller
// chose a platform, so no display is needed.
#include <QApplication>
#include <QByteArray>
#include <memory>

#include "companion_app.h"
#include "news_pdf.h"
#include "newspaper/news_print.h"
#include "widgets/twips.h"

namespace harbrook::tool {

bool NewsPdfAvailable() { return true; }

std::optional<int> RunInPdfCompanion(const Context&, const std::string&, const Args&) { return std::nullopt; }

std::unique_ptr<QApplication> CompanionApp() {
  std::unique_ptr<QApplication> app;
  if (!QCoreApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "jvtool";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  return app;
}

std::string WriteNewsPdf(const std::string& path, const std::vector<NewsPdfPage>& pages) {
  const auto app = CompanionApp();
  std::vector<gui::PrintedPage> printed;
  printed.reserve(pages.size());
  for (const auto& p : pages) printed.push_back(gui::NewsPrintedPage(p.grid, p.title));
  return gui::WriteNewsPdf(gui::Q(path), printed).toStdString();
}

}  // namespace harbrook::tool
