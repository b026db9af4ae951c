// jvtool save DATASPEC RECORDS, jvtool rtsave DATASPEC RECORDS: store the records of a CP932 file
// (one per line) as an accumulated download or as the realtime read loop would.
#include <iostream>
#include <map>

#include "jvlink/downloads.h"
#include "jvlink/jv_error.h"
#include "jvlink/local_service.h"
#include "platform/atomic_file.h"
#include "platform/sjis.h"
#include "store/record_store.h"
#include "tool.h"

namespace harbrook::tool {
namespace {

// Splits on '\n' and strips one trailing '\r' from each line. A final newline adds no empty line,
// but "a\n\nb" gives "a", "", "b". Empty lines are kept so line numbers match the file.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t nl = bytes.find('\n', start);
    std::string line = bytes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    start = nl == std::string::npos ? bytes.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

int Save(Context& ctx, const Args& args, bool realtime) {
  const char* name = realtime ? "rtsave" : "save";
  if (args.size() != 2) {
    *ctx.err << "usage: jvtool " << name << " DATASPEC RECORDS\n";
    return 2;
  }
  // The file is read before the lock is taken, so an unreadable file exits with 2 and takes no
  // lock.
  auto bytes = ReadFileBytes(args[1]);
  if (!bytes) {
    *ctx.err << "jvtool " << name << ": cannot read " << args[1] << "\n";
    return 2;
  }
  if (!ctx.LockHome(name)) return 1;
  AppContext& app = ctx.App();
  LocalJVLink jv(LoadServiceSettings(app.iniPath, app.home));  // draws the silks pictures
  jv.JVInit(JvSid());
  // Stale files are swept before any record is stored.
  SweepStaleFiles(app.settings, app.home);
  RecordStore store(app.settings, SilksBy(jv));
  // The writer is created and closed in both modes, but records are sent through it only in
  // realtime mode.
  RtRecordWriter writer(store, args[0], 0);

  std::map<StoreOutcome, int> counts;
  int lineNo = 0, status = 0;
  for (const auto& line : Lines(*bytes)) {
    ++lineNo;
    // Empty lines are not stored, but they still count toward lineNo.
    if (line.empty()) continue;
    StoreResult r = realtime ? writer.Store(line) : store.Jv_SaveRecord(line, args[0]);
    ++counts[r.outcome];
    // A rejected record is reported on stdout and the loop goes on. A disk failure stops at the
    // first failing line and sets exit code 1.
    if (r.outcome == StoreOutcome::Rejected) {
      *ctx.out << "skipped\t" << Json("line " + std::to_string(lineNo) + ": " + r.reason) << "\n";
    } else if (r.outcome == StoreOutcome::Failed) {
      *ctx.err << DiskErrorMessage(r.path.string(), FileErrorFor(r.systemError)) << "\n";
      status = 1;
      break;
    }
  }
  writer.Close();
  // The multi-record files of a realtime download are written when they are complete: their
  // failures show only here.
  if (status == 0 && writer.NotStored() > 0) {
    const StoreResult& lost = writer.LastFailure();
    *ctx.err << DiskErrorMessage(lost.path.string(), FileErrorFor(lost.systemError)) << "\n"
             << "jvtool " << name << ": " << NotStoredText(writer.NotStored()) << "\n";
    status = 1;
  }
  *ctx.out << "written\t" << counts[StoreOutcome::Written] << "\n"
           << "unchanged\t" << counts[StoreOutcome::Unchanged] << "\n"
           << "deleted\t" << counts[StoreOutcome::Deleted] << "\n"
           << "ignored\t" << counts[StoreOutcome::Ignored] << "\n"
           << "skipped\t" << counts[StoreOutcome::Rejected] << "\n";
  return status;
}

Register save("save", "save DATASPEC RECORDS   store each line of a CP932 file as an accumulated download would",
              [](Context& c, const Args& a) { return Save(c, a, false); });
Register rtsave("rtsave", "rtsave DATASPEC RECORDS   store each line as the realtime download of DATASPEC would",
                [](Context& c, const Args& a) { return Save(c, a, true); });

}  // namespace
}  // namespace harbrook::tool
