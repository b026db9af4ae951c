#pragma once
// Loads the record store (race, master and realtime trees) into the analysis database. A file whose
// size and modification time are as at the last load is not read again; the others are read through
// RecordFile and their records put by key (newer wins). Commits every few thousand records, so a
// killed load keeps what it committed and the next load goes on from there.
#include <functional>
#include <string>

#include "analysis/record_db.h"
#include "config/settings.h"

namespace harbrook {

struct StoreLoadResult {
  bool ok = false;
  std::string error;
  long long files = 0, unchangedFiles = 0;
};

// progress gets the number of files looked at so far.
StoreLoadResult LoadStore(RecordDb& db, const Settings& settings, const std::function<void(long long)>& progress = {});

}  // namespace harbrook
