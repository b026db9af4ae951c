// jvtool news: the race newspaper or pedigree page of a stored race, as text or as PDF.
#include <algorithm>
#include <ostream>

#include "codes/race_key.h"
#include "grid_print.h"
#include "news_pdf.h"
#include "newspaper/news_window.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

const char* kUsage =
    "usage: jvtool news RACEKEY [--pedigree] [--simple] [--style] [--pdf FILE]\n"
    "       jvtool news --date YYYYMMDD --pdf FILE [--pedigree] [--simple]";

// Removes only the first occurrence. A repeated flag stays in args and then fails the
// argument-count checks.
bool TakeFlag(Args& args, const std::string& name) {
  auto it = std::find(args.begin(), args.end(), name);
  if (it == args.end()) return false;
  args.erase(it);
  return true;
}

int News(Context& ctx, const Args& given) {
  Args args = given;
  // Prints the reason and then the usage, and returns exit code 2.
  auto bad = [&](const std::string& why) {
    *ctx.err << "jvtool news: " << why << "\n" << kUsage << "\n";
    return 2;
  };
  const bool pedigree = TakeFlag(args, "--pedigree");
  const bool simple = TakeFlag(args, "--simple");
  const bool style = TakeFlag(args, "--style");
  std::string pdf, date;
  for (const char* name : {"--pdf", "--date"}) {
    // Checking presence first separates an absent option from one given with no value or an empty
    // value, and only the second is an error.
    const bool present = std::find(args.begin(), args.end(), name) != args.end();
    std::string& value = std::string(name) == "--pdf" ? pdf : date;
    if (present && (!TakeOption(args, name, value) || value.empty())) return bad(std::string(name) + " wants a value");
  }
  if (!date.empty() && !args.empty()) return bad("give either RACEKEY or --date, not both");
  if (date.empty() && args.size() != 1) return bad(args.empty() ? "RACEKEY missing" : "unexpected \"" + args[1] + "\"");
  if (!date.empty() && pdf.empty()) return bad("--date writes a PDF: give --pdf FILE");
  if (!date.empty() && !ParseDateKey(date)) return bad("--date wants YYYYMMDD, not \"" + date + "\"");
  // A RACEKEY is parsed only when --date is absent, so asked is empty in date mode.
  const std::optional<RaceKey> asked = date.empty() ? RaceKey::ParseShort(args[0]) : std::nullopt;
  if (date.empty() && !asked) return bad("RACEKEY is YYYYMMDDJJRR, not \"" + args[0] + "\"");
  if (!pdf.empty() && !NewsPdfAvailable()) {
    *ctx.err << "jvtool news: --pdf is not available in this build (built without the windows)\n";
    return 1;
  }
  // When the companion returns a code, that code is the result. Otherwise the pages are drawn in
  // this process, and the original arguments are passed on.
  if (!pdf.empty())
    if (std::optional<int> code = RunInPdfCompanion(ctx, "news", given)) return *code;

  const Settings& settings = ctx.App().settings;
  const NewsPage page = pedigree ? NewsPage::Pedigree : NewsPage::Newspaper;
  std::vector<RaceKey> keys;
  if (asked) {
    keys.push_back(*asked);
  } else {
    // In date mode the keys come from the kNewsKey cell of each listed race. A row whose cell does
    // not parse is skipped.
    ListModel races = NewsRaceList();
    if (News_ListRaces(settings, date, races))
      for (const auto& row : races.Rows())
        if (auto key = RaceKey::ParseShort(row.cells[kNewsKey])) keys.push_back(*key);
    if (keys.empty()) {
      *ctx.err << "jvtool news: no race is stored for " << date << "\n";
      return 1;
    }
  }

  std::vector<NewsPdfPage> pages;
  for (const auto& key : keys) {
    NewsPdfPage p;
    if (!DrawNewsPage(settings, page, key, simple, p.grid, p.title)) {
      if (!date.empty()) continue;  // a race list row whose record went away meanwhile
      *ctx.err << "jvtool news: race " << key.Text() << " is not stored\n";
      return 1;
    }
    pages.push_back(std::move(p));
  }
  // Text output happens only with a RACEKEY, which always gives exactly one page. Each title line
  // is printed as its own JSON string, so "A\nB" prints "A" and then "B".
  if (pdf.empty()) {
    const NewsPdfPage& p = pages.front();
    size_t start = 0;
    for (;;) {
      size_t nl = p.title.find('\n', start);
      *ctx.out << Json(p.title.substr(start, nl == std::string::npos ? std::string::npos : nl - start)) << '\n';
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    PrintGrid(*ctx.out, p.grid, style);
    return 0;
  }
  // An empty error text means the PDF was written.
  const std::string error = WriteNewsPdf(pdf, pages);
  if (!error.empty()) {
    *ctx.err << "jvtool news: " << error << "\n";
    return 1;
  }
  *ctx.out << pages.size() << (pages.size() == 1 ? " page" : " pages") << " written to " << pdf << "\n";
  return 0;
}

Register news("news",
              "news RACEKEY [--pedigree] [--simple] [--style] [--pdf FILE] | news --date YYYYMMDD --pdf FILE "
              "[--pedigree] [--simple]   the race newspaper (or pedigree) page: title lines, then the grid; or PDF",
              News);

}  // namespace
}  // namespace harbrook::tool
