/*
 * Writes a demo feed folder from the World that BuildWorld makes: RACE files for the current week,
 * RCVN files for the season behind and for the masters of this week's runners, RT files of each
 * race day's realtime data, and servicekey.txt. Each content string goes through Writer::Put,
 * which splits it by record type. PutFile then names each file with FeedFileName, raises its stamp
 * to the year floor, moves a clashing stamp a second later, writes the file atomically and counts
 * stats. Run writes these groups in a fixed order and stops at the first failed write, leaving the
 * message in error_.
 */
#include "feed/feed_writer.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

#include "feed/records.h"
#include "platform/atomic_file.h"

namespace harbrook::feed {
namespace {

namespace fs = std::filesystem;

// hhmm packs hour and minute as hour × 100 + minute: 1730 is 17:30.
DateTime At(const Date& d, int hhmm, int second = 0) { return DateTime{d, hhmm / 100, hhmm % 100, second}; }

// Works in minutes since midnight, clamped at 0 and not wrapped: 1550 + 20 gives 970 minutes, so
// 1610; 0030 − 70 gives 0000; 2350 + 20 gives 2410.
int AddMinutes(int hhmm, int minutes) {
  int t = hhmm / 100 * 60 + hhmm % 100 + minutes;
  if (t < 0) t = 0;
  return t / 60 * 100 + t % 60;
}

std::string MMDDhhmm(const Date& d, int hhmm) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%04d", d.month, d.day, hhmm);
  return buf;
}

class Writer {
 public:
  Writer(fs::path dir, const World& w) : dir_(std::move(dir)), w_(w) {
    // The weekly download asks for files stamped after 1 January of the current year: nothing the
    // feed holds may be stamped earlier, or early in January the season behind would be invisible.
    floor_ = DateTime{Date{w.options.today.year, 1, 1}, 0, 0, 1};
  }

  // Writes content (whole CR LF lines) as JV-Link delivers it: one file per record type, named by
  // that type, the types in the order they first appear.
  bool Put(const std::string& folder, bool thisWeek, const Date& dataDate, DateTime stamp, const std::string& content) {
    struct OneType {
      std::string type, lines;
      int records = 0;
    };
    std::vector<OneType> files;
    // A line's record type is its first two bytes, and a last line without CR LF runs to the end.
    // RA, SE, SE, RA lines give an RA file of 2 records and an SE file of 2. Empty content gives
    // no files, so a day with nothing to pay or price writes nothing.
    for (size_t at = 0; at < content.size();) {
      size_t end = content.find("\r\n", at);
      end = end == std::string::npos ? content.size() : end + 2;
      const std::string type = content.substr(at, 2);
      auto it = std::find_if(files.begin(), files.end(), [&](const OneType& f) { return f.type == type; });
      if (it == files.end()) it = files.insert(files.end(), OneType{type, {}, 0});
      it->lines.append(content, at, end - at);
      it->records++;
      at = end;
    }
    // The first failure stops the loop; files already written stay on disk.
    for (const OneType& f : files)
      if (!PutFile(folder, f.type, thisWeek, dataDate, stamp, f.lines, f.records)) return false;
    return true;
  }

  bool Run() {
    const Date& today = w_.options.today;
    const Date firstDay = w_.weekDays.front();
    for (const Race& r : w_.races) {
      stats_.races++;
      stats_.runners += r.Registered();
    }
    // RACE: the current week.
    for (const Date& day : w_.weekDays) {
      std::string entries, card, payouts, odds;
      // Only days before today count as run; today's races are still cards, without payouts or
      // final odds.
      const bool run = day < today;
      for (const Race& race : w_.races) {
        if (!(race.date == day)) continue;
        // Entries are dated two days before the race. The card is dated on the day with kind '7'
        // for a run race, and on the eve with kind '2' otherwise.
        const Date entryMade = day.AddDays(-2), cardMade = run ? day : day.AddDays(-1);
        entries += RaLine(w_, race, '1', entryMade);
        card += RaLine(w_, race, run ? '7' : '2', cardMade);
        for (const Runner& runner : race.runners) {
          entries += SeLine(w_, race, runner, '1', entryMade);
          card += SeLine(w_, race, runner, run ? '7' : '2', cardMade);
        }
        if (run) {
          payouts += HrLine(w_, race, '2', day);
          for (const auto& line : OddsLines(race, race.final, '4', "00000000", day)) odds += line;
        }
      }
      // The four contents get different stamps (17:00 two days before; 17:30 on the day or 10:00
      // the eve; 17:31; 17:32), so their file names stay apart.
      if (!Put("RACE", true, day, At(day.AddDays(-2), 1700), entries)) return false;
      if (!Put("RACE", true, day, run ? At(day, 1730) : At(day.AddDays(-1), 1000), card)) return false;
      if (!Put("RACE", true, day, At(day, 1731), payouts)) return false;
      if (!Put("RACE", true, day, At(day, 1732), odds)) return false;
    }
    // RCVN: the season behind, race day by race day, then the masters of this week's runners.
    for (size_t start = 0; start < w_.races.size();) {
      const Date day = w_.races[start].date;
      size_t end = start;
      while (end < w_.races.size() && w_.races[end].date == day) ++end;
      const bool history = day < firstDay;
      const bool run = day < today;
      if (run) {
        std::string results, payouts, odds;
        // Past-season results are made the next day, or two days later when Weekday() is 6.
        const Date made = history ? day.AddDays(day.Weekday() == 6 ? 2 : 1) : day;
        for (size_t k = start; k < end; ++k) {
          const Race& race = w_.races[k];
          if (history) {
            results += RaLine(w_, race, '7', made);
            payouts += HrLine(w_, race, '2', made);
            for (const auto& line : OddsLines(race, race.final, '5', "00000000", made)) odds += line;
          }
          // For this week's run days only the runner lines go here, dated on the day, stamped
          // 17:40 and flagged W; their race, payout and odds lines come from RACE.
          for (const Runner& runner : race.runners) {
            results += SeLine(w_, race, runner, '7', history ? made : day);
          }
        }
        const DateTime stamp = history ? At(made, 1000) : At(day, 1740);
        if (!Put("RCVN", !history, day, stamp, results)) return false;
        if (history) {
          if (!Put("RCVN", false, day, stamp, payouts)) return false;
          if (!Put("RCVN", false, day, stamp, odds)) return false;
        }
      }
      start = end;
    }
    if (!Masters()) return false;
    if (!RaceDay()) return false;
    // servicekey.txt marks the folder as a demo feed for a later run.
    if (!WriteFileAtomic(dir_ / "servicekey.txt", std::string(kDemoServiceKey) + "\n", &error_)) return false;
    stats_.files++;
    return true;
  }

  const FeedStats& Stats() const { return stats_; }
  const std::string& Error() const { return error_; }

 private:
  fs::path dir_;
  const World& w_;
  DateTime floor_;
  std::set<std::string> names_;
  FeedStats stats_;
  std::string error_;

  bool PutFile(const std::string& folder, const std::string& type, bool thisWeek, const Date& dataDate, DateTime stamp,
               const std::string& content, int records) {
    // names_ holds every path written in this run. On a clash the stamp moves on a second until
    // the name is free, so two files of one type, day and stamp 12:00:00 end in 120000 and 120001.
    if (stamp < floor_) stamp = floor_;
    fs::path where = dir_ / folder;
    std::string name = FeedFileName(type, thisWeek, dataDate, stamp);
    while (!names_.insert((where / name).string()).second) {  // same stamp twice: a second later
      stamp = Later(stamp);
      name = FeedFileName(type, thisWeek, dataDate, stamp);
    }
    std::error_code ec;
    fs::create_directories(where, ec);
    if (!WriteFileAtomic(where / name, content, &error_)) return false;
    stats_.files++;
    stats_.records += records;
    stats_.bytes += static_cast<long long>(content.size());
    return true;
  }

  // Carries each field into the next: 23:59:59 becomes 00:00:00 of the next day.
  static DateTime Later(DateTime t) {
    if (++t.second < 60) return t;
    t.second = 0;
    if (++t.minute < 60) return t;
    t.minute = 0;
    if (++t.hour < 24) return t;
    t.hour = 0;
    t.date = t.date.AddDays(1);
    return t;
  }

  bool Masters() {
    const Date& today = w_.options.today;
    const DateTime stamp = At(today, 600);
    // Horses are taken once each, in order of first appearance in this week's races; owners and
    // ancestors are taken once each across all of them, and negative ancestor entries are skipped.
    std::set<int> horses, owners;
    std::vector<int> order;
    for (const Race& race : w_.races) {
      if (!race.thisWeek) continue;
      for (const Runner& run : race.runners)
        if (horses.insert(run.horse).second) order.push_back(run.horse);
    }
    std::string um, bn, hn;
    std::set<int> ancestors;
    for (int h : order) {
      const Horse& horse = w_.horses[static_cast<size_t>(h)];
      um += UmLine(w_, horse, today, today);
      if (owners.insert(horse.owner).second) bn += BnLine(w_, horse.owner, today, today);
      // Breeding records for the pedigree page of horses that have hardly run.
      if (CareerBefore(w_, horse, today).races <= 2)
        for (int a : horse.ancestors)
          if (a >= 0 && ancestors.insert(a).second) hn += HnLine(w_.breeding[static_cast<size_t>(a)], w_, today);
    }
    // All master files are dated the week's first day and stamped 06:00 today.
    const Date week = w_.weekDays.front();
    if (!Put("RCVN", true, week, stamp, um)) return false;
    if (!Put("RCVN", true, week, stamp, bn)) return false;
    if (!Put("RCVN", true, week, stamp, hn)) return false;
    // CK statistics are taken as of each race day's eve and stamped at noon that eve.
    for (const Date& day : w_.weekDays) {
      std::string ck;
      for (const Race& race : w_.races) {
        if (!(race.date == day)) continue;
        for (const Runner& run : race.runners) ck += CkLine(w_, race, run, day.AddDays(-1));
      }
      if (!Put("RCVN", true, day, At(day.AddDays(-1), 1200), ck)) return false;
    }
    return true;
  }

  bool RaceDay() {
    const Date& today = w_.options.today;
    for (const Date& day : w_.weekDays) {
      const std::string key = FormatDate(DateTime{day, 0, 0, 0}, "yyyymmdd");
      std::string dmEve, dmDay;
      for (const Race& race : w_.races) {
        if (!(race.date == day)) continue;
        const bool run = day < today;
        // Odds: the morning's snapshots up to the start, and the confirmed odds once the race is run.
        const std::string odzFolder = "RT/0B30/" + race.RaceKey();
        for (const OddsSnapshot& s : race.snapshots) {
          std::string content;
          for (const auto& line : OddsLines(race, s.market, s.kubun, s.happyo, day)) content += line;
          if (!Put(odzFolder, true, day, s.at, content)) return false;
        }
        if (run) {
          std::string content;
          for (const auto& line : OddsLines(race, race.final, '4', "00000000", day)) content += line;
          if (!Put(odzFolder, true, day, At(day, AddMinutes(race.hasso, 20)), content)) return false;
        }
        // The time series: win and place (0B41) and quinella (0B42) odds of every snapshot, with the
        // confirmed odds once the race is run.
        std::string winSeries, quinellaSeries;
        // The series file is stamped at its last snapshot, at the start time when there is none,
        // or 20 minutes after the start once the race is run.
        DateTime lastAt = race.series.empty() ? At(day, race.hasso) : race.series.back().at;
        for (const OddsSnapshot& s : race.series) {
          // lines[0] feeds the win and place series and lines[1] the quinella series, so OddsLines
          // must give at least two lines here.
          const std::vector<std::string> lines = OddsLines(race, s.market, s.kubun, s.happyo, s.at.date);
          winSeries += lines[0];
          quinellaSeries += lines[1];
        }
        if (run) {
          const std::vector<std::string> lines = OddsLines(race, race.final, '4', "00000000", day);
          winSeries += lines[0];
          quinellaSeries += lines[1];
          lastAt = At(day, AddMinutes(race.hasso, 20));
        }
        if (!Put("RT/0B41/" + race.RaceKey(), true, day, lastAt, winSeries)) return false;
        if (!Put("RT/0B42/" + race.RaceKey(), true, day, lastAt, quinellaSeries)) return false;
        // Weights about seventy minutes before the start; payouts after it.
        const int weighed = AddMinutes(race.hassoBefore ? race.hassoBefore : race.hasso, -70);
        if (!Put("RT/0B11/" + key, true, day, At(day, weighed), WhLine(w_, race, MMDDhhmm(day, weighed), day)))
          return false;
        if (run && !Put("RT/0B12/" + key, true, day, At(day, AddMinutes(race.hasso, 12)), HrLine(w_, race, '1', day)))
          return false;
        // DM lines are gathered over the day's races and written after the loop.
        dmEve += DmLine(race, '1', 1800, day.AddDays(-1));
        dmDay += DmLine(race, '2', 830, day);
        // Notices.
        const std::string notices = "RT/0B14/" + key;
        // Scratch and jockey-change times are read as hhmm from the fifth character on; a jockey
        // change is marked by jockeyBefore >= 0.
        for (const Runner& runner : race.runners) {
          if (runner.ijo && !runner.scratchTime.empty()) {
            int hhmm = std::stoi(runner.scratchTime.substr(4));
            if (!Put(notices, true, day, At(day, hhmm), AvLine(w_, race, runner, day))) return false;
          }
          if (runner.jockeyBefore >= 0) {
            int hhmm = std::stoi(runner.jockeyChangeTime.substr(4));
            if (!Put(notices, true, day, At(day, hhmm), JcLine(w_, race, runner, day))) return false;
          }
        }
        if (race.hassoBefore) {
          int hhmm = std::stoi(race.hassoChangeTime.substr(4));
          if (!Put(notices, true, day, At(day, hhmm), TcLine(race, day))) return false;
        }
        if (race.trackBefore) {
          const Date eve = day.AddDays(-1);
          if (!Put(notices, true, day, At(eve, 1600), CcLine(race, eve))) return false;
        }
      }
      // Eve and morning DM lines go in two files, stamped 18:00 the eve and 08:30 on the day.
      if (!Put("RT/0B13/" + key, true, day, At(day.AddDays(-1), 1800), dmEve)) return false;
      if (!Put("RT/0B13/" + key, true, day, At(day, 830), dmDay)) return false;
      // Weather and going: one file for the day, each venue's morning report followed by its changes,
      // so that the store keeps them together in the venue's day file.
      std::string weather;
      bool changed = false;
      for (const VenueDay& vd : w_.days) {
        if (!(vd.date == day)) continue;
        weather += WeLine(vd, '1', MMDDhhmm(day, 800), false, day);
        if (vd.tenkoLater) {
          weather += WeLine(vd, '2', MMDDhhmm(day, 1230), true, day);
          changed = true;
        }
      }
      // The file is stamped 12:30 when any venue sent a later change, else 08:00.
      if (!Put("RT/0B14/" + key, true, day, At(day, changed ? 1230 : 800), weather)) return false;
    }
    return true;
  }
};

// True when dir holds nothing, or holds an earlier demo feed.
bool UsableFolder(const fs::path& dir, bool* earlierFeed) {
  std::error_code ec;
  *earlierFeed = false;
  if (!fs::exists(dir, ec)) return true;
  if (!fs::is_directory(dir, ec)) return false;
  if (fs::exists(dir / "servicekey.txt", ec)) {
    *earlierFeed = true;
    return true;
  }
  return fs::directory_iterator(dir, ec) == fs::directory_iterator();
}

}  // namespace

// The name is the type, then "V", then W for this week or M, the data date as yyyymmdd, the stamp
// as yyyymmddhhnnss, and ".jvd".
std::string FeedFileName(const std::string& recordType, bool thisWeek, const Date& dataDate, const DateTime& stamp) {
  return recordType + "V" + (thisWeek ? "W" : "M") + FormatDate(DateTime{dataDate, 0, 0, 0}, "yyyymmdd") +
         FormatDate(stamp, "yyyymmddhhnnss") + ".jvd";
}

bool WriteDemoFeed(const fs::path& dir, const FeedOptions& options, FeedStats* stats, std::string* error) {
  auto fail = [&](const std::string& text) {
    if (error) *error = text;
    return false;
  };
  if (!options.today.Valid()) return fail("the day is not a valid date");
  if (options.weeks < 0 || options.weeks > kMaxWeeks) return fail("weeks must be 0 to " + std::to_string(kMaxWeeks));
  bool earlier = false;
  if (!UsableFolder(dir, &earlier))
    return fail(dir.string() + " is not empty and holds no demo feed (no servicekey.txt); choose an empty folder");
  std::error_code ec;
  // An earlier feed's RACE, RCVN and RT trees are removed so no old files remain; Run writes
  // servicekey.txt again.
  if (earlier)
    for (const char* sub : {"RACE", "RCVN", "RT"}) fs::remove_all(dir / sub, ec);
  fs::create_directories(dir, ec);
  if (ec) return fail("cannot create " + dir.string() + ": " + ec.message());
  World w = BuildWorld(options);
  Writer writer(dir, w);
  if (!writer.Run()) return fail(writer.Error());
  if (stats) *stats = writer.Stats();
  return true;
}

}  // namespace harbrook::feed
