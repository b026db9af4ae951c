#pragma once
// The download sessions: open a JV-Link download, wait until its files are fetched, read record after
// record into the store, close. JvTOKU stores accumulated data (and rewrites Jvinfo.txt for "RACE"),
// JvRACE writes only the week's race records to Jvinfo.txt, JvODDS stores one realtime download.
// Progress goes to the form's labels and status bar, failures to its message boxes.
#include <cstdint>
#include <string>

#include "jvlink/download_form.h"
#include "config/app_context.h"

namespace harbrook {

class JvTOKU {
 public:
  explicit JvTOKU(const AppContext& app) : app_(app) {}

  // One accumulated download into the store. True when the read loop reached the end of the data.
  bool JvOpen(const std::string& fromTime, const std::string& dataspec, int32_t option, DownloadForm& form);
  void StopMode() { stop_ = -1; }

  int ReadCount() const { return readCount_; }
  int DownloadCount() const { return downloadCount_; }
  const std::string& LastFileTimestamp() const { return lastFileTimestamp_; }
  int SkippedRecords() const { return skipped_; }

 private:
  bool Jv_ReadLoop(DownloadForm& form);

  const AppContext& app_;
  int readCount_ = 0, downloadCount_ = 0;
  std::string lastFileTimestamp_;
  std::string dataspec_, fromTime_;
  int32_t option_ = 0;
  int16_t stop_ = 0;
  int skipped_ = 0;
};

class JvRACE {
 public:
  explicit JvRACE(const AppContext& app) : app_(app) {}

  // The week's race records into Jvinfo.txt. True when the read loop reached the end of the data.
  bool JvOpen(DownloadForm& form);
  void StopMode() { stop_ = -1; }
  int SkippedRecords() const { return skipped_; }

  // "yyyy0101000000" of this year, or of last year from 1 to 3 January.
  static std::string FromTime(const DateTime& now);

 private:
  bool Jvinfo_ReadLoop(DownloadForm& form);

  const AppContext& app_;
  int readCount_ = 0, downloadCount_ = 0;
  std::string lastFileTimestamp_;
  int16_t stop_ = 0;
  int skipped_ = 0;
};

class JvODDS {
 public:
  explicit JvODDS(const AppContext& app) : app_(app) {}

  // One realtime download; raceFlag 1 also stores realtime RA and SE records.
  bool JvOpen(const std::string& dataspec, const std::string& key, int16_t raceFlag, DownloadForm& form);
  void StopMode() { stop_ = -1; }
  int SkippedRecords() const { return skipped_; }

 private:
  bool Rt_ReadLoop(DownloadForm& form);

  const AppContext& app_;
  std::string dataspec_, key_;
  int16_t raceFlag_ = 0;
  int16_t stop_ = 0;
  int skipped_ = 0;
};

// The text that reports records the store refused (a field unfit for a file name, a wrong length).
std::string SkippedRecordsText(int count);
// The text that says Jvinfo.txt was kept because the read loop did not reach its end.
extern const char* const kJvinfoKeptText;

}  // namespace harbrook
