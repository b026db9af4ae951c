#pragma once
// The demo feed's world: people, horses with their pedigrees, the racing days from the first week
// of history to the current racing week, every race's card, market and (for finished races) result.
// Everything the record builders write is decided here, once, so the records agree with each other.
#include <cstdint>
#include <string>
#include <vector>

#include "feed/names.h"
#include "feed/odds_math.h"
#include "platform/clock.h"

namespace harbrook::feed {

// The longest history the feed writes: five years of weeks.
inline constexpr int kMaxWeeks = 5 * 52;

struct FeedOptions {
  Date today;
  std::uint64_t seed = 1;
  int weeks = 8;  // weeks of history before the current racing week, 0 to kMaxWeeks
};

struct Person {      // jockey or trainer
  std::string code;  // five digits
  PersonName name;
  int tozai = 1;    // 1 美浦, 2 栗東
  int minarai = 0;  // apprentice code 0-3 (jockeys)
};

struct Owner {
  std::string code;  // six digits
  std::string nameCo, name, kana, eng, silks;
  long long priorPrize = 0;  // career prize before the feed's first week, hundreds of yen
  int priorCounts[6] = {};
};

struct Breeder {
  std::string code;  // eight digits
  std::string nameCo, name;
};

struct BreedingHorse {
  std::string num;  // ten-digit breeding number
  std::string name, kana, eng;
  int sex = 1;  // 1 male, 2 female
  int birthYear = 0;
  int keiro = 3;
  int father = -1, mother = -1;  // indexes into World::breeding, -1 for the oldest generation
  std::string ketto;             // pedigree number when the horse raced in Japan, else empty
  std::string place;             // birthplace (domestic) or empty
  int importYear = 0;            // imported horses
};

struct Horse {
  std::string ketto, name, kana, eng;
  Date birth;
  int sex = 1, keiro = 3, tozai = 1, trainer = 0, owner = 0, breeder = 0;
  int sire = 0, dam = 0;  // breeding horses
  std::string birthplace;
  double ability = 0;
  int surface = 0;  // 0 turf, 1 dirt, 2 jump
  int distance = 1600;
  int style = 2;  // 1 逃げ … 4 追込
  int bodyWeight = 470;
  int level = 1;      // 0 debut, 1 maiden, 2 1勝 … 5 open
  long nextFree = 0;  // first day (days since epoch) it may run again
  bool blinker = false;
  std::vector<std::pair<int, int>> starts;  // (race, runner) in date order
  // The 14 ancestors (sire, dam, sire's sire, sire's dam, dam's sire, dam's dam, then the third generation).
  int ancestors[14] = {};
};

struct Runner {
  int horse = 0;
  int waku = 0, umaban = 0, age = 0;
  int jockey = 0, jockeyBefore = -1;  // jockeyBefore: the one named on the card when changed
  int futan = 0, futanBefore = 0;     // tenths of a kilogram
  int minarai = 0, minaraiBefore = 0;
  int bodyWeight = 0, weightDiff = 0;
  int ijo = 0;                   // 0, or 1 scratched (出走取消)
  std::string scratchTime;       // MMDDhhmm of the scratching notice
  std::string jockeyChangeTime;  // MMDDhhmm of the jockey-change notice
  // Result (finished races).
  int finish = 0;  // official position, 0 for a scratched horse
  int time = 0;    // tenths of a second
  std::string chakusa = "   ";
  int corner[4] = {};
  int l3f = 0, l4f = 0;
  int timeDiff = 0;         // tenths to the winner (winner: minus the gap to the second)
  int styleRun = 0;         // running style judged from the race (1-4)
  long long prize = 0;      // main prize earned, hundreds of yen
  int odds = 0, ninki = 0;  // final win odds (tenths) and popularity
  // Data-mining forecast.
  int dmTime = 0, dmPlus = 0, dmMinus = 0, dmRank = 0;
};

struct OddsSnapshot {
  std::string happyo;  // MMDDhhmm, "00000000" for the final odds
  char kubun = '1';    // 1 interim, 2 前日最終, 3 最終, 4 確定 (realtime), 5 確定 (accumulated)
  DateTime at;         // when it was published (file time stamp)
  Market market;
};

struct Race {
  Date date;
  int venue = 5, kaiji = 1, nichi = 1, no = 1;
  int weekday = 1;  // JV-Data weekday code: 1 Saturday, 2 Sunday
  RaceName name;    // empty hondai for races without a name
  int tokuNum = 0, nkai = 0;
  char grade = ' ';
  int syubetu = 13;
  std::string kigo = "000";
  int juryo = 3;
  int joken = 5;  // condition code of the youngest age group (701 新馬, 703 未勝利, 5 1勝 …, 999 open)
  int distance = 1600, track = 11, trackBefore = 0;
  int hasso = 1000, hassoBefore = 0;              // hhmm; hassoBefore when a start-time change was announced
  std::string hassoChangeTime, courseChangeTime;  // MMDDhhmm of the TC and CC notices
  long long prize[5] = {};                        // hundreds of yen
  int tenko = 1, siba = 1, dirt = 1;
  bool finished = false;
  bool thisWeek = false;
  std::vector<Runner> runners;
  std::vector<int> laps;                // tenths, per furlong
  int mileTime = 0;                     // jump races, mssf
  std::vector<OddsSnapshot> snapshots;  // this week's interim odds, in time order
  // The time series of this week's interim odds (win, place, bracket quinella and quinella): every
  // snapshot above and more, from the evening before and thicker towards the start.
  std::vector<OddsSnapshot> series;
  Market final;             // closing market (finished races and the last snapshot)
  long long pools[7] = {};  // votes of 100 yen: win, place, bracket, quinella, wide, exacta, trio
  long long poolTrifecta = 0;

  int Registered() const { return static_cast<int>(runners.size()); }
  int Starters() const;
  std::string DateKey() const;
  std::string RaceKey() const;
  bool Turf() const { return track >= 10 && track <= 22; }
  bool Jump() const { return track >= 51; }
};

struct VenueDay {
  Date date;
  int venue = 0, kaiji = 1, nichi = 1;
  int tenko = 1, siba = 1, dirt = 1;                 // the morning's announcement
  int tenkoLater = 0, sibaLater = 0, dirtLater = 0;  // a change during the day (0: none)
  std::vector<int> races;
};

struct World {
  FeedOptions options;
  std::vector<Date> weekDays;  // the current racing week's Saturday and Sunday
  std::vector<Person> jockeys, trainers;
  std::vector<Owner> owners;
  std::vector<Breeder> breeders;
  std::vector<BreedingHorse> breeding;
  std::vector<Horse> horses;
  std::vector<Race> races;  // in date, venue and race-number order
  std::vector<VenueDay> days;
};

World BuildWorld(const FeedOptions& options);

// The racing week shown for a given day: Saturday and Sunday of that week; Monday to Friday look
// ahead to the coming weekend.
std::vector<Date> RacingWeek(const Date& today);

}  // namespace harbrook::feed
