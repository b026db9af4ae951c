#pragma once
// PDF files of newspaper pages for jvtool news. They are drawn by the windows' printing code, so
// they exist only in a build with the windows; without them the command says so.
#include <string>
#include <vector>

#include "tables/grid.h"

namespace harbrook::tool {

struct NewsPdfPage {
  Grid grid;
  std::string title;
};

// False in a build without the windows.
bool NewsPdfAvailable();

// Writes the pages to path, one page each, as the newspaper window prints them. Empty text when
// written, else the message to show.
std::string WriteNewsPdf(const std::string& path, const std::vector<NewsPdfPage>& pages);

}  // namespace harbrook::tool
