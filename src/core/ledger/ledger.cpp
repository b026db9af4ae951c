/*
 * Keeps a betting ledger in one SQLite table and reports on it. ImportFile takes the day from a
 * bet file's name and hands the bytes to ImportText, which checks each line with ParseBetLine and
 * inserts the good ones in a single transaction. Settle later walks every distinct race key, opens
 * that race's payout and race records, and writes SettleBet's result only where it changed, noting
 * corrections. Bets reads rows back in race-key order for LedgerBetGrid, LedgerSumGrid,
 * BalanceByDay and LedgerCsv, which all build on LedgerSum::Add. Ledger::Open must succeed first,
 * since it creates the schema.
 */
#include "ledger/ledger.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "analysis/database_runs.h"
#include "betlist/bet_list.h"
#include "codes/bytefield.h"
#include "codes/code_tables.h"
#include "codes/number.h"
#include "codes/race_key.h"
#include "config/settings.h"
#include "platform/atomic_file.h"
#include "platform/sjis.h"
#include "readers/race.h"

namespace harbrook {

namespace {

namespace fs = std::filesystem;

// The bet types as the bet file names them, in the payout record's order of bet types.
struct BetType {
  // Must equal the bet file's type text byte for byte: FindType compares against it and Entries
  // looks up its getters by it.
  const char* name;
  int numbers;   // numbers in a combination
  bool ordered;  // the order of the numbers counts
  bool bracket;  // bracket numbers (1 to 8)
  int flag;      // the bet type's entry in the record's flags (1-based)
};
// An entry's position here is used as an index into vPay::kEntries and as the sort order of bet
// types. That is why flag is stored on its own: from 馬単 onward it no longer equals the position
// plus one.
const std::array<BetType, 8> kTypes = {{{"単勝", 1, true, false, 1},
                                        {"複勝", 1, true, false, 2},
                                        {"枠連", 2, false, true, 3},
                                        {"馬連", 2, false, false, 4},
                                        {"ワイド", 2, false, false, 5},
                                        {"馬単", 2, true, false, 7},
                                        {"３連複", 3, false, false, 8},
                                        {"３連単", 3, true, false, 9}}};

// What a ticket of 100 yen gets back when no winning ticket of its type was sold (特払).
constexpr long long kSpecialPayout = 70;

// Returns a pointer into kTypes, so callers can subtract kTypes.data() to get the type's position.
// Returns nullptr for an unknown name.
const BetType* FindType(std::string_view name) {
  for (const BetType& t : kTypes)
    if (name == t.name) return &t;
  return nullptr;
}

// The combinations and payouts (per 100 yen) of a bet type's entries in the record.
std::vector<std::pair<std::string, std::string>> Entries(const vPay& pay, const BetType& type) {
  using Getter = std::string (vPay::*)(int) const;
  // Holds a pair of member-function getters per bet type: the combination text and its payout.
  // at() throws for a missing name, but every name in kTypes has an entry.
  static const std::map<std::string_view, std::pair<Getter, Getter>> kGetters = {
      {"単勝", {&vPay::Tan, &vPay::TanPay}},     {"複勝", {&vPay::Fuk, &vPay::FukPay}},
      {"枠連", {&vPay::Wak, &vPay::WakPay}},     {"馬連", {&vPay::Uma, &vPay::UmaPay}},
      {"ワイド", {&vPay::Wide, &vPay::WidePay}}, {"馬単", {&vPay::Tan2, &vPay::Tan2Pay}},
      {"３連複", {&vPay::Fuk3, &vPay::Fuk3Pay}}, {"３連単", {&vPay::Tan3, &vPay::Tan3Pay}}};
  const auto& [combination, payout] = kGetters.at(type.name);
  // This is only meaningful when type is an element of kTypes itself, not a copy, because the
  // position comes from pointer arithmetic.
  const int index = static_cast<int>(&type - kTypes.data());
  std::vector<std::pair<std::string, std::string>> out;
  // Entries are numbered from 1. Slots with an empty combination are unused and skipped.
  for (int i = 1; i <= vPay::kEntries[index]; ++i) {
    std::string c = (pay.*combination)(i);
    if (!c.empty()) out.emplace_back(std::move(c), (pay.*payout)(i));
  }
  return out;
}

// The numbers of a combination text ("03-07", " 3- 7", "3-7"); empty when one is not a number.
std::vector<int> Numbers(const std::string& text) {
  // Every part between dashes must be one or two digits after trimming, so std::stoi can never
  // overflow. For example, "03-07" and " 3- 7" both give {3, 7}.
  std::vector<int> out;
  size_t at = 0;
  // The loop runs while at is at most the size, so empty text or a trailing "-" produces an empty
  // part, which rejects the whole text.
  while (at <= text.size()) {
    size_t end = text.find('-', at);
    if (end == std::string::npos) end = text.size();
    const std::string part = TrimBlanks(text.substr(at, end - at));
    if (part.empty() || part.size() > 2 ||
        !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return {};
    out.push_back(std::stoi(part));
    at = end + 1;
  }
  return out;
}

// Joins with "-", each number through TwoDigits. This is the form stored in the numbers column and
// parsed again by SettleBet.
std::string JoinNumbers(const std::vector<int>& numbers) {
  std::string out;
  for (int n : numbers) out += (out.empty() ? "" : "-") + TwoDigits(n);
  return out;
}

// Sorts unordered bet types ascending, so 馬連 "07-03" and "03-07" compare equal. Ordered types such
// as 馬単 keep 7-3 distinct from 3-7.
std::vector<int> Normalised(std::vector<int> numbers, const BetType& type) {
  if (!type.ordered) std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// The venue code of a venue's name as the bet file writes it (its first two characters).
std::string VenueCode(const std::string& name) {
  // Tries codes 1 to 10 against Venue_Name. It returns empty when no name matches, and
  // ParseBetLine reports that as an unknown venue.
  for (int v = 1; v <= 10; ++v)
    if (Venue_Name(TwoDigits(v)) == name) return TwoDigits(v);
  return "";
}

// "-" when there is nothing to divide by.
std::string Percent(double value, bool any) {
  // Otherwise formats to one decimal, for example 83.333 becomes "83.3%".
  if (!any) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%%", value);
  return text;
}

const char* ResultCode(BetResult r) {
  // The array is indexed by the BetResult value, so its order must follow the enum: Open, Hit,
  // Miss, Refund, Void, Special. These codes are what the result column stores.
  static const char* const kCodes[] = {"open", "hit", "miss", "refund", "void", "special"};
  return kCodes[static_cast<int>(r)];
}

BetResult ResultOf(const std::string& code) {
  for (BetResult r :
       {BetResult::Open, BetResult::Hit, BetResult::Miss, BetResult::Refund, BetResult::Void, BetResult::Special})
    if (code == ResultCode(r)) return r;
  // An unrecognised code reads as Open, so Settle treats that row as unsettled and settles it
  // again.
  return BetResult::Open;
}

std::string SettlementText(BetResult result, long long payout) {
  // Only hits and special payouts show an amount: the text, a space, the payout through
  // GroupDigits, then 円. This text appears in correction notes.
  return result == BetResult::Hit || result == BetResult::Special
             ? std::string(ResultText(result)) + " " + GroupDigits(payout) + "円"
             : ResultText(result);
}

// The ledger's tables; one row a line of a bet file.
constexpr int kSchemaVersion = 1;
// The UNIQUE constraint is what lets ImportText's INSERT OR IGNORE skip lines already imported. A
// changed line at the same number in the same file becomes a new row. The result default 'open'
// equals ResultCode(Open).
const char* const kSchema =
    "CREATE TABLE ledger_bet ("
    " id INTEGER PRIMARY KEY,"
    " race_key TEXT NOT NULL,"
    " bet_type TEXT NOT NULL,"
    " numbers TEXT NOT NULL,"
    " stake INTEGER NOT NULL,"
    " odds TEXT NOT NULL,"
    " bet_file TEXT NOT NULL,"
    " line_no INTEGER NOT NULL,"
    " line TEXT NOT NULL,"
    " result TEXT NOT NULL DEFAULT 'open',"
    " payout INTEGER NOT NULL DEFAULT 0,"
    " note TEXT NOT NULL DEFAULT '',"
    " UNIQUE (bet_file, line_no, line));"
    "CREATE INDEX ledger_bet_race ON ledger_bet (race_key);";

}  // namespace

// This array is indexed by the enum in the same order as kCodes in ResultCode.
const char* ResultText(BetResult result) {
  static const char* const kTexts[] = {"未確定", "的中", "不的中", "返還", "中止", "特払"};
  return kTexts[static_cast<int>(result)];
}

// The line is fixed-width Shift JIS with its CR already removed. problem must not be null, because
// every failure writes through it. Checks run in order: length, venue, race number, date, type,
// method, numbers, stake.
std::optional<LedgerBet> ParseBetLine(std::string_view line, const Date& day, std::string* problem) {
  auto fail = [&](std::string text) {
    *problem = std::move(text);
    return std::nullopt;
  };
  namespace bl = bet_line;
  if (line.size() != bl::kLength) return fail("行の長さが違います (" + std::to_string(line.size()) + " バイト)");
  // Cuts one field by its byte range, decodes it from Shift JIS, then trims blanks.
  auto cut = [&](bet_line::Field f) { return TrimBlanks(SjisToUtf8(line.substr(f.from, f.width))); };
  LedgerBet bet;
  const std::string venue = VenueCode(cut(bl::kVenue));
  if (venue.empty()) return fail("競馬場が分かりません: " + cut(bl::kVenue));
  const std::string race = cut(bl::kRace);
  const int raceNumber = ParseInt(race);
  // The race field must be all digits between 1 and 12 and be followed directly by an "R" byte.
  if (line.substr(bl::kRace.from + bl::kRace.width, 1) != "R" || race.empty() ||
      !std::all_of(race.begin(), race.end(), [](char c) { return c >= '0' && c <= '9'; }) || raceNumber < 1 ||
      raceNumber > 12)
    return fail("レース番号が 1～12 ではありません: " + cut({bl::kRace.from, bl::kRace.width + 1}));
  const auto key = RaceKey::Of(day, venue, raceNumber);
  if (!key) return fail("日付が正しくありません");
  bet.raceKey = key->Text();
  bet.type = cut(bl::kType);
  const BetType* type = FindType(bet.type);
  if (!type) return fail("式別が分かりません: " + bet.type);
  if (cut(bl::kMethod) == "人気別") return fail("人気別の買目は収支に記録できません");
  const std::vector<int> numbers = Numbers(cut(bl::kNumbers));
  // Bracket numbers run from 1 to 8, horse numbers from 1 to 18, and the count must match the
  // type's numbers.
  const int last = type->bracket ? 8 : 18;
  if (static_cast<int>(numbers.size()) != type->numbers ||
      std::any_of(numbers.begin(), numbers.end(), [&](int n) { return n < 1 || n > last; }))
    return fail(std::string(type->name) + " の買目ではありません: " + cut(bl::kNumbers));
  // Duplicates are refused only for horse numbers. 枠連 may name one bracket twice, a case SettleBet
  // handles with HenkanDoWaku.
  for (size_t i = 0; !type->bracket && i < numbers.size(); ++i)
    for (size_t j = i + 1; j < numbers.size(); ++j)
      if (numbers[i] == numbers[j]) return fail("同じ馬番が二度あります: " + cut(bl::kNumbers));
  bet.numbers = JoinNumbers(Normalised(numbers, *type));
  bet.odds = cut(bl::kOdds);
  const std::string stake = cut(bl::kStake);
  // StakeProblem must pass first, because std::stoll throws on text that is not a number.
  if (const std::string refused = StakeProblem(stake); !refused.empty()) return fail(refused);
  bet.stake = std::stoll(stake);
  return bet;
}

// The order of checks decides the outcome. A cancelled race is Void. Next, a flagged type refunds
// every bet of that type, and a scratched number refunds the bet. Only then come the special
// payout and the entry match.
Settlement SettleBet(const LedgerBet& bet, const vPay& pay, bool cancelled) {
  if (cancelled) return {BetResult::Void, 0};
  const BetType* type = FindType(bet.type);
  if (!type) return {};
  const std::vector<int> numbers = Numbers(bet.numbers);
  if (static_cast<int>(numbers.size()) != type->numbers) return {};
  if (pay.FuseirituFlag(type->flag) == "1") return {BetResult::Refund, 0};
  if (type->bracket) {
    const int a = numbers[0], b = numbers[1];
    if (pay.HenkanWaku(a) == "1" || pay.HenkanWaku(b) == "1" || (a == b && pay.HenkanDoWaku(a) == "1"))
      return {BetResult::Refund, 0};
  } else {
    for (int n : numbers)
      if (pay.HenkanUma(n) == "1") return {BetResult::Refund, 0};
  }
  // No winning ticket was sold: every ticket of the type gets 70 yen a 100, whatever it names.
  if (pay.TokubaraiFlag(type->flag) == "1") return {BetResult::Special, bet.stake / 100 * kSpecialPayout};
  Settlement s{BetResult::Miss, 0};
  // Every matching entry adds to the payout, so two entries with the same combination both count.
  // A stake of 200 against a payout of 450 adds 2 × 450 = 900.
  for (const auto& [combination, payout] : Entries(pay, *type)) {
    // bet.numbers was stored already normalised, so only the record's combination needs Normalised
    // here.
    if (Normalised(Numbers(combination), *type) != numbers) continue;
    s.result = BetResult::Hit;
    s.payout += bet.stake / 100 * static_cast<long long>(ParseNumber(payout));
  }
  return s;
}

// Returns null when either opening the database or ensuring schema version kSchemaVersion fails.
// The callee fills error.
std::unique_ptr<Ledger> Ledger::Open(const fs::path& file, std::string* error) {
  auto db = Database::Open(file, error);
  if (!db || !db->EnsureSchema("ledger", kSchemaVersion, kSchema, error)) return nullptr;
  return std::unique_ptr<Ledger>(new Ledger(std::move(db)));
}

ImportReport Ledger::ImportFile(const fs::path& path, const std::vector<Date>& lineDays) {
  ImportReport report;
  const std::string name = path.filename().string();
  std::optional<Date> day;
  // The name must be exactly yymmddNN.bet. "20" is put before the six digits to make a yyyymmdd
  // key; any other name is refused before the file is read.
  if (name.size() == 12 && name.compare(8, 4, ".bet") == 0) day = ParseDateKey("20" + name.substr(0, 6));
  if (!day) {
    report.error = "ファイル名から日付が分かりません (yymmddNN.bet): " + name;
    return report;
  }
  const auto bytes = ReadFileBytes(path);
  if (!bytes) {
    report.error = "読めません: " + path.string();
    return report;
  }
  return ImportText(name, *bytes, *day, lineDays);
}

ImportReport Ledger::ImportText(const std::string& name, const std::string& bytes, const Date& day,
                                const std::vector<Date>& lineDays) {
  // Parse problems only add to report.problems and skip the line. A database failure rolls back
  // the whole file and zeroes the counts.
  ImportReport report;
  if (!db_->Begin(&report.error)) return report;
  Statement insert = db_->Prepare(
      "INSERT OR IGNORE INTO ledger_bet (race_key, bet_type, numbers, stake, odds, bet_file, line_no, line)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      &report.error);
  if (!insert.Valid()) {
    db_->Rollback();
    return report;
  }
  int lineNo = 0;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + start, end - start);
    start = end + 1;
    // Every line is counted, blank ones included, so lineNo matches the line's number in the file
    // and forms part of the unique key.
    ++lineNo;
    // Strips the CR of a CR LF line so that the fixed-length check in ParseBetLine sees only the
    // record bytes.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (TrimBlanks(line).empty()) continue;
    std::string problem;
    const size_t index = static_cast<size_t>(lineNo - 1);
    // A valid per-line day from lineDays overrides the file-name day. Index lineNo − 1 pairs with
    // the list row of the same position.
    const Date& lineDay = index < lineDays.size() && lineDays[index].Valid() ? lineDays[index] : day;
    const std::optional<LedgerBet> bet = ParseBetLine(line, lineDay, &problem);
    if (!bet) {
      report.problems.push_back(std::to_string(lineNo) + "行目: " + problem);
      continue;
    }
    insert.Bind(1, bet->raceKey);
    insert.Bind(2, bet->type);
    insert.Bind(3, bet->numbers);
    insert.Bind(4, static_cast<std::int64_t>(bet->stake));
    insert.Bind(5, bet->odds);
    insert.Bind(6, name);
    insert.Bind(7, static_cast<std::int64_t>(lineNo));
    // The line text, decoded to UTF-8, is the third part of the UNIQUE key.
    insert.Bind(8, SjisToUtf8(line));
    const int rc = insert.Step();
    insert.Reset();
    if (rc != SQLITE_DONE) {
      report.error = db_->ErrorText(rc);
      db_->Rollback();
      report.added = report.known = 0;
      return report;
    }
    // With INSERT OR IGNORE, zero changes means the line was already in the ledger, so it counts
    // as known rather than added.
    ++(sqlite3_changes(db_->Handle()) > 0 ? report.added : report.known);
  }
  // If the commit fails, the counts are zeroed so the report never claims rows that were not kept.
  if (!db_->Commit(&report.error)) {
    db_->Rollback();
    report.added = report.known = 0;
  }
  return report;
}

// Race keys are collected before the transaction begins. A race whose records show neither
// cancellation nor win or place payouts is left alone, and only its still-open bets are counted.
SettleReport Ledger::Settle(const Settings& settings) {
  SettleReport report;
  std::vector<std::string> races;
  Statement list = db_->Prepare("SELECT DISTINCT race_key FROM ledger_bet ORDER BY race_key");
  while (list.Valid() && list.Step() == SQLITE_ROW) races.push_back(list.Text(0));
  std::string error;
  if (!db_->Begin(&error)) return report;
  Statement update = db_->Prepare("UPDATE ledger_bet SET result = ?, payout = ?, note = ? WHERE id = ?");
  vPay pay(settings);
  vDen den(settings);
  for (const std::string& text : races) {
    // Keys that ParseShort rejects are skipped, so their bets stay as they are.
    const auto key = RaceKey::ParseShort(text);
    if (!key) continue;
    pay.Open(*key);
    den.Open(*key);
    // A cancelled race: its payout or race record says so (data category 9).
    const bool cancelled = (pay.File() && pay.DataKubun() == "9") || (den.File() && den.DataKubun() == "9");
    // A payout record without a win or place payout has no results yet.
    const bool paid = cancelled || (pay.File() && (!pay.Tan(1).empty() || !pay.Fuk(1).empty()));
    // Passing the key as both bounds selects exactly this race, because Bets extends the upper
    // bound with "~".
    for (const LedgerBet& bet : Bets(text, text)) {
      if (!paid) {
        report.open += bet.result == BetResult::Open;
        continue;
      }
      const Settlement now = SettleBet(bet, pay, cancelled);
      const Settlement before{bet.result, bet.payout};
      // Unchanged settlements are skipped, so running Settle again writes nothing unless the
      // records changed.
      if (now == before) continue;
      std::string note = bet.note;
      // An Open bet is newly settled. Any other changed result is a correction, and its note
      // replaces the earlier note with the old and new settlement texts.
      if (bet.result == BetResult::Open) {
        ++report.settled;
      } else {
        ++report.corrected;
        note = "訂正: " + SettlementText(before.result, before.payout) + " → " + SettlementText(now.result, now.payout);
      }
      update.Bind(1, ResultCode(now.result));
      update.Bind(2, static_cast<std::int64_t>(now.payout));
      update.Bind(3, note);
      update.Bind(4, bet.id);
      update.Step();
      update.Reset();
    }
  }
  // All updates land together or, if the commit fails, are rolled back.
  if (!db_->Commit(&error)) db_->Rollback();
  return report;
}

// Both bounds are inclusive on prefixes. Appending "~" to `to` makes the upper bound sort after
// every key that starts with `to`, because in ASCII "~" comes after digits and letters. Rows come
// in race-key order, then bet file and line number, which the running balances depend on.
std::vector<LedgerBet> Ledger::Bets(const std::string& from, const std::string& to) {
  std::vector<LedgerBet> out;
  Statement q = db_->Prepare(
      "SELECT id, race_key, bet_type, numbers, stake, odds, bet_file, line_no, result, payout, note FROM ledger_bet"
      " WHERE race_key >= ? AND race_key < ? ORDER BY race_key, bet_file, line_no");
  if (!q.Valid()) return out;
  q.Bind(1, from);
  q.Bind(2, to + "~");
  while (q.Step() == SQLITE_ROW) {
    LedgerBet b;
    b.id = q.Int(0);
    b.raceKey = q.Text(1);
    b.type = q.Text(2);
    b.numbers = q.Text(3);
    b.stake = q.Int(4);
    b.odds = q.Text(5);
    b.betFile = q.Text(6);
    b.line = static_cast<int>(q.Int(7));
    b.result = ResultOf(q.Text(8));
    b.payout = q.Int(9);
    b.note = q.Text(10);
    out.push_back(std::move(b));
  }
  return out;
}

// The first eight characters of the greatest race key are its yyyymmdd date. It returns empty when
// there is no key of that length.
std::string Ledger::LastDay() {
  Statement q = db_->Prepare("SELECT MAX(race_key) FROM ledger_bet");
  if (!q.Valid() || q.Step() != SQLITE_ROW) return {};
  const std::string key = q.Text(0);
  return key.size() >= 8 ? key.substr(0, 8) : std::string();
}

// Gives one Date per list row, matching the row's venue cell against "Baba(Week)" in the meeting
// table; the last match wins. Unmatched rows get a default-constructed Date. ImportText uses only
// Dates that are Valid(), and it pairs them with lines by position.
std::vector<Date> BetRowDays(const ListModel& list, const Meeting& meeting) {
  std::vector<Date> days;
  for (const ListRow& row : list.Rows()) {
    const std::string& baba = row.cells.size() > bet_col::Baba ? row.cells[bet_col::Baba] : std::string();
    Date day;
    for (const KaisaiInfo& k : meeting.KaisaiTable)
      if (baba == k.Baba + "(" + k.Week + ")") day = Date::Parse(k.DateKey);
    days.push_back(day);
  }
  return days;
}

// Prefers the existing database file when it is a regular file. Otherwise the ledger lives in
// Ledger.sqlite in the home folder.
fs::path LedgerFile(const AppContext& app) {
  std::error_code ec;
  const fs::path database = DatabaseFile(app);
  if (fs::is_regular_file(database, ec)) return database;
  return app.home / "Ledger.sqlite";
}

// A yyyymmdd period gives that one day. A yyyymm period gives days 01 to 31 even in shorter
// months, which is harmless because Bets compares keys as strings. Anything else returns false and
// leaves both outputs untouched.
bool PeriodDays(const std::string& period, std::string* from, std::string* to) {
  if (period.size() == 8 && ParseDateKey(period)) {
    *from = *to = period;
    return true;
  }
  if (period.size() == 6 && ParseDateKey(period + "01")) {
    *from = period + "01";
    *to = period + "31";
    return true;
  }
  return false;
}

// ---- tables ----

void LedgerSum::Add(const LedgerBet& bet) {
  // Open, refunded and voided bets return before the stake is added. Stake and payout therefore
  // cover only hits, misses and special payouts.
  ++bets;
  switch (bet.result) {
    case BetResult::Open:
      ++open;
      return;
    case BetResult::Refund:
    case BetResult::Void:
      ++refunds;
      return;
    case BetResult::Hit:
      ++hits;
      payout += bet.payout;
      break;
    case BetResult::Miss:
      ++misses;
      break;
    // A special payout counts as a miss for the hit rate, but its money still goes into payout.
    case BetResult::Special:  // money back, but not a winning ticket
      ++misses;
      payout += bet.payout;
      break;
  }
  stake += bet.stake;
}

// Counts only hits and misses, special payouts included, with 0 when there are none. For example,
// 3 hits and 7 misses give 30.0.
double LedgerSum::HitRate() const { return hits + misses > 0 ? 100.0 * hits / (hits + misses) : 0; }
// Payout as a percentage of settled stake: 850 back on 1,000 staked gives 85.0.
double LedgerSum::ReturnRate() const { return stake > 0 ? 100.0 * static_cast<double>(payout) / stake : 0; }

namespace {

constexpr Rgb kHitColour = 0xFFE0A0;       // light gold
constexpr Rgb kReturnedColour = 0xE0E0E0;  // grey

// What one bet adds to the balance: its payout less its stake, nothing while open or returned.
long long BalanceOf(const LedgerBet& bet) {
  // Goes through LedgerSum::Add, so row balances follow the same rules as the totals.
  LedgerSum s;
  s.Add(bet);
  return s.Balance();
}

// Turns yyyymmdd into yyyy/mm/dd.
std::string DayText(const std::string& yyyymmdd) {
  return yyyymmdd.substr(0, 4) + "/" + yyyymmdd.substr(4, 2) + "/" + yyyymmdd.substr(6, 2);
}

}  // namespace

Grid LedgerBetGrid(const std::vector<LedgerBet>& bets) {
  Grid g;
  g.Clear(1, 12);
  g.SetHeader({{"日付", 1200},
               {"場", 600},
               {"R", 450, Align::Right},
               {"式別", 900},
               {"買目", 1100},
               {"オッズ", 800, Align::Right},
               {"金額", 900, Align::Right},
               {"結果", 800},
               {"払戻", 1000, Align::Right},
               {"収支", 1100, Align::Right},
               {"BETファイル", 1300},
               {"備考", 3000, Align::Left}});
  // The balance is cumulative in the order the bets arrive, so each row shows the running total up
  // to and including that bet.
  long long balance = 0;
  for (const LedgerBet& b : bets) {
    balance += BalanceOf(b);
    const bool settled = b.result != BetResult::Open;
    const int r = g.AddRow({DayText(b.Date()), Venue_Name(b.Venue()), std::to_string(b.Race()), b.type, b.numbers,
                            b.odds, GroupDigits(b.stake), ResultText(b.result), settled ? GroupDigits(b.payout) : "",
                            GroupDigits(balance), b.betFile, b.note});
    // Refunds, voids and special payouts are shaded grey, and hits gold. Misses and open bets keep
    // the default background.
    const bool returned =
        b.result == BetResult::Refund || b.result == BetResult::Void || b.result == BetResult::Special;
    if (b.result == BetResult::Hit || returned)
      for (int c = 0; c < g.Cols(); ++c) g.SetBack(r, c, returned ? kReturnedColour : kHitColour);
  }
  return g;
}

Grid LedgerSumGrid(const std::vector<LedgerBet>& bets, LedgerBy by) {
  // Indexed by LedgerBy, so the order must stay Day, Month, Type, Venue.
  static const char* const kHeads[] = {"日付", "月", "式別", "場"};
  std::map<std::string, LedgerSum> groups;
  std::vector<std::string> order;
  LedgerSum total;
  for (const LedgerBet& b : bets) {
    std::string key;
    switch (by) {
      case LedgerBy::Day:
        key = DayText(b.Date());
        break;
      case LedgerBy::Month:
        key = b.Date().substr(0, 4) + "/" + b.Date().substr(4, 2);
        break;
      case LedgerBy::Type:
        key = b.type;
        break;
      case LedgerBy::Venue:
        key = Venue_Name(b.Venue());
        break;
    }
    // The check comes before operator[], which would insert the key, so order records each group
    // once, in first-seen order.
    if (!groups.count(key)) order.push_back(key);
    groups[key].Add(b);
    total.Add(b);
  }
  // Bet types in the bet file's order of types, the rest as they come.
  if (by == LedgerBy::Type)
    std::stable_sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
      return FindType(a) - kTypes.data() < FindType(b) - kTypes.data();
    });
  Grid g;
  g.Clear(1, 10);
  g.SetHeader({{kHeads[static_cast<int>(by)], 1200},
               {"件数", 700, Align::Right},
               {"的中", 700, Align::Right},
               {"返還", 700, Align::Right},
               {"未確定", 800, Align::Right},
               {"購入", 1100, Align::Right},
               {"払戻", 1100, Align::Right},
               {"収支", 1100, Align::Right},
               {"的中率", 900, Align::Right},
               {"回収率", 900, Align::Right}});
  auto row = [&](const std::string& key, const LedgerSum& s) {
    return g.AddRow({key, std::to_string(s.bets), std::to_string(s.hits), std::to_string(s.refunds),
                     std::to_string(s.open), GroupDigits(s.stake), GroupDigits(s.payout), GroupDigits(s.Balance()),
                     Percent(s.HitRate(), s.hits + s.misses > 0), Percent(s.ReturnRate(), s.stake > 0)});
  };
  for (const std::string& key : order) row(key, groups[key]);
  // The total row goes last and is drawn bold.
  const int r = row("合計", total);
  for (int c = 0; c < g.Cols(); ++c) g.At(r, c).bold = true;
  return g;
}

// A new entry starts whenever the day changes from the previous bet. Each entry holds the
// cumulative balance at the end of its run of bets, so days must be contiguous, as race-key order
// makes them.
std::vector<DayBalance> BalanceByDay(const std::vector<LedgerBet>& bets) {
  std::vector<DayBalance> out;
  long long balance = 0;
  for (const LedgerBet& b : bets) {
    balance += BalanceOf(b);
    const Date day = Date::Parse(b.Date());
    if (out.empty() || out.back().day != day) out.push_back({day, 0});
    out.back().balance = balance;
  }
  return out;
}

std::string LedgerCsv(const std::vector<LedgerBet>& bets) {
  // A field containing a comma, quote, CR or LF is wrapped in quotes, with each inner quote
  // doubled.
  auto field = [](const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
  };
  // Starts with a UTF-8 byte-order mark and uses CR LF line ends. Stake and payout are written as
  // plain integers, not grouped as in the grids.
  std::string out = "\xEF\xBB\xBF";
  out += "日付,場,レース,式別,買目,オッズ,金額,結果,払戻,BETファイル,行,備考\r\n";
  for (const LedgerBet& b : bets) {
    const std::vector<std::string> cells = {b.Date(),
                                            Venue_Name(b.Venue()),
                                            std::to_string(b.Race()),
                                            b.type,
                                            b.numbers,
                                            b.odds,
                                            std::to_string(b.stake),
                                            ResultText(b.result),
                                            std::to_string(b.payout),
                                            b.betFile,
                                            std::to_string(b.line),
                                            b.note};
    for (size_t i = 0; i < cells.size(); ++i) out += (i > 0 ? "," : "") + field(cells[i]);
    out += "\r\n";
  }
  return out;
}

}  // namespace harbrook
