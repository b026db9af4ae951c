/*
 * Builds a whole simulated racing world from the options' seed: people, a pedigree of breeding
 * horses, and every race weekend from the given number of weeks back up to the current one,
 * followed by that weekend's notices. The Builder owns the World and three random streams forked
 * from the seed, one each for people, horses and races. Run must call MakePeople and MakeBreeding
 * first, because each new racehorse picks a trainer, owner, breeder and sire from their lists.
 * Each race day plans twelve races per venue, fills them from pools keyed by birth year, level and
 * surface (creating horses when a pool runs short), then settles markets and results. WeekNotices
 * runs last because it edits races that are already stored.
 */
#include "feed/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_set>

#include "codes/bracket.h"
#include "platform/utf8.h"

namespace harbrook::feed {
namespace {

// Pads with zeros to at least width digits and never truncates: Digits(7, 2) gives "07", and
// Digits(123, 2) gives "123".
std::string Digits(long long v, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, v);
  return buf;
}

// Builds the eight-character stamp used as happyo and change times; for example, 5 March at 9:30
// gives "03050930". Series later parses characters 4–5 and 6–7 back into an hour and a minute, so
// the layout must stay fixed.
std::string MMDDhhmm(const Date& d, int hhmm) { return Digits(d.month, 2) + Digits(d.day, 2) + Digits(hhmm, 4); }

// Converts HHMM to minutes since midnight, adds, and converts back; for example, 1340 plus 25 is
// 820 + 25 = 845 minutes, which gives 1405. Results below zero clamp to 0000, and nothing wraps
// past midnight.
int AddMinutes(int hhmm, int minutes) {
  int t = hhmm / 100 * 60 + hhmm % 100 + minutes;
  if (t < 0) t = 0;
  return t / 60 * 100 + t % 60;
}

// ---------------------------------------------------------------------------------------------
// Courses and the season's venues.

struct Course {
  // Uses the same surface coding as Horse::surface and the pools_ key, so a course's surface
  // selects which pool Enter draws from.
  int surface;  // 0 turf, 1 dirt, 2 jump
  int distance;
  int track;
};

// The flat courses come from the venue code, and any code not listed gets the same list as venue
// 2. Every course added in one turf() or dirt() call shares that call's track code.
std::vector<Course> CoursesOf(int venue) {
  auto turf = [](std::initializer_list<int> d, int track) {
    std::vector<Course> v;
    for (int x : d) v.push_back({0, x, track});
    return v;
  };
  auto dirt = [](std::initializer_list<int> d, int track) {
    std::vector<Course> v;
    for (int x : d) v.push_back({1, x, track});
    return v;
  };
  std::vector<Course> out;
  auto add = [&](std::vector<Course> v) { out.insert(out.end(), v.begin(), v.end()); };
  switch (venue) {
    case 1:
      add(turf({1200, 1500, 1800, 2000, 2600}, 17));
      add(dirt({1000, 1700, 2400}, 24));
      break;
    case 2:
      add(turf({1200, 1800, 2000, 2600}, 17));
      add(dirt({1000, 1700}, 24));
      break;
    case 3:
      add(turf({1200, 1800, 2000, 2600}, 17));
      add(dirt({1150, 1700}, 24));
      break;
    case 4:
      add(turf({1000}, 10));
      add(turf({1400, 1600, 1800}, 12));
      add(turf({2000, 2200}, 11));
      add(dirt({1200, 1800}, 23));
      break;
    case 5:
      add(turf({1400, 1600, 1800, 2000, 2400}, 11));
      add(dirt({1300, 1400, 1600, 2100}, 23));
      break;
    case 6:
      add(turf({1200, 1600}, 18));
      add(turf({1800, 2000, 2500}, 17));
      add(dirt({1200, 1800}, 24));
      break;
    case 7:
      add(turf({1200, 1400, 1600, 2000, 2200}, 11));
      add(dirt({1200, 1400, 1800, 1900}, 23));
      break;
    case 8:
      add(turf({1200, 1400, 2000}, 17));
      add(turf({1600, 1800, 2200, 2400, 3000}, 18));
      add(dirt({1200, 1400, 1800, 1900}, 24));
      break;
    case 9:
      add(turf({1200, 1400, 2000, 2200}, 17));
      add(turf({1600, 1800, 2400}, 18));
      add(dirt({1200, 1400, 1800, 2000}, 24));
      break;
    default:
      add(turf({1200, 1800, 2000, 2600}, 17));
      add(dirt({1000, 1700}, 24));
      break;
  }
  // Every venue also gets these five jump courses; 2860 m gets track 52 and the other four get 54.
  for (int d : {2750, 2860, 3000, 3200, 3350}) out.push_back({2, d, d == 2860 ? 52 : 54});
  return out;
}

// Three venues per month, the usual rotation of the JRA calendar.
const int kSeason[13][3] = {{0, 0, 0}, {6, 7, 8},  {5, 8, 10}, {6, 7, 9}, {3, 6, 9}, {4, 5, 8}, {2, 5, 9},
                            {2, 3, 7}, {1, 4, 10}, {1, 6, 9},  {4, 5, 8}, {3, 5, 8}, {6, 7, 9}};

// January 1 gives 1, computed as the difference of the two day counts plus one.
int DayOfYear(const Date& d) { return static_cast<int>(d.DaysSinceEpoch() - Date{d.year, 1, 1}.DaysSinceEpoch()) + 1; }

// ---------------------------------------------------------------------------------------------

class Builder {
 public:
  // rng_ is declared before people_, horses_ and races_, so it is initialised first and the forks
  // are taken from the seeded stream. Reordering those member declarations would change every
  // stream.
  explicit Builder(const FeedOptions& o)
      : rng_(o.seed), people_(rng_.Fork(1)), horses_(rng_.Fork(2)), races_(rng_.Fork(3)) {
    w_.options = o;
    w_.weekDays = RacingWeek(o.today);
  }

  // weekDays[0] is the Saturday from RacingWeek, so firstSat lies weeks × 7 days earlier. The loop
  // runs weeks + 1 weekends of two days each; with weeks = 4, that is ten race days, and the last
  // two are flagged as this week.
  World Run() {
    MakePeople();
    MakeBreeding();
    const Date firstSat = w_.weekDays[0].AddDays(-7L * w_.options.weeks);
    for (int week = 0; week <= w_.options.weeks; ++week) {
      for (int d = 0; d < 2; ++d) RaceDay(firstSat.AddDays(7L * week + d), week == w_.options.weeks);
    }
    WeekNotices();
    // The world is moved out, so only the first call to Run returns a populated world.
    return std::move(w_);
  }

 private:
  World w_;
  Rng rng_, people_, horses_, races_;
  // Holds indices into w_.horses. SetLevel moves an index when a horse's level changes, so Enter
  // always finds horses under their current level.
  std::map<std::tuple<int, int, int>, std::vector<int>> pools_;  // (birth year, level, surface) -> horses
  // Keeps a running ketto serial per birth year, indexed by year modulo 3000; zero means no horse
  // of that year has been made yet.
  int kettoSerial_[3000] = {};
  // Slot 1 counts sex-1 breeding horses and slot 2 counts the others. Each counter is incremented
  // before use, so the first sex-1 number is "11" followed by 20001001.
  long long breedingSerial_[3] = {0, 20001000, 20050000};
  // gen3 lists are the founding horses with no recorded parents, and gen2Male_ holds their sons.
  // sires_ are the stallions racehorses are drawn from; dams_ are mares that Dam may reuse for
  // later foals.
  std::vector<int> gen3Male_, gen3Female_, gen2Male_, sires_, dams_;

  // ------------------------------------------------------------------------------ people
  void MakePeople() {
    // Codes are spaced by a fixed step plus a jitter smaller than the step, so they rise with i
    // and never collide. Jockey 0 gets 01000–01006 and jockey 1 gets 01007–01013. Trainers (step
    // 5, jitter 0–4), owners (2311, 0–2000) and breeders (40123, 0–40000) follow the same rule.
    Rng& r = people_;
    auto code5 = [&](int i) { return Digits(1000 + i * 7 + r.Between(0, 6), 5); };
    for (int i = 0; i < 130; ++i) {
      // Jockeys 110 to 129 get minarai 1 to 3; in ungraded races, Enter takes 10 per point off the
      // carried weight.
      Person p{code5(i), MakePerson(r), r.Chance(0.5) ? 1 : 2, 0};
      if (i >= 110) p.minarai = r.Between(1, 3);  // apprentices
      w_.jockeys.push_back(p);
    }
    for (int i = 0; i < 160; ++i)
      w_.trainers.push_back({Digits(400 + i * 5 + r.Between(0, 4), 5), MakePerson(r), i % 2 ? 2 : 1, 0});
    for (int i = 0; i < 320; ++i) {
      Owner o;
      o.code = Digits(100000 + i * 2311 + r.Between(0, 2000), 6);
      // About a third of owners are companies, which get a company-prefixed full name and a
      // romanised name ending in " Co. Ltd.".
      if (r.Chance(0.35)) {
        std::string word = CompanyWord(r);
        o.nameCo = "株式会社　" + word;
        o.name = word;
        o.kana = HalfWidthKana(word);
        o.eng = Romanised(word) + " Co. Ltd.";
      } else {
        PersonName n = MakePerson(r, r.Chance(0.2));
        o.nameCo = o.name = n.Full();
        o.kana = n.Kana();
        o.eng = Romanised(n.givenKana) + " " + Romanised(n.familyKana);
      }
      o.silks = SilksDescription(r);
      o.priorPrize = r.Between(0, 400000) * 100LL;
      // The last of the six counts ranges up to 400, and the first five up to 40.
      for (int k = 0; k < 6; ++k) o.priorCounts[k] = r.Between(0, k == 5 ? 400 : 40);
      w_.owners.push_back(o);
    }
    for (int i = 0; i < 150; ++i) {
      Breeder b;
      b.code = Digits(10000000 + i * 40123 + r.Between(0, 40000), 8);
      b.name = BreederName(r);
      b.nameCo = r.Chance(0.3) ? "有限会社　" + b.name : b.name;
      w_.breeders.push_back(b);
    }
  }

  // ------------------------------------------------------------------------------ pedigrees
  int NewBreeding(int sex, int birthYear, int father, int mother) {
    // Appends a breeding horse to w_.breeding and returns its index; father and mother are indices
    // into the same vector, or -1 for none. Imported horses (half of sex 1, a fifth of the rest)
    // get an import year 2–5 years after birth and a USA or GB suffix. Home-bred ones get a
    // birthplace, a JPN suffix and, 60% of the time, a ketto.
    Rng& r = horses_;
    BreedingHorse b;
    b.sex = sex;
    b.num = (sex == 1 ? "11" : "12") + Digits(sex == 1 ? ++breedingSerial_[1] : ++breedingSerial_[2], 8);
    b.name = UniqueName([&] { return BreedingName(r); });
    b.kana = HalfWidthKana(b.name);
    b.eng = Romanised(b.name);
    b.birthYear = birthYear;
    b.keiro = r.Between(1, 7);
    b.father = father;
    b.mother = mother;
    if (r.Chance(sex == 1 ? 0.5 : 0.2)) {
      b.importYear = birthYear + r.Between(2, 5);
      b.eng += r.Chance(0.5) ? "(USA)" : "(GB)";
    } else {
      b.place = Birthplace(r);
      b.eng += "(JPN)";
      // Uses the same layout as a racehorse's ketto: the birth year, "1" and a five-digit serial.
      if (r.Chance(0.6)) b.ketto = std::to_string(birthYear) + "1" + Digits(r.Between(1000, 9999), 5);
    }
    w_.breeding.push_back(b);
    return static_cast<int>(w_.breeding.size()) - 1;
  }

  // Builds the pedigree in dependency order, because each Pick needs a non-empty list. It makes 40
  // founding stallions and 120 founding mares without parents, then 30 second-generation stallions
  // out of them. Last come 40 sires, each with a newly made mare as its dam.
  void MakeBreeding() {
    Rng& r = horses_;
    const int y = w_.options.today.year;
    for (int i = 0; i < 40; ++i) gen3Male_.push_back(NewBreeding(1, y - r.Between(24, 32), -1, -1));
    for (int i = 0; i < 120; ++i) gen3Female_.push_back(NewBreeding(2, y - r.Between(22, 30), -1, -1));
    for (int i = 0; i < 30; ++i)
      gen2Male_.push_back(NewBreeding(1, y - r.Between(15, 21), r.Pick(gen3Male_), r.Pick(gen3Female_)));
    for (int i = 0; i < 40; ++i) {
      int mother = NewBreeding(2, y - r.Between(15, 21), r.Pick(gen3Male_), r.Pick(gen3Female_));
      sires_.push_back(NewBreeding(1, y - r.Between(7, 14), r.Pick(gen2Male_), mother));
    }
  }

  // A quarter of the time it reuses an earlier dam, but only if she was born at least four years
  // before the foal. Otherwise, or when the reused dam is too young, it makes a new mare together
  // with a new mother of her own, so every new dam has both parents recorded.
  int Dam(int birthYear) {
    Rng& r = horses_;
    if (!dams_.empty() && r.Chance(0.25)) {
      int d = r.Pick(dams_);
      if (w_.breeding[static_cast<size_t>(d)].birthYear <= birthYear - 4) return d;
    }
    int mother = NewBreeding(2, birthYear - r.Between(8, 14), r.Pick(gen3Male_), r.Pick(gen3Female_));
    int d = NewBreeding(2, birthYear - r.Between(4, 9), r.Pick(gen2Male_), mother);
    dams_.push_back(d);
    return d;
  }

  // ------------------------------------------------------------------------------ horses
  int NewHorse(int birthYear, int level, int surface, bool filly) {
    Rng& r = horses_;
    Horse h;
    // The modulo keeps the index inside the 3000-slot array for any year.
    int& serial = kettoSerial_[birthYear % 3000];
    // The first horse of a year starts at 100–900 plus 1–9, and each later one adds 1–9, so ketto
    // numbers within a year rise strictly. For example, birth year 2021 with serial 503 gives
    // "2021100503".
    if (serial == 0) serial = r.Between(100, 900);
    serial += r.Between(1, 9);
    h.ketto = std::to_string(birthYear) + "1" + Digits(serial, 5);
    h.name = UniqueName([&] { return HorseName(r); });
    h.kana = HalfWidthKana(h.name);
    h.eng = Romanised(h.name);
    h.birth = Date{birthYear, r.Between(2, 5), r.Between(1, 28)};
    // Horses in fillies' races are always sex 2. Otherwise 45% are sex 2, and of the rest 10%
    // become sex 3, but only when born more than three years before today's year. The Chance is
    // drawn before the age test, so the number of draws does not depend on age.
    h.sex = filly ? 2 : (r.Chance(0.45) ? 2 : (r.Chance(0.1) && birthYear < w_.options.today.year - 3 ? 3 : 1));
    h.keiro = r.Pick(std::vector<int>{1, 1, 2, 3, 3, 3, 4, 4, 5, 6, 7});
    h.trainer = r.Between(0, static_cast<int>(w_.trainers.size()) - 1);
    // tozai is taken from the trainer, so a horse's preferred jockeys follow its stable.
    h.tozai = w_.trainers[static_cast<size_t>(h.trainer)].tozai;
    h.owner = r.Between(0, static_cast<int>(w_.owners.size()) - 1);
    h.breeder = r.Between(0, static_cast<int>(w_.breeders.size()) - 1);
    h.birthplace = Birthplace(r);
    h.sire = r.Pick(sires_);
    // Dam can append to w_.breeding and reallocate it, so the references S and D must be taken
    // after this call, not before.
    h.dam = Dam(birthYear);
    const auto& S = w_.breeding[static_cast<size_t>(h.sire)];
    const auto& D = w_.breeding[static_cast<size_t>(h.dam)];
    auto parents = [&](int x, int& f, int& m) {
      f = x >= 0 ? w_.breeding[static_cast<size_t>(x)].father : -1;
      m = x >= 0 ? w_.breeding[static_cast<size_t>(x)].mother : -1;
    };
    // Lists fourteen ancestors: 0 sire, 1 dam, 2–3 the sire's parents, 4–5 the dam's parents, and
    // 6–13 the parents of those four, in pairs. The parents lambda yields -1 for an unknown
    // ancestor, so gaps propagate instead of indexing out of range.
    int a[14];
    a[0] = h.sire;
    a[1] = h.dam;
    a[2] = S.father;
    a[3] = S.mother;
    a[4] = D.father;
    a[5] = D.mother;
    for (int k = 0; k < 4; ++k) parents(a[2 + k], a[6 + 2 * k], a[7 + 2 * k]);
    std::copy(a, a + 14, h.ancestors);
    h.level = level;
    h.surface = surface;
    // Ability centres on 0.9 per level with a Gaussian spread of 0.9, so higher-level horses are
    // stronger on average but classes overlap.
    h.ability = level * 0.9 + r.Gauss() * 0.9;
    // Jumpers always get 3000 as their best distance; flat horses draw one of seven distances,
    // which Enter uses to score how well a race suits them.
    h.distance = surface == 2 ? 3000 : r.Pick(std::vector<int>{1200, 1400, 1600, 1800, 2000, 2200, 2400});
    h.style = r.Pick(std::vector<int>{1, 2, 2, 2, 3, 3, 3, 4, 4});
    // Starts at 440 for sex 2 and 470 otherwise, plus an even offset between -40 and +40.
    h.bodyWeight = (h.sex == 2 ? 440 : 470) + 2 * r.Between(-20, 20);
    h.blinker = r.Chance(0.1);
    w_.horses.push_back(h);
    int idx = static_cast<int>(w_.horses.size()) - 1;
    // Registering the horse in its pool lets later races at its level pick it again.
    pools_[{birthYear, level, surface}].push_back(idx);
    return idx;
  }
  // Holds every name handed out by UniqueName, for racehorses and breeding horses alike.
  std::unordered_set<std::string> names_;

  // A name no other horse of the feed carries; when the two-part names run short (a long season),
  // a third part is added.
  template <typename Make>
  std::string UniqueName(Make make) {
    // Retries without limit until a name is new. From the sixth attempt on, it joins two generated
    // names, but only when the result is at most nine characters by CharCount.
    for (int attempt = 0;; ++attempt) {
      std::string name = make();
      if (attempt > 4) {
        std::string longer = name + make();
        if (CharCount(longer) <= 9) name = longer;
      }
      if (names_.insert(name).second) return name;
    }
  }

  // Returns early on an unchanged level; otherwise it removes the index from the old pool and
  // appends it to the new one. pools_[] creates an empty pool when none exists for a key.
  void SetLevel(int horse, int level) {
    Horse& h = w_.horses[static_cast<size_t>(horse)];
    if (h.level == level) return;
    auto& from = pools_[{h.birth.year, h.level, h.surface}];
    from.erase(std::remove(from.begin(), from.end(), horse), from.end());
    h.level = level;
    pools_[{h.birth.year, h.level, h.surface}].push_back(horse);
  }

  // ------------------------------------------------------------------------------ race days
  void RaceDay(const Date& date, bool thisWeek) {
    Rng& r = races_;
    const long weekIndex = (DayOfYear(date) - 1) / 7;
    std::vector<int> venues(kSeason[date.month], kSeason[date.month] + 3);
    if (weekIndex % 4 == 3) venues.erase(venues.begin() + (weekIndex / 4) % 3);  // two venues that week
    const bool sunday = date.Weekday() == 0;
    for (size_t v = 0; v < venues.size(); ++v) {
      VenueDay day;
      day.date = date;
      day.venue = venues[v];
      day.kaiji = 1 + static_cast<int>((weekIndex / 4) % 5);
      day.nichi = static_cast<int>(weekIndex % 4) * 2 + (sunday ? 2 : 1);
      int t = r.Between(0, 99);
      // Draws 0–99 into tenko: 0–54 gives 1 (55%), 55–89 gives 2 (35%), 90–95 gives 4 (6%), and
      // 96–99 gives 3 (4%).
      day.tenko = t < 55 ? 1 : t < 90 ? 2 : t < 96 ? 4 : 3;
      day.siba = day.tenko == 3 ? r.Between(2, 3) : day.tenko == 4 ? 2 : (r.Chance(0.1) ? 2 : 1);
      day.dirt = day.tenko == 3 ? r.Between(3, 4) : day.tenko == 4 ? 2 : (r.Chance(0.15) ? 2 : 1);
      // Only this week's days can get a later change, at 35%. tenkoLater is 2 after a 1 and 4
      // otherwise, and the going worsens by one step, capped at 4, only when it turns to 4. Settle
      // applies the later values to races starting from 13:00.
      if (thisWeek && r.Chance(0.35)) {
        day.tenkoLater = day.tenko == 1 ? 2 : 4;
        day.sibaLater = std::min(4, day.siba + (day.tenkoLater == 4 ? 1 : 0));
        day.dirtLater = std::min(4, day.dirt + (day.tenkoLater == 4 ? 1 : 0));
      }
      // finished and thisWeek are set before Settle because Settle reads them to decide whether to
      // build a time series and whether to run the race. The race's index is its position once
      // pushed, and each horse's starts entry records that index and the runner's position.
      for (int no = 1; no <= 12; ++no) {
        Race race = PlanRace(day, static_cast<int>(v), no, sunday);
        Enter(race);
        race.finished = date < w_.options.today;
        race.thisWeek = thisWeek;
        // This week has a scratched horse at the first venue of each day at least.
        Settle(race, day, thisWeek && v == 0 && no == 7);
        const int index = static_cast<int>(w_.races.size());
        day.races.push_back(index);
        for (size_t k = 0; k < race.runners.size(); ++k)
          w_.horses[static_cast<size_t>(race.runners[k].horse)].starts.push_back({index, static_cast<int>(k)});
        w_.races.push_back(std::move(race));
      }
      w_.days.push_back(day);
    }
  }

  // Plans the card of a race without entering horses. Its level runs from 0 to 5, is stored as a
  // joken code, and is decoded again by Enter and BaseTime.
  Race PlanRace(const VenueDay& day, int venueIndex, int no, bool sunday) {
    Rng& r = races_;
    Race race;
    race.date = day.date;
    race.venue = day.venue;
    race.kaiji = day.kaiji;
    race.nichi = day.nichi;
    race.no = no;
    race.weekday = sunday ? 2 : 1;
    const int month = day.date.month;
    const bool youngSeason = month >= 6;  // two-year-olds race from June; older horses then run as 3歳以上
    // The card: maidens in the morning, classes rising through the afternoon, the main race at 11.
    int level;
    bool jump = false;
    // Races 1–3 are level 1. Race 4 is a jump 45% of the time, level 1 or 5, and otherwise flat
    // level 1. Races 5–6 are level 0 or 2, races 7–8 level 2, race 9 level 2–3, race 10 level 3–4,
    // race 11 level 5, and race 12 level 2–3.
    if (no <= 3) {
      level = 1;
    } else if (no == 4) {
      jump = r.Chance(0.45);
      level = jump ? (r.Chance(0.7) ? 1 : 5) : 1;
    } else if (no <= 6) {
      level = r.Chance(0.5) ? 0 : 2;
    } else if (no <= 8) {
      level = 2;
    } else if (no <= 10) {
      level = no == 9 ? r.Between(2, 3) : r.Between(3, 4);
    } else if (no == 11) {
      level = 5;
    } else {
      level = r.Between(2, 3);
    }
    // Age group.
    if (jump) {
      // Every syubetu code chosen here must have a case in BirthYears, which turns it into the
      // birth years Enter may draw from.
      race.syubetu = youngSeason ? 18 : 19;
    } else if (level <= 1) {
      bool twoYear = youngSeason && (month >= 9 || r.Chance(0.5));
      race.syubetu = twoYear ? 11 : 12;
      // In April and May, a level-0 race becomes level 1.
      if (level == 0 && !youngSeason && month > 3) level = 1;  // no debuts for three-year-olds after March
    } else if (youngSeason) {
      race.syubetu = r.Chance(0.15) && level == 2 ? 11 : 13;
    } else {
      race.syubetu = r.Chance(0.3) ? 12 : 14;
    }
    // Maps levels 0 to 5 to joken 701, 703, 5, 10, 16 and 999. Enter reverses this mapping, and
    // BaseTime's joken / 5 + 1 gives 2, 3 and 4 for 5, 10 and 16. All three places must change
    // together.
    race.joken = level == 0 ? 701 : level == 1 ? 703 : level == 2 ? 5 : level == 3 ? 10 : level == 4 ? 16 : 999;
    // Course.
    std::vector<Course> options;
    // Jump races take only jump courses and flat races only flat ones, and syubetu 11 races are
    // limited to 2000 m. Every venue has courses that pass both tests, so options is never empty.
    for (const Course& c : CoursesOf(day.venue)) {
      if ((c.surface == 2) != jump) continue;
      if (race.syubetu == 11 && c.distance > 2000) continue;
      options.push_back(c);
    }
    Course course = r.Pick(options);
    // For 60% of the morning flat races, each dirt course in turn replaces the pick with
    // probability one half. The last dirt course accepted wins, and the pick stays turf if none
    // is.
    if (!jump && no <= 3 && r.Chance(0.6)) {  // the morning is mostly dirt
      for (const Course& c : options)
        if (c.surface == 1 && r.Chance(0.5)) course = c;
    }
    race.distance = course.distance;
    race.track = course.track;
    // Grade and name.
    if (no == 11) {
      int g = r.Between(0, 99);
      if (sunday && venueIndex == 0 && g < 25)
        race.grade = 'A';
      else if (g < 45)
        race.grade = 'B';
      else if (g < 75)
        race.grade = 'C';
      else
        race.grade = 'E';
      if (jump) race.grade = 'E';
    } else if (no >= 9 || (no == 12 && r.Chance(0.5))) {
      race.grade = 'E';
    }
    // Every graded race gets a name and a number from 1 to 999; A to C also get a running count
    // from 10 to 75.
    if (race.grade != ' ') {
      race.name = SpecialRaceName(r, race.grade);
      race.tokuNum = r.Between(1, 999);
      if (race.grade >= 'A' && race.grade <= 'C') race.nkai = r.Between(10, 75);
    }
    // Enter reads kigo[1] == '2' to admit only sex-2 horses.
    race.kigo = level <= 1 ? (r.Chance(0.5) ? "A03" : "A01") : (race.grade == 'A' || race.grade == 'B' ? "N00" : "A00");
    if (!jump && level >= 1 && r.Chance(0.1)) race.kigo[1] = '2';  // fillies and mares only
    // juryo is 3 for syubetu 12 or below at level 0–1, 4 for grade A, 1 for 30% of grade E races
    // and 2 otherwise. An ungraded race of level 2 or more is then forced to 4. Enter sets weights
    // from ability when juryo is 1.
    race.juryo = race.syubetu <= 12 && level <= 1     ? 3
                 : race.grade == 'A'                  ? 4
                 : race.grade == 'E' && r.Chance(0.3) ? 1
                                                      : 2;
    if (race.grade == ' ' && level >= 2) race.juryo = 4;
    // Prize money, hundreds of yen.
    static const long long kFirst[6] = {72000, 55000, 78000, 110000, 150000, 250000};
    // The first prize comes from the level, then fixed sums replace it for C and B, and
    // 2,000,000–3,000,000 in steps of 100,000 for A. Jumps use 180,000 or 80,000. The places get
    // 100, 40, 25, 15 and 10 percent, rounded down to tens; for a level-2 race, 78000 gives 31200,
    // 19500, 11700 and 7800.
    long long first = kFirst[level];
    if (race.grade == 'C') first = 430000;
    if (race.grade == 'B') first = 670000;
    if (race.grade == 'A') first = 2000000 + r.Between(0, 10) * 100000;
    if (jump) first = level == 5 ? 180000 : 80000;
    static const int kShare[5] = {100, 40, 25, 15, 10};
    for (int k = 0; k < 5; ++k) race.prize[k] = first * kShare[k] / 100 / 10 * 10;
    // Start time: a stagger between the venues of the day keeps the starts apart.
    static const int kStart[13] = {0, 950, 1020, 1050, 1120, 1210, 1240, 1310, 1340, 1410, 1445, 1525, 1600};
    // Adds ten minutes per venue index and fifteen more for a grade A main race. For example, race
    // 11 at the second venue starts at 1535, and a grade A race 11 at the first venue starts at
    // 1540.
    race.hasso = AddMinutes(kStart[no], venueIndex * 10 + (no == 11 && race.grade == 'A' ? 15 : 0));
    return race;
  }

  // Turns syubetu into the birth years eligible to run, counted back from the race year. Codes 13,
  // 18 and any other code share the three-to-six-year-olds case.
  std::vector<int> BirthYears(const Race& race) const {
    const int y = race.date.year;
    switch (race.syubetu) {
      case 11:
        return {y - 2};
      case 12:
        return {y - 3};
      case 14:
      case 19:
        return {y - 4, y - 5, y - 6, y - 7};
      default:
        return {y - 3, y - 4, y - 5, y - 6};
    }
  }

  // Fills the field. Candidates are horses in the pools for each eligible birth year at this level
  // and surface that are free by race day, and only sex 2 in fillies' races. Each scores distance
  // gap / 400 plus random noise, and the lowest scores enter; for example, a 1600 m horse in a
  // 2000 m race starts from 1.0. Any shortfall is made up with new horses, and then the order is
  // shuffled to give horse numbers.
  void Enter(Race& race) {
    Rng& r = races_;
    const long today = race.date.DaysSinceEpoch();
    const int level = race.joken == 701   ? 0
                      : race.joken == 703 ? 1
                      : race.joken == 5   ? 2
                      : race.joken == 10  ? 3
                      : race.joken == 16  ? 4
                                          : 5;
    const int surface = race.Jump() ? 2 : race.Turf() ? 0 : 1;
    const bool fillies = race.kigo[1] == '2';
    int target = race.Jump() ? r.Between(8, 14) : level <= 1 ? r.Between(12, 18) : r.Between(9, 18);
    if (race.grade == 'A') target = r.Between(16, 18);
    std::vector<int> years = BirthYears(race);
    std::vector<int> candidates;
    for (int by : years) {
      auto it = pools_.find({by, level, surface});
      if (it == pools_.end()) continue;
      for (int h : it->second) {
        const Horse& horse = w_.horses[static_cast<size_t>(h)];
        if (horse.nextFree > today) continue;
        if (fillies && horse.sex != 2) continue;
        candidates.push_back(h);
      }
    }
    // Prefer horses whose best distance is near this one; the rest are drawn at random.
    std::vector<std::pair<double, int>> scored;
    for (int h : candidates)
      scored.push_back(
          {std::abs(w_.horses[static_cast<size_t>(h)].distance - race.distance) / 400.0 + r.Unit() * 1.5, h});
    std::sort(scored.begin(), scored.end());
    std::vector<int> field;
    for (size_t k = 0; k < scored.size() && static_cast<int>(field.size()) < target; ++k)
      field.push_back(scored[k].second);
    while (static_cast<int>(field.size()) < target) {
      int by = years[static_cast<size_t>(r.Between(0, static_cast<int>(years.size()) - 1))];
      field.push_back(NewHorse(by, level, surface, fillies));
    }
    // Horse numbers by draw.
    for (size_t k = field.size(); k > 1; --k)
      std::swap(field[k - 1], field[static_cast<size_t>(r.Between(0, static_cast<int>(k) - 1))]);
    const int n = static_cast<int>(field.size());
    for (int k = 0; k < n; ++k) {
      Horse& horse = w_.horses[static_cast<size_t>(field[static_cast<size_t>(k)])];
      // Rests the horse 14–49 days, so it cannot be a candidate again before then.
      horse.nextFree = today + r.Between(14, 49);
      Runner run;
      run.horse = field[static_cast<size_t>(k)];
      run.umaban = k + 1;
      // waku comes from the field size and horse number together, so it is assigned only after the
      // shuffle has fixed n.
      run.waku = Wakjun(n, k + 1);
      run.age = race.date.year - horse.birth.year;
      // PickJockey skips jockeys already in race.runners, so each runner is pushed before the next
      // runner's jockey is picked; that order keeps jockeys distinct within the field.
      run.jockey = PickJockey(horse.tozai, race);
      const Person& j = w_.jockeys[static_cast<size_t>(run.jockey)];
      run.futan = BaseWeight(race, run.age, horse.sex);
      // In handicaps (juryo 1), the weight follows ability: 540 plus 15 per point of ability plus
      // -20 to +20, clamped to 500–590.
      if (race.juryo == 1)
        run.futan = std::clamp(540 + static_cast<int>(horse.ability * 15) + 10 * r.Between(-2, 2), 500, 590);
      if (race.grade == ' ' && j.minarai > 0) {
        run.minarai = j.minarai;
        run.futan -= 10 * j.minarai;
      }
      run.futanBefore = run.futan;
      // A horse's first run keeps its body weight; after that it moves by an even step of at most
      // 10, within 400–560. starts is filled only after Settle, so this sees earlier races only.
      int diff = horse.starts.empty() ? 0 : 2 * r.Between(-5, 5);
      horse.bodyWeight = std::clamp(horse.bodyWeight + diff, 400, 560);
      run.bodyWeight = horse.bodyWeight;
      run.weightDiff = diff;
      race.runners.push_back(run);
    }
  }

  // A jockey for a horse of tozai in race, none of whose runners he rides already. A drawn jockey
  // who rides there gives way to the next free one in the list, so the draws stay as they were.
  int PickJockey(int tozai, const Race& race) {
    Rng& r = races_;
    int j = 0;
    for (;;) {
      j = r.Between(0, static_cast<int>(w_.jockeys.size()) - 1);
      if (w_.jockeys[static_cast<size_t>(j)].tozai == tozai || r.Chance(0.3)) break;
    }
    const int n = static_cast<int>(w_.jockeys.size());
    auto rides = [&race](int k) {
      return std::any_of(race.runners.begin(), race.runners.end(), [k](const Runner& run) { return run.jockey == k; });
    };
    for (int step = 0; step < n && rides(j); ++step) j = (j + 1) % n;
    return j;
  }

  // Jumps get 600, syubetu 11 gets 550, syubetu 12 gets 570, three-year-olds in other races get
  // 550, and older horses get 580. Sex 2 carries 20 less in every case.
  static int BaseWeight(const Race& race, int age, int sex) {
    int w;
    if (race.Jump())
      w = 600;
    else if (race.syubetu == 11)
      w = 550;
    else if (race.syubetu == 12)
      w = 570;
    else if (age == 3)
      w = 550;
    else
      w = 580;
    if (sex == 2) w -= 20;
    return w;
  }

  // ------------------------------------------------------------------------------ market and result
  // Win chances the market sees, from the horses' abilities and a market error.
  // withScratched: the market before the scratchings were announced.
  std::vector<double> Chances(const Race& race, const std::vector<double>& view, bool withScratched = false) const {
    std::vector<double> p(static_cast<size_t>(race.Registered() + 1), 0.0);
    double sum = 0;
    for (const Runner& run : race.runners)
      if (run.ijo == 0 || withScratched)
        sum += p[static_cast<size_t>(run.umaban)] = std::exp(1.35 * view[static_cast<size_t>(run.umaban)]);
    // Even the rank outsider draws some money: no win odds beyond a few hundred.
    for (const Runner& run : race.runners)
      if (run.ijo == 0 || withScratched) p[static_cast<size_t>(run.umaban)] += 0.004 * sum;
    return p;
  }

  // The time series of a race's odds: the snapshots of the day as they are, and between and before
  // them markets on the same drift (the evening before further from the closing view), every ten
  // minutes in the last hour and every two in the last five minutes. Draws nothing from the random
  // sequence, so the rest of the world stays as it was.
  void Series(Race& race, const std::vector<double>& view, const std::vector<double>& drift,
              const std::vector<int>& brackets) const {
    const int n = race.Registered();
    std::vector<int> times;
    for (int t = 930; t < AddMinutes(race.hasso, -60); t = AddMinutes(t, 60)) times.push_back(t);
    for (int before = 60; before > 10; before -= 10) times.push_back(AddMinutes(race.hasso, -before));
    for (int before : {5, 1}) times.push_back(AddMinutes(race.hasso, -before));
    // How far each snapshot is from the closing view: as the day's snapshots say, in between
    // linearly, the evening before further still.
    std::vector<std::pair<int, double>> anchors{{-8 * 60, 1.5}};
    for (size_t k = 0; k < race.snapshots.size(); ++k) {
      const std::string& h = race.snapshots[k].happyo;
      // Reads the hour from characters 4–5 and the minute from 6–7 of the MMDDhhmm stamp.
      anchors.emplace_back(std::stoi(h.substr(4, 2)) * 60 + std::stoi(h.substr(6, 2)),
                           1.0 - static_cast<double>(k + 1) / static_cast<double>(race.snapshots.size()));
    }
    auto leftAt = [&](int minute) {
      for (size_t k = 1; k < anchors.size(); ++k)
        if (minute <= anchors[k].first) {
          const auto [m0, l0] = anchors[k - 1];
          const auto [m1, l1] = anchors[k];
          return l0 + (l1 - l0) * (minute - m0) / std::max(1, m1 - m0);
        }
      // Past the last anchor, no drift remains, so the market is the closing view.
      return 0.0;
    };
    auto market = [&](int minute, bool scratchedRun) {
      std::vector<double> v = view;
      const double left = leftAt(minute);
      for (int h = 1; h <= n; ++h) v[static_cast<size_t>(h)] += drift[static_cast<size_t>(h)] * left;
      return BuildMarket(Chances(race, v, scratchedRun), brackets);
    };
    const Date eve = race.date.AddDays(-1);
    for (int hhmm : {1700, 2000}) {
      OddsSnapshot s;
      s.happyo = MMDDhhmm(eve, hhmm);
      s.at = DateTime{eve, hhmm / 100, hhmm % 100, 0};
      // The evening markets give scratched runners their weights back, since scratchings are
      // stamped on race day; 17:00 the day before is minute -420.
      s.market = market(hhmm / 100 * 60 + hhmm % 100 - 24 * 60, true);
      race.series.push_back(std::move(s));
    }
    // Each day snapshot is placed before the first generated time at or after its hhmm. The 9999
    // sentinel flushes any left over, and a generated time whose stamp equals the last entry is
    // skipped, so no stamp appears twice.
    size_t next = 0;  // the day's snapshots go in as they are
    std::sort(times.begin(), times.end());
    times.push_back(9999);
    for (int t : times) {
      while (next < race.snapshots.size() && std::stoi(race.snapshots[next].happyo.substr(4)) <= t)
        race.series.push_back(race.snapshots[next++]);
      if (t == 9999 || (!race.series.empty() && race.series.back().happyo == MMDDhhmm(race.date, t))) continue;
      OddsSnapshot s;
      s.happyo = MMDDhhmm(race.date, t);
      s.at = DateTime{race.date, t / 100, t % 100, 0};
      s.market = market(t / 100 * 60 + t % 100, false);
      race.series.push_back(std::move(s));
    }
  }

  // Maps each horse number to its waku, with slot 0 left at 0, as BuildMarket is given it.
  std::vector<int> Brackets(const Race& race) const {
    std::vector<int> b(static_cast<size_t>(race.Registered() + 1), 0);
    for (const Runner& run : race.runners) b[static_cast<size_t>(run.umaban)] = run.waku;
    return b;
  }

  // Races starting from 13:00 on a day with a later change use the later weather and going. With
  // more than 8 registered, a random runner is scratched 5% of the time, or whenever forced, and
  // stamped between 08:00 and 08:40. Each runner's market view is its ability plus noise; Forecast
  // and, for finished races, Run follow after the pools are set.
  void Settle(Race& race, const VenueDay& day, bool forceScratch) {
    Rng& r = races_;
    const int n = race.Registered();
    // Going and weather at the start.
    const bool afterChange = day.tenkoLater && race.hasso >= 1300;
    race.tenko = afterChange ? day.tenkoLater : day.tenko;
    race.siba = afterChange ? day.sibaLater : day.siba;
    race.dirt = afterChange ? day.dirtLater : day.dirt;
    // Scratchings: now and then one horse; this week two at least (the first races of each day).
    if (n > 8 && (r.Chance(0.05) || forceScratch)) {
      Runner& s = race.runners[static_cast<size_t>(r.Between(0, n - 1))];
      s.ijo = 1;
      s.scratchTime = MMDDhhmm(race.date, 800 + r.Between(0, 4) * 10);
    }
    std::vector<double> view(static_cast<size_t>(n + 1), 0.0);
    for (const Runner& run : race.runners)
      view[static_cast<size_t>(run.umaban)] = w_.horses[static_cast<size_t>(run.horse)].ability + r.Gauss() * 0.35;
    const std::vector<int> brackets = Brackets(race);
    // This week's races: a series of snapshots from nine in the morning until just before the start,
    // the market drifting towards its closing view.
    if (race.thisWeek) {
      // Each horse drifts by Gaussian noise. The favourite, the highest view among non-scratched
      // runners, gets 0.15 below the lowest drift, which is at most -0.15. Since a snapshot adds
      // drift × share left and the share falls to zero, the favourite's value rises more through
      // the day than any other's.
      std::vector<double> drift(static_cast<size_t>(n + 1), 0.0);
      for (auto& d : drift) d = r.Gauss() * 0.45;
      // Money comes for the horse the market closes on: the favourite's view rises against every
      // other's through the day, so its odds shorten.
      int favourite = 0;
      double lowest = 0;
      for (const Runner& run : race.runners) {
        const auto h = static_cast<size_t>(run.umaban);
        lowest = std::min(lowest, drift[h]);
        if (run.ijo == 0 && (favourite == 0 || view[h] > view[static_cast<size_t>(favourite)])) favourite = run.umaban;
      }
      if (favourite) drift[static_cast<size_t>(favourite)] = lowest - 0.15;
      std::vector<int> times;
      // For a 15:25 start, the hours 9:00 to 14:00 plus 14:55, 15:15 and 15:22 give nine
      // snapshots; the k-th keeps 1 - (k+1)/9 of the drift.
      for (int t = 900; t < AddMinutes(race.hasso, -30); t = AddMinutes(t, 60)) times.push_back(t);
      for (int before : {30, 10, 3}) times.push_back(AddMinutes(race.hasso, -before));
      for (size_t k = 0; k < times.size(); ++k) {
        double left = 1.0 - static_cast<double>(k + 1) / static_cast<double>(times.size());
        std::vector<double> v = view;
        for (int h = 1; h <= n; ++h) v[static_cast<size_t>(h)] += drift[static_cast<size_t>(h)] * left;
        OddsSnapshot s;
        s.happyo = MMDDhhmm(race.date, times[k]);
        s.kubun = '1';
        s.at = DateTime{race.date, times[k] / 100, times[k] % 100, 0};
        s.market = BuildMarket(Chances(race, v), brackets);
        race.snapshots.push_back(std::move(s));
      }
      // The last snapshot keeps no drift, so the final market is built from the undrifted view,
      // the same as for other races.
      race.final = race.snapshots.back().market;
      Series(race, view, drift, brackets);
    } else {
      race.final = BuildMarket(Chances(race, view), brackets);
    }
    const Market& m = race.final;
    for (Runner& run : race.runners) {
      run.odds = m.win[static_cast<size_t>(run.umaban)];
      run.ninki = m.winRank[static_cast<size_t>(run.umaban)];
    }
    // Pools (votes of 100 yen), larger for the bigger races.
    double scale = race.grade == 'A' ? 60 : race.grade == 'B' || race.grade == 'C' ? 12 : race.no >= 9 ? 4 : 2;
    static const double kBase[7] = {120000, 180000, 40000, 260000, 150000, 170000, 300000};
    for (int k = 0; k < 7; ++k) race.pools[k] = static_cast<long long>(kBase[k] * scale * (0.8 + r.Unit() * 0.4));
    race.poolTrifecta = static_cast<long long>(900000 * scale * (0.8 + r.Unit() * 0.4));
    Forecast(race);
    if (race.finished) Run(race);
  }

  // The base time of a course in tenths of a second for an average horse of the level.
  static double BaseTime(const Race& race, int going) {
    double perFurlong = race.Jump() ? 13.6 : race.Turf() ? 11.95 : 12.55;
    if (race.distance <= 1200) perFurlong -= race.Turf() ? 0.25 : 0.15;
    if (race.distance >= 2400 && !race.Jump()) perFurlong += 0.2;
    int level = race.joken == 701 ? 0 : race.joken == 703 ? 1 : race.joken == 999 ? 5 : race.joken / 5 + 1;
    perFurlong -= 0.04 * level;
    double t = perFurlong * race.distance / 200.0;
    static const double kTurf[5] = {0, 1.0, 1.006, 1.012, 1.02};
    static const double kDirt[5] = {0, 1.0, 0.996, 0.992, 0.99};
    t *= race.Turf() || race.Jump() ? kTurf[going] : kDirt[going];
    return t * 10.0;
  }

  // Jumps use the turf going, like turf races.
  int Going(const Race& race) const { return race.Turf() || race.Jump() ? race.siba : race.dirt; }

  // Each runner's predicted time is the base minus 4 per point of ability plus noise, stored in
  // hundredths and ranked fastest first, with ties broken by horse number. Scratched runners are
  // ranked too. runners[umaban - 1] holds that runner because Enter numbers runners in order.
  void Forecast(Race& race) {
    Rng& r = races_;
    const double base = BaseTime(race, Going(race));
    std::vector<std::pair<int, int>> order;
    for (Runner& run : race.runners) {
      const Horse& h = w_.horses[static_cast<size_t>(run.horse)];
      double t = base - h.ability * 4.0 + r.Gauss() * 3.0;  // tenths
      int hundredths = static_cast<int>(t * 10.0);
      run.dmTime = hundredths;
      run.dmPlus = r.Between(20, 150);
      run.dmMinus = r.Between(20, 150);
      order.push_back({hundredths, run.umaban});
    }
    std::sort(order.begin(), order.end());
    for (size_t k = 0; k < order.size(); ++k)
      race.runners[static_cast<size_t>(order[k].second - 1)].dmRank = static_cast<int>(k) + 1;
  }

  // Maps a gap in tenths to a three-character margin code. A gap of zero or less draws one of
  // three codes, and 18 or more gives "T  ".
  static std::string MarginCode(int tenths, Rng& r) {
    if (tenths <= 0) return r.Pick(std::vector<std::string>{"H  ", "A  ", "K  "});
    switch (tenths) {
      case 1:
        return r.Chance(0.5) ? " 12" : " 34";
      case 2:
        return r.Chance(0.5) ? "1  " : "114";
      case 3:
        return r.Chance(0.5) ? "112" : "134";
      case 4:
        return "2  ";
      case 5:
        return r.Chance(0.5) ? "212" : "3  ";
      case 6:
        return "312";
      case 7:
        return "4  ";
      case 8:
        return "5  ";
      case 9:
      case 10:
        return "6  ";
      case 11:
      case 12:
        return "7  ";
      case 13:
        return "8  ";
      case 14:
      case 15:
        return "9  ";
      case 16:
      case 17:
        return "Z  ";
      default:
        return "T  ";
    }
  }

  // Non-scratched runners are ranked by ability plus noise, best first. Each later place adds a
  // truncated gap to the previous time: half-normal × 1.6 for places 2–5 and × 2.6 after, plus up
  // to 0.6. A zero gap is possible. The winner's timeDiff is minus its lead over second, everyone
  // else's is the time behind the winner, and the first five take the race's prizes.
  void Run(Race& race) {
    Rng& r = races_;
    std::vector<std::pair<double, int>> perf;  // performance, runner index
    for (size_t k = 0; k < race.runners.size(); ++k) {
      const Runner& run = race.runners[k];
      if (run.ijo) continue;
      perf.push_back({w_.horses[static_cast<size_t>(run.horse)].ability + r.Gauss() * 0.75, static_cast<int>(k)});
    }
    std::sort(perf.begin(), perf.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const int starters = static_cast<int>(perf.size());
    // Times and margins.
    int winner = static_cast<int>(BaseTime(race, Going(race)) + r.Gauss() * 5.0);
    int t = winner;
    for (int pos = 0; pos < starters; ++pos) {
      Runner& run = race.runners[static_cast<size_t>(perf[static_cast<size_t>(pos)].second)];
      int gap = 0;
      if (pos > 0) {
        gap = static_cast<int>(std::fabs(r.Gauss()) * (pos < 5 ? 1.6 : 2.6) + r.Unit() * 0.6);
        t += gap;
      }
      run.finish = pos + 1;
      run.time = t;
      run.chakusa = pos == 0 ? "   " : MarginCode(gap, r);
    }
    for (int pos = 0; pos < starters; ++pos) {
      Runner& run = race.runners[static_cast<size_t>(perf[static_cast<size_t>(pos)].second)];
      if (pos == 0) {
        int second = starters > 1 ? race.runners[static_cast<size_t>(perf[1].second)].time : run.time;
        run.timeDiff = -(second - run.time);
      } else {
        run.timeDiff = run.time - winner;
      }
      if (pos < 5) run.prize = race.prize[pos];
    }
    // Positions in the running: early position by running style, converging on the finish.
    const int corners = race.distance <= 1400 ? 2 : race.distance <= 1800 && !race.Jump() ? 3 : 4;
    std::vector<double> early(race.runners.size(), 0.0);
    for (const auto& [score, k] : perf) {
      const Horse& h = w_.horses[static_cast<size_t>(race.runners[static_cast<size_t>(k)].horse)];
      early[static_cast<size_t>(k)] = h.style * 3.0 + r.Gauss() * 1.5;
    }
    for (int c = 0; c < 4; ++c) {
      if (c < 4 - corners) continue;
      double wgt = corners == 1 ? 1 : static_cast<double>(c - (4 - corners)) / corners;
      std::vector<std::pair<double, int>> at;
      for (const auto& [score, k] : perf) {
        const Runner& run = race.runners[static_cast<size_t>(k)];
        double s = (1 - wgt) * early[static_cast<size_t>(k)] + wgt * (run.finish * 12.0 / starters) + r.Gauss() * 0.5;
        at.push_back({s, k});
      }
      std::sort(at.begin(), at.end());
      for (size_t q = 0; q < at.size(); ++q)
        race.runners[static_cast<size_t>(at[q].second)].corner[c] = static_cast<int>(q) + 1;
    }
    for (const auto& [score, k] : perf) {
      Runner& run = race.runners[static_cast<size_t>(k)];
      int first = run.corner[4 - corners];
      // The position at the first used corner sets the style run. With 16 starters, 1st gives 1,
      // 2nd–4th give 2, 5th–10th give 3, and the rest give 4.
      run.styleRun = first == 1 ? 1 : first <= std::max(2, starters / 4) ? 2 : first <= starters * 2 / 3 ? 3 : 4;
    }
    // Last three and four furlongs: those far back at the last corner finish faster.
    double l3Base = race.Jump()   ? 138
                    : race.Turf() ? (race.distance <= 1400 ? 340 : 345)
                                  : (race.distance <= 1400 ? 365 : 375);
    for (const auto& [score, k] : perf) {
      Runner& run = race.runners[static_cast<size_t>(k)];
      int behind = run.time - winner;
      // Each tenth behind the winner adds 0.55, and each place further back at the last corner
      // takes off 0.9 × 12 / starters. The result is clamped to 320–450, and the four-furlong time
      // adds about 118 to it.
      double l3 = l3Base + behind * 0.55 - (run.corner[3] - 1) * 0.9 * 12.0 / starters + r.Gauss() * 3;
      if (race.Jump()) l3 = l3Base * 1.0 + behind * 0.5 + r.Gauss() * 4 + 2;
      run.l3f = std::clamp(static_cast<int>(l3), 320, 450);
      run.l4f = run.l3f + static_cast<int>(118 + r.Gauss() * 3);
    }
    // Furlong splits of the winner, adding up to its time.
    if (!race.Jump()) {
      // The winner's last three splits share its final three furlongs, with the remainder going to
      // the very last. For example, 347 gives 115, 115 and 117. The first split is about 68 for a
      // half furlong or about 124 for a whole one, and the rest get an equal share. The leftover
      // is then spread one tenth at a time over splits 1 onward (split 0 when only one), so the
      // splits sum to the winner's time.
      int furlongs = (race.distance + 199) / 200;
      bool halfFirst = race.distance % 200 != 0;
      const Runner& win = race.runners[static_cast<size_t>(perf.front().second)];
      std::vector<int> laps(static_cast<size_t>(furlongs), 0);
      int l3 = win.l3f;
      for (int k = 0; k < 3 && k < furlongs; ++k)
        laps[static_cast<size_t>(furlongs - 1 - k)] = l3 / 3 + (k == 0 ? l3 % 3 : 0);
      int restFurlongs = furlongs - 3;
      int rest = win.time - l3;
      if (restFurlongs > 0) {
        for (int k = 0; k < restFurlongs; ++k) {
          int lap = rest / restFurlongs;
          if (k == 0) lap = halfFirst ? 68 + r.Between(-3, 3) : 124 + r.Between(-2, 4);
          laps[static_cast<size_t>(k)] = lap;
        }
        int sum = 0;
        for (int k = 0; k < restFurlongs; ++k) sum += laps[static_cast<size_t>(k)];
        // Spread the difference over the middle splits so the splits add up to the time.
        int diff = rest - sum;
        for (int k = restFurlongs > 1 ? 1 : 0; diff != 0;
             k = k + 1 < restFurlongs ? k + 1 : (restFurlongs > 1 ? 1 : 0)) {
          int step = diff > 0 ? 1 : -1;
          laps[static_cast<size_t>(k)] += step;
          diff -= step;
        }
      }
      race.laps = laps;
    } else {
      const Runner& win = race.runners[static_cast<size_t>(perf.front().second)];
      // Scales the winner's time to 1600 m and packs it as minutes, seconds and tenths; for
      // example, 1003 tenths gives 1 × 1000 + 40 × 10 + 3 = 1403.
      int mile = win.time * 1600 / race.distance;  // tenths
      race.mileTime = mile / 600 * 1000 + (mile % 600) / 10 * 10 + mile % 10;
    }
    // Careers move on: a winner goes up a class; a debutant stays a maiden.
    for (const auto& [score, k] : perf) {
      const Runner& run = race.runners[static_cast<size_t>(k)];
      const Horse& h = w_.horses[static_cast<size_t>(run.horse)];
      int level = h.level;
      if (level == 0) level = 1;
      if (run.finish == 1) level = std::min(5, level + 1);
      SetLevel(run.horse, level);
    }
  }

  // ------------------------------------------------------------------------------ the week's notices
  void WeekNotices() {
    // For each weekend day with races, it makes one or two jockey-change attempts. An attempt on a
    // scratched runner, or one already changed, is dropped. The new jockey loses the apprentice
    // allowance, so the weight is restored; for example, 530 with minarai 2 becomes 550. The
    // change is stamped between 09:00 and 09:50.
    Rng& r = races_;
    for (const Date& day : w_.weekDays) {
      std::vector<int> dayRaces;
      for (size_t k = 0; k < w_.races.size(); ++k)
        if (w_.races[k].date == day) dayRaces.push_back(static_cast<int>(k));
      if (dayRaces.empty()) continue;
      // Jockey changes: one or two a day.
      int changes = r.Between(1, 2);
      for (int c = 0; c < changes; ++c) {
        Race& race = w_.races[static_cast<size_t>(r.Pick(dayRaces))];
        Runner& run = race.runners[static_cast<size_t>(r.Between(0, race.Registered() - 1))];
        if (run.ijo || run.jockeyBefore >= 0) continue;
        run.jockeyBefore = run.jockey;
        run.minaraiBefore = run.minarai;
        run.futanBefore = run.futan;
        run.jockey = PickJockey(w_.horses[static_cast<size_t>(run.horse)].tozai, race);
        run.minarai = 0;
        run.futan = run.futanBefore + 10 * run.minaraiBefore;
        run.jockeyChangeTime = MMDDhhmm(day, 900 + r.Between(0, 5) * 10);
      }
      // A start-time change on the first day, now and then on the second.
      if (&day == &w_.weekDays.front() || r.Chance(0.5)) {
        Race& race = w_.races[static_cast<size_t>(r.Pick(dayRaces))];
        if (race.hassoBefore == 0) {
          race.hassoBefore = race.hasso;
          race.hasso = AddMinutes(race.hasso, r.Chance(0.5) ? 5 : 10);
          race.hassoChangeTime = MMDDhhmm(day, AddMinutes(race.hassoBefore, -r.Between(15, 40)));
        }
      }
    }
    // One course change in the week: a race moved from the outer to the inner turf course.
    for (Race& race : w_.races) {
      // Takes the first race in w_.races order that is this week's, on track 18 and numbered 5 or
      // later. The change is stamped at 16:00 the day before.
      if (!race.thisWeek || race.track != 18 || race.no < 5) continue;
      race.trackBefore = 18;
      race.track = 17;
      Date before = race.date.AddDays(-1);
      race.courseChangeTime = MMDDhhmm(before, 1600);
      break;
    }
  }
};

}  // namespace

// Counts runners whose ijo is 0, so a scratched runner is excluded while Registered keeps counting
// it.
int Race::Starters() const {
  int s = 0;
  for (const Runner& r : runners) s += r.ijo == 0 ? 1 : 0;
  return s;
}

// Builds YYYYMMDD; RaceKey then appends two-digit venue and race numbers, giving a 12-character
// key.
std::string Race::DateKey() const { return Digits(date.year, 4) + Digits(date.month, 2) + Digits(date.day, 2); }
std::string Race::RaceKey() const { return DateKey() + Digits(venue, 2) + Digits(no, 2); }

// Weekday 6 is Saturday and 0 is Sunday. A Saturday is kept, a Sunday steps back a day, and any
// other day moves forward to the coming Saturday; for example, Wednesday (3) moves three days
// ahead.
std::vector<Date> RacingWeek(const Date& today) {
  const int wd = today.Weekday();
  Date sat = wd == 6 ? today : wd == 0 ? today.AddDays(-1) : today.AddDays(6 - wd);
  return {sat, sat.AddDays(1)};
}

// Each call constructs a fresh Builder, so its random streams start again from options.seed.
World BuildWorld(const FeedOptions& options) { return Builder(options).Run(); }

}  // namespace harbrook::feed
