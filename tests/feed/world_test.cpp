// The demo world and its records agree with each other: results with odds and payouts, careers with
// the races run, the week's card with what the program expects of a racing week.
#include "feed/world.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "codes/bytefield.h"
#include "codes/number.h"
#include "feed/records.h"

namespace harbrook::feed {
namespace {

int Num(std::string_view line, int pos, int width) { return ParseInt(RawField(line, pos, width)); }
std::string Raw(std::string_view line, int pos, int width) { return std::string(RawField(line, pos, width)); }

FeedOptions Options(const Date& today, int weeks, std::uint64_t seed = 11) {
  FeedOptions o;
  o.today = today;
  o.weeks = weeks;
  o.seed = seed;
  return o;
}

const Date kSunday{2026, 12, 13};

TEST(FeedWorld, RacingWeekIsTheWeekendOfTheDayOrTheComingOne) {
  struct Case {
    Date today, saturday;
  } cases[] = {
      {{2026, 12, 12}, {2026, 12, 12}},  // Saturday
      {{2026, 12, 13}, {2026, 12, 12}},  // Sunday
      {{2026, 12, 14}, {2026, 12, 19}},  // Monday looks ahead
      {{2026, 12, 18}, {2026, 12, 19}},  // Friday
      {{2026, 12, 31}, {2027, 1, 2}},    // over the year's end
  };
  for (const auto& c : cases) {
    auto week = RacingWeek(c.today);
    ASSERT_EQ(week.size(), 2u);
    EXPECT_EQ(week[0], c.saturday) << FormatDate({c.today}, "yyyymmdd");
    EXPECT_EQ(week[1], c.saturday.AddDays(1));
  }
}

TEST(FeedWorld, SameArgumentsGiveTheSameRecordsAndAnotherSeedOthers) {
  const World a = BuildWorld(Options(kSunday, 1));
  const World b = BuildWorld(Options(kSunday, 1));
  const World c = BuildWorld(Options(kSunday, 1, 12));
  ASSERT_EQ(a.races.size(), b.races.size());
  bool differs = a.races.size() != c.races.size();
  for (size_t k = 0; k < a.races.size(); ++k) {
    const Race& r = a.races[k];
    ASSERT_EQ(RaLine(a, r, '7', kSunday), RaLine(b, b.races[k], '7', kSunday)) << k;
    ASSERT_EQ(HrLine(a, r, '2', kSunday), HrLine(b, b.races[k], '2', kSunday)) << k;
    for (size_t q = 0; q < r.runners.size(); ++q)
      ASSERT_EQ(SeLine(a, r, r.runners[q], '7', kSunday), SeLine(b, b.races[k], b.races[k].runners[q], '7', kSunday));
    if (!differs && k < c.races.size()) differs = RaLine(a, r, '7', kSunday) != RaLine(c, c.races[k], '7', kSunday);
  }
  EXPECT_TRUE(differs);
}

TEST(FeedWorld, TheWeekLooksLikeARacingWeek) {
  const World w = BuildWorld(Options(kSunday, 0));
  std::map<std::string, std::set<int>> venuesByDay;
  std::map<std::string, int> scratches, jockeyChanges;
  for (const Race& r : w.races) {
    const std::string day = r.DateKey();
    venuesByDay[day].insert(r.venue);
    EXPECT_GE(r.Registered(), 8) << r.RaceKey();
    EXPECT_LE(r.Registered(), 18) << r.RaceKey();
    EXPECT_GE(r.hasso, 950) << r.RaceKey();
    EXPECT_LE(r.hasso, 1630) << r.RaceKey();
    EXPECT_GE(r.venue, 1);
    EXPECT_LE(r.venue, 10);
    for (const Runner& run : r.runners) {
      scratches[day] += run.ijo != 0;
      jockeyChanges[day] += run.jockeyBefore >= 0;
    }
    if (r.no == 11) {
      EXPECT_NE(r.name.hondai, "") << "the main race has a name";
    }
  }
  ASSERT_EQ(venuesByDay.size(), 2u);
  for (const auto& [day, venues] : venuesByDay) {
    EXPECT_GE(venues.size(), 2u) << day;
    EXPECT_LE(venues.size(), 3u) << day;
    EXPECT_GE(scratches[day], 1) << day;
    EXPECT_GE(jockeyChanges[day], 1) << day;
  }
  // Saturday is over on Sunday; Sunday's races are still to come.
  for (const Race& r : w.races) {
    EXPECT_EQ(r.finished, r.date < kSunday) << r.RaceKey();
  }
}

// A jockey rides, and a horse runs, at most once in a race: on the card and after a jockey change,
// in the past weeks and in the racing week, for the demo home's own arguments and for others.
TEST(FeedWorld, NoJockeyAndNoHorseTwiceInARace) {
  for (const FeedOptions& o : {Options({2026, 12, 12}, 4, 7), Options(kSunday, 2), Options(kSunday, 2, 12)}) {
    const World w = BuildWorld(o);
    for (const Race& r : w.races) {
      std::set<int> jockeys, horses;
      for (const Runner& run : r.runners) {
        EXPECT_TRUE(jockeys.insert(run.jockey).second) << r.RaceKey() << " jockey " << run.jockey;
        EXPECT_TRUE(horses.insert(run.horse).second) << r.RaceKey() << " horse " << run.horse;
      }
    }
  }
}

TEST(FeedWorld, ResultsAgreeWithOddsAndPayouts) {
  const World w = BuildWorld(Options(kSunday, 1));
  int checked = 0, refunds = 0;
  for (const Race& r : w.races) {
    if (!r.finished) continue;
    SCOPED_TRACE(r.RaceKey());
    const std::string hr = HrLine(w, r, '2', kSunday);
    std::vector<const Runner*> byFinish(static_cast<size_t>(r.Starters() + 1), nullptr);
    for (const Runner& run : r.runners) {
      const std::string se = SeLine(w, r, run, '7', kSunday);
      const int finish = Num(se, 335, 2);
      if (run.ijo) {
        EXPECT_EQ(finish, 0);
        EXPECT_EQ(Raw(se, 332, 1), "1");
        EXPECT_EQ(Raw(hr, 59 + run.umaban - 1, 1), "1") << "refund flag of the scratched horse";
        ++refunds;
        continue;
      }
      ASSERT_GE(finish, 1);
      ASSERT_LE(finish, r.Starters());
      EXPECT_EQ(byFinish[static_cast<size_t>(finish)], nullptr) << "two horses in place " << finish;
      byFinish[static_cast<size_t>(finish)] = &run;
      EXPECT_EQ(Num(se, 360, 4), r.final.win[static_cast<size_t>(run.umaban)]);
    }
    for (int f = 2; f <= r.Starters(); ++f) {
      EXPECT_GE(byFinish[static_cast<size_t>(f)]->time, byFinish[static_cast<size_t>(f - 1)]->time);
    }
    const int a = byFinish[1]->umaban, b = byFinish[2]->umaban, c = byFinish[3]->umaban;
    const auto sz = [](int x) { return static_cast<size_t>(x); };
    // Win: the winner, paying the final odds times 100 yen.
    EXPECT_EQ(Num(hr, 103, 2), a);
    EXPECT_EQ(Num(hr, 105, 9), r.final.win[sz(a)] * 10);
    EXPECT_EQ(Num(hr, 114, 2), r.final.winRank[sz(a)]);
    // Place: the first three (two in small fields), each between its low and high odds.
    for (int k = 0; k < r.final.placePaid; ++k) {
      const int u = byFinish[sz(k + 1)]->umaban;
      EXPECT_EQ(Num(hr, 142 + 13 * k, 2), u);
      EXPECT_GE(Num(hr, 144 + 13 * k, 9), r.final.placeLow[sz(u)] * 10);
      EXPECT_LE(Num(hr, 144 + 13 * k, 9), r.final.placeHigh[sz(u)] * 10);
    }
    // Exacta and trifecta: the finishing order, paying their odds, dearer than the win.
    EXPECT_EQ(Raw(hr, 454, 4), TwoDigits(a) + TwoDigits(b));
    EXPECT_EQ(Num(hr, 458, 9), r.final.exacta[sz(a)][sz(b)] * 10);
    EXPECT_GT(Num(hr, 458, 9), Num(hr, 105, 9));
    EXPECT_EQ(Raw(hr, 604, 6), TwoDigits(a) + TwoDigits(b) + TwoDigits(c));
    EXPECT_EQ(Num(hr, 610, 9), r.final.trifecta[sz(a)][sz(b)][sz(c)] * 10);
    // The furlong splits add up to the winner's time.
    if (!r.Jump()) {
      int sum = 0;
      for (int lap : r.laps) sum += lap;
      EXPECT_EQ(sum, byFinish[1]->time);
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
  EXPECT_GT(refunds, 0) << "a scratched horse is refunded somewhere";
}

TEST(FeedWorld, CareerCountsAgreeWithTheRacesRun) {
  const World w = BuildWorld(Options(kSunday, 2));
  int horsesWithRuns = 0;
  for (const Horse& h : w.horses) {
    int cells[6] = {}, runs = 0;
    long long prize = 0;
    for (const auto& [ri, k] : h.starts) {
      const Race& r = w.races[static_cast<size_t>(ri)];
      const Runner& run = r.runners[static_cast<size_t>(k)];
      if (!r.finished || run.ijo) continue;
      const std::string se = SeLine(w, r, run, '7', kSunday);
      const int finish = Num(se, 335, 2);
      cells[finish <= 5 ? finish - 1 : 5]++;
      prize += Num(se, 366, 8);
      ++runs;
    }
    const std::string um = UmLine(w, h, kSunday, kSunday);
    ASSERT_EQ(um.size(), 1609u);
    ASSERT_EQ(Raw(um, 12, 10), h.ketto);
    for (int c = 0; c < 6; ++c) {
      EXPECT_EQ(Num(um, 1107 + 3 * c, 3), cells[c]) << h.name << " cell " << c;
    }
    EXPECT_EQ(Num(um, 1053, 9) + Num(um, 1062, 9), prize) << h.name;  // main prize, flat and jump
    int styles = 0;
    for (int s = 0; s < 4; ++s) styles += Num(um, 1593 + 3 * s, 3);
    EXPECT_EQ(styles, runs) << h.name;
    horsesWithRuns += runs > 0;
    if (h.surface == 2) continue;
    // The surface-and-direction groups add up to the overall counts.
    int groups = 0;
    for (int g = 0; g < 7 * 6; ++g) groups += Num(um, 1143 + 3 * g, 3);
    EXPECT_EQ(groups, runs) << h.name;
  }
  EXPECT_GT(horsesWithRuns, 500);
}

}  // namespace
}  // namespace harbrook::feed
