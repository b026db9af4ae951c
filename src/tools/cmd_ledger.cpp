// jvtool ledger: the bet ledger (bets of the bet files with what they paid).
#include <ostream>

#include "ledger/ledger.h"
#include "platform/atomic_file.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

// Printed to stderr whenever a subcommand gets the wrong arguments.
const char* const kUsage =
    "usage: jvtool ledger [--date YYYYMMDD | --month YYYYMM] [--by day|month|type|venue]\n"
    "       jvtool ledger import FILE.bet\n"
    "       jvtool ledger settle\n"
    "       jvtool ledger export FILE.csv [--date YYYYMMDD | --month YYYYMM]\n";

// Prints the open error and returns null; each caller then exits with 1.
std::unique_ptr<Ledger> OpenLedger(Context& ctx) {
  std::string error;
  auto ledger = Ledger::Open(LedgerFile(ctx.App()), &error);
  if (!ledger) *ctx.err << "jvtool ledger: " << error << "\n";
  return ledger;
}

// The period of --date or --month (everything without either); false after a message.
bool TakePeriod(Context& ctx, Args& args, std::string* from, std::string* to) {
  // Both options are removed from args before they are checked. With neither option, the range
  // "00000000" to "99999999" covers every date key.
  std::string date, month;
  const bool byDate = TakeOption(args, "--date", date), byMonth = TakeOption(args, "--month", month);
  if (byDate && byMonth) {
    *ctx.err << "jvtool ledger: --date and --month exclude each other\n";
    return false;
  }
  if (!byDate && !byMonth) {
    *from = "00000000";
    *to = "99999999";
    return true;
  }
  const std::string& period = byDate ? date : month;
  // The length check catches a month given to --date, or a date given to --month, even when
  // PeriodDays accepts the text.
  if (!PeriodDays(period, from, to) || period.size() != (byDate ? 8u : 6u)) {
    *ctx.err << "jvtool ledger: not a " << (byDate ? "date YYYYMMDD" : "month YYYYMM") << ": " << period << "\n";
    return false;
  }
  return true;
}

// Import takes the home lock before it changes the ledger.
int Import(Context& ctx, const Args& args) {
  if (args.size() != 1) {
    *ctx.err << kUsage;
    return 2;
  }
  if (!ctx.LockHome("ledger import")) return 1;
  auto ledger = OpenLedger(ctx);
  if (!ledger) return 1;
  const ImportReport report = ledger->ImportFile(args[0]);
  if (!report.error.empty()) {
    *ctx.err << "jvtool ledger: " << report.error << "\n";
    return 1;
  }
  for (const std::string& problem : report.problems) *ctx.err << args[0] << ": " << problem << "\n";
  *ctx.out << report.added << " added, " << report.known << " already in the ledger, " << report.problems.size()
           << " refused\n";
  // The exit code is 1 when any bet was refused, even though the other bets were still added.
  return report.problems.empty() ? 0 : 1;
}

int Settle(Context& ctx, const Args& args) {
  if (!args.empty()) {
    *ctx.err << kUsage;
    return 2;
  }
  auto ledger = OpenLedger(ctx);
  if (!ledger) return 1;
  // The report counts settled, corrected and still-open bets. Its figures are printed as they are.
  const SettleReport r = ledger->Settle(ctx.App().settings);
  *ctx.out << r.settled << " settled, " << r.corrected << " corrected, " << r.open << " open\n";
  return 0;
}

// The ledger is settled first, so the CSV carries the payouts now in the store. WriteFileAtomic
// then writes the file in one step.
int Export(Context& ctx, Args args) {
  std::string from, to;
  if (!TakePeriod(ctx, args, &from, &to)) return 2;
  if (args.size() != 1) {
    *ctx.err << kUsage;
    return 2;
  }
  auto ledger = OpenLedger(ctx);
  if (!ledger) return 1;
  ledger->Settle(ctx.App().settings);
  const auto bets = ledger->Bets(from, to);
  std::string error;
  if (!WriteFileAtomic(args[0], LedgerCsv(bets), &error)) {
    *ctx.err << "jvtool ledger: " << error << "\n";
    return 1;
  }
  *ctx.out << bets.size() << " bets written to " << args[0] << "\n";
  return 0;
}

int Show(Context& ctx, Args args) {
  std::string from, to, by;
  if (!TakePeriod(ctx, args, &from, &to)) return 2;
  // --by is read after the period options. Any argument left over after that is a usage error.
  const bool grouped = TakeOption(args, "--by", by);
  static const std::pair<const char*, LedgerBy> kBy[] = {
      {"day", LedgerBy::Day}, {"month", LedgerBy::Month}, {"type", LedgerBy::Type}, {"venue", LedgerBy::Venue}};
  // chosen points into the static table, so the pointer stays valid for the grid call below.
  const LedgerBy* chosen = nullptr;
  for (const auto& [name, value] : kBy)
    if (by == name) chosen = &value;
  if (!args.empty() || (grouped && !chosen)) {
    *ctx.err << kUsage;
    return 2;
  }
  auto ledger = OpenLedger(ctx);
  if (!ledger) return 1;
  // The figures are those of the payouts in the store now.
  ledger->Settle(ctx.App().settings);
  const auto bets = ledger->Bets(from, to);
  *ctx.out << GridTsv(grouped ? LedgerSumGrid(bets, *chosen) : LedgerBetGrid(bets));
  return 0;
}

int LedgerCommand(Context& ctx, const Args& args) {
  // The first word picks the subcommand. Anything else, including a leading option, goes to Show
  // with all arguments.
  if (!args.empty() && args[0] == "import") return Import(ctx, Args(args.begin() + 1, args.end()));
  if (!args.empty() && args[0] == "settle") return Settle(ctx, Args(args.begin() + 1, args.end()));
  if (!args.empty() && args[0] == "export") return Export(ctx, Args(args.begin() + 1, args.end()));
  return Show(ctx, args);
}

Register ledger("ledger",
                "ledger [--date D | --month YYYYMM] [--by day|month|type|venue] | import FILE.bet | settle | export "
                "FILE.csv   the bet ledger: bets with results, payouts and balance, or their sums, as TSV",
                LedgerCommand);

}  // namespace
}  // namespace harbrook::tool
