#pragma once
// JV-Link downloads straight into the analysis database, without the record store: the set-up
// download of years of history (option 4: JV-Link's set-up without its dialog) and the normal
// incremental download (option 1) from the last time stamp stored per dataspec. Each finished
// JV-Link file is one transaction, recorded with its name and time stamp; a run that was killed or
// failed goes on from the last committed file, skipping those already in.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "analysis/record_db.h"
#include "jvlink/jvlink.h"
#include "platform/event_pump.h"

namespace harbrook {

struct DownloadProgress {
  std::string dataspec;
  int filesDone = 0, filesTotal = 0;
  long long records = 0;
  double recordsPerSecond = 0;
  double secondsLeft = -1;  // -1: not known yet
};

struct DownloadOptions {
  int stallSeconds = 60;     // no progress for this long closes the session
  bool skipBigOdds = false;  // leave out trio and trifecta odds (O5, O6), the largest records
  std::function<void(const DownloadProgress&)> progress;
  const std::atomic<bool>* stop = nullptr;  // set: end after the current file
  EventPump* pump = nullptr;                // a window's: its events run while the download waits and reads
};

struct DownloadResult {
  bool ok = false;
  std::string error;
  int files = 0, skippedFiles = 0;  // skippedFiles: already in, or left out
  int damagedFiles = 0;
};

// The set-up: every dataspec from fromDate (yyyymmdd). resume takes the from-date, dataspecs and
// options of the unfinished set-up stored in the database when they are not given; without resume
// an unfinished set-up is an error that says so.
DownloadResult SetupDownload(RecordDb& db, JVLink& jv, std::string fromDate, std::vector<std::string> specs,
                             bool resume, DownloadOptions options);
// The incremental download of every dataspec the database was set up with.
DownloadResult UpdateDownload(RecordDb& db, JVLink& jv, DownloadOptions options);

// The dataspecs a set-up takes when none are given.
std::vector<std::string> DefaultSetupSpecs();

}  // namespace harbrook
