#pragma once
// The bet ledger: every bet that went out in a bet file, kept in SQLite with what came back.
//
// Bets come in as bet files ("BET出力" imports the file it has just written; `jvtool ledger import`
// takes any file of that format): one row a line, each line at most once however often its file is
// imported. Settling compares each bet with the payout record (HR) of its race: a hit pays
// stake / 100 × the payout of every listed combination it matches (dead heats list several), a bet
// on a scratched horse (or an emptied bracket) is refunded, every bet of a cancelled race is void.
// A bet whose race has no payouts yet stays open. A settled bet changes only when its payout record
// gives another result; the earlier result is then kept in the bet's note.
//
// The ledger's tables live in the analysis database's file when there is one, else in a file of
// their own in the program folder (LedgerFile).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/app_context.h"
#include "database/sqlite_db.h"
#include "mainwindow/meeting.h"
#include "platform/clock.h"
#include "readers/payout.h"
#include "tables/grid.h"

namespace harbrook {

enum class BetResult { Open, Hit, Miss, Refund, Void, Special };

// "未確定", "的中", "不的中", "返還", "中止", "特払" (no winning ticket was sold: 70 yen a 100).
const char* ResultText(BetResult result);

struct LedgerBet {
  std::int64_t id = 0;
  std::string raceKey;  // yyyymmddJJRR
  std::string type;     // 単勝 … ３連単
  std::string numbers;  // horse (bracket) numbers of two digits joined by "-", in the type's order
  long long stake = 0;  // yen
  std::string odds;     // as the bet file gives it
  std::string betFile;  // the file name the bet went out in
  int line = 0;         // its line there (1-based)
  BetResult result = BetResult::Open;
  long long payout = 0;  // yen, hits only
  std::string note;      // the earlier result when a corrected payout record changed it

  std::string Date() const { return raceKey.substr(0, 8); }
  std::string Venue() const { return raceKey.substr(8, 2); }
  int Race() const { return std::stoi(raceKey.substr(10, 2)); }
};

// One line of a bet file (CP932, without its line end) as a bet of day. Nothing, with *problem in
// plain words, for a line the ledger cannot keep: a wrong length, an unknown venue or bet type, a
// race not 1 to 12, numbers that do not fit the type, a bet by popularity, a stake not a multiple
// of 100 yen.
std::optional<LedgerBet> ParseBetLine(std::string_view line, const Date& day, std::string* problem);

// The result of one bet given its race's payout record (pay must be loaded) and whether the race
// was cancelled.
struct Settlement {
  BetResult result = BetResult::Open;
  long long payout = 0;
  friend bool operator==(const Settlement&, const Settlement&) = default;
};
Settlement SettleBet(const LedgerBet& bet, const vPay& pay, bool cancelled);

struct ImportReport {
  int added = 0;                      // new rows
  int known = 0;                      // lines the ledger had already
  std::vector<std::string> problems;  // "3行目: …" for each line refused
  std::string error;                  // the file could not be read or stored: nothing imported
};

struct SettleReport {
  int settled = 0;    // bets that got a result
  int corrected = 0;  // settled bets whose result changed with their payout record
  int open = 0;       // bets still waiting for payouts
};

class Ledger {
 public:
  // Opens (creating) the ledger's tables in file; nullptr with *error when the file cannot be used.
  static std::unique_ptr<Ledger> Open(const std::filesystem::path& file, std::string* error);

  // A bet file: its name gives the day (yymmddNN.bet). lineDays, when given, holds the race day of
  // each line (the file has one date for all; see BetRowDays).
  ImportReport ImportFile(const std::filesystem::path& path, const std::vector<Date>& lineDays = {});
  // The bytes of a bet file named name, bets of day (or of lineDays[line - 1]).
  ImportReport ImportText(const std::string& name, const std::string& bytes, const Date& day,
                          const std::vector<Date>& lineDays = {});

  // Settles every bet whose race has payouts in the store of settings.
  SettleReport Settle(const Settings& settings);

  // The bets of the days from..to (yyyymmdd, both included; race keys name one race), by race, file
  // and line.
  std::vector<LedgerBet> Bets(const std::string& from, const std::string& to);
  // The day (yyyymmdd) of the latest race bet on; empty for an empty ledger.
  std::string LastDay();

 private:
  explicit Ledger(std::unique_ptr<Database> db) : db_(std::move(db)) {}
  std::unique_ptr<Database> db_;
};

// The race day of each row of the bet list, one a line of the bet file "BET出力" writes from it:
// the day the meeting table gives the row's venue and weekday ("東京(日)"), an invalid date (the
// file's day) when it names none. The bet file keeps the meeting date only, so a Sunday bet
// written on Saturday would otherwise count as Saturday's.
std::vector<Date> BetRowDays(const ListModel& list, const Meeting& meeting);

// The ledger's file: the analysis database's when it exists, else Ledger.sqlite in the program
// folder.
std::filesystem::path LedgerFile(const AppContext& app);

// The days a period names: "yyyymmdd" (one day) or "yyyymm" (its month). False for anything else.
bool PeriodDays(const std::string& period, std::string* from, std::string* to);

// ---- tables ----

// Sums of a group of bets. Stakes, payouts and the hit rate count hits and misses only: a refunded
// or void bet returned its stake, an open one has no result yet.
struct LedgerSum {
  int bets = 0, hits = 0, misses = 0, refunds = 0, open = 0;
  long long stake = 0, payout = 0;
  void Add(const LedgerBet& bet);
  long long Balance() const { return payout - stake; }
  double HitRate() const;     // percent; 0 without a settled bet
  double ReturnRate() const;  // payouts / stakes in percent; 0 without a stake
};

// The bets one by one: day, venue, race, type, numbers, odds, stake, result, payout, the running
// balance, the bet file and the note. Hits are highlighted, refunds and void bets grey.
Grid LedgerBetGrid(const std::vector<LedgerBet>& bets);

enum class LedgerBy { Day, Month, Type, Venue };
// Sums per day, month, bet type or venue, then a total row "合計": bets, hits, refunds, open,
// stakes, payouts, balance, hit rate, return rate ("-" without a settled bet).
Grid LedgerSumGrid(const std::vector<LedgerBet>& bets, LedgerBy by);

// The balance at the end of each day that has bets, summed from the first day on.
struct DayBalance {
  Date day;
  long long balance = 0;
};
std::vector<DayBalance> BalanceByDay(const std::vector<LedgerBet>& bets);

// The bets as CSV for a spreadsheet: UTF-8 with a byte order mark, a header row, CR LF.
std::string LedgerCsv(const std::vector<LedgerBet>& bets);

}  // namespace harbrook
