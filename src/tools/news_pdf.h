#pragma once
// PDF files of newspaper pages for jvtool news. They are drawn by the windows' printing code, which
// only the companion executable jvtool-pdf links (built with the windows, beside jvtool): jvtool
// itself loads no Qt, so its text commands start fast. A build without the windows says so.
#include <optional>
#include <string>
#include <vector>

#include "tables/grid.h"
#include "tool.h"

namespace harbrook::tool {

struct NewsPdfPage {
  Grid grid;
  std::string title;
};

// False in a build without the windows.
bool NewsPdfAvailable();

// In jvtool: runs the whole command (name and its arguments, with the global options jvtool was
// given) in jvtool-pdf, whose output goes straight to this process's, and gives its exit code.
// Nothing in jvtool-pdf, which writes the pages itself, and in a build without the windows.
std::optional<int> RunInPdfCompanion(const Context& ctx, const std::string& command, const Args& args);

// In jvtool-pdf: writes the pages to path, one page each, as the newspaper window prints them.
// Empty text when written, else the message to show.
std::string WriteNewsPdf(const std::string& path, const std::vector<NewsPdfPage>& pages);

}  // namespace harbrook::tool
