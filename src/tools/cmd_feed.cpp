// jvtool feed DIR [--today YYYYMMDD] [--seed N] [--weeks N | --years N]: writes the demo feed.
#include <chrono>
#include <iostream>

#include "feed/feed_writer.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

// Accepts only unsigned decimal digits, from 1 to 19 characters, and then checks [lo, hi]. For
// example, "052" gives 52. On any failure, out is left unchanged.
bool ParseCount(const std::string& text, long long lo, long long hi, long long& out) {
  if (text.empty() || text.size() > 19) return false;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return false;
  out = v;
  return true;
}

int Feed(Context& ctx, const Args& argsIn) {
  Args args = argsIn;
  std::string today, seed, weeks, years;
  const bool hasToday = TakeOption(args, "--today", today);
  const bool hasSeed = TakeOption(args, "--seed", seed);
  const bool hasWeeks = TakeOption(args, "--weeks", weeks);
  const bool hasYears = TakeOption(args, "--years", years);
  // DIR must be present and must not start with '-', so a misspelt option is not taken as the
  // directory. --weeks and --years cannot be used together.
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-' || (hasWeeks && hasYears)) {
    *ctx.err << "usage: jvtool feed DIR [--today YYYYMMDD] [--seed N] [--weeks N | --years N]\n";
    return 2;
  }
  feed::FeedOptions options;
  // The clock's date is used unless --today replaces it.
  options.today = ctx.clock->Now().date;
  if (hasToday) {
    // A text of any length other than eight is given Date{}, which is then judged by the same
    // validity and year check.
    Date d = today.size() == 8 ? Date::Parse(today) : Date{};
    if (!d.Valid() || d.year < 1990 || d.year > 2099) {
      *ctx.err << "jvtool feed: --today wants a real date YYYYMMDD (1990-2099), not \"" << today << "\"\n";
      return 2;
    }
    options.today = d;
  }
  long long n = 0;
  if (hasSeed) {
    if (!ParseCount(seed, 0, 999999999999LL, n)) {
      *ctx.err << "jvtool feed: --seed wants a whole number, not \"" << seed << "\"\n";
      return 2;
    }
    // The seed is limited to twelve digits, so it always fits in the unsigned 64-bit field.
    options.seed = static_cast<std::uint64_t>(n);
  }
  if (hasWeeks) {
    if (!ParseCount(weeks, 0, feed::kMaxWeeks, n)) {
      *ctx.err << "jvtool feed: --weeks wants a number of weeks from 0 to " << feed::kMaxWeeks << ", not \"" << weeks
               << "\"\n";
      return 2;
    }
    options.weeks = static_cast<int>(n);
  }
  if (hasYears) {  // a history for the analysis database's set-up download: 52 weeks a year
    // The upper bound kMaxWeeks / 52 keeps years times 52 within kMaxWeeks. For example, --years 3
    // becomes 156 weeks.
    if (!ParseCount(years, 1, feed::kMaxWeeks / 52, n)) {
      *ctx.err << "jvtool feed: --years wants a number of years from 1 to " << feed::kMaxWeeks / 52 << ", not \""
               << years << "\"\n";
      return 2;
    }
    options.weeks = static_cast<int>(n) * 52;
  }
  // Only the writing of the feed is timed.
  const auto started = std::chrono::steady_clock::now();
  feed::FeedStats stats;
  std::string error;
  if (!feed::WriteDemoFeed(args[0], options, &stats, &error)) {
    *ctx.err << "jvtool feed: " << error << "\n";
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  char took[32];
  std::snprintf(took, sizeof took, "%.1f", seconds);
  *ctx.out << "feed " << args[0] << ": " << stats.races << " races, " << stats.runners << " runners, " << stats.files
           << " files, " << stats.records << " records, " << stats.bytes / 1048576 << " MB in " << took << " s\n";
  return 0;
}

Register reg("feed",
             "feed DIR [--today YYYYMMDD] [--seed N] [--weeks N | --years N]   write the demo feed for the local "
             "JV-Link service",
             Feed);

}  // namespace
}  // namespace harbrook::tool
