#pragma once
// The download sessions: open a JV-Link download, wait until its files are fetched, read record after
// record into the store, close. JvTOKU stores accumulated data (and rewrites Jvinfo.txt for "RACE"),
// JvRACE writes only the week's race records to Jvinfo.txt, JvODDS stores one realtime download.
// Progress goes to the form's labels and status bar, failures to its message boxes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "config/app_context.h"
#include "jvlink/download_form.h"
#include "store/record_store.h"

namespace harbrook {

// What JVOpen tells of an accumulated download.
struct OpenCounts {
  int readCount = 0, downloadCount = 0;
  std::string lastFileTimestamp;
};

class JvTOKU {
 public:
  explicit JvTOKU(const AppContext& app) : app_(app) {}

  // One accumulated download into the store. True when the read loop reached the end of the data.
  bool JvOpen(const std::string& fromTime, const std::string& dataspec, int32_t option, DownloadForm& form);
  void StopMode() { stop_ = -1; }

  int ReadCount() const { return counts_.readCount; }
  int DownloadCount() const { return counts_.downloadCount; }
  const std::string& LastFileTimestamp() const { return counts_.lastFileTimestamp; }
  int SkippedRecords() const { return skipped_; }

 private:
  bool Jv_ReadLoop(DownloadForm& form);

  const AppContext& app_;
  OpenCounts counts_;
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
  OpenCounts counts_;
  int16_t stop_ = 0;
  int skipped_ = 0;
};

class JvODDS {
 public:
  explicit JvODDS(const AppContext& app) : app_(app) {}

  // One realtime download; raceFlag 1 also stores realtime RA and SE records. True when the read
  // loop reached the end of the data and every record was stored; records a file error kept out of
  // the store are counted and reported in LabelJV(0), the status bar and the failure kept on show.
  bool JvOpen(const std::string& dataspec, const std::string& key, int16_t raceFlag, DownloadForm& form);
  void StopMode() { stop_ = -1; }
  int SkippedRecords() const { return skipped_; }
  int NotStoredRecords() const { return notStored_; }

 private:
  bool Rt_ReadLoop(DownloadForm& form);

  const AppContext& app_;
  std::string dataspec_, key_;
  int16_t raceFlag_ = 0;
  int16_t stop_ = 0;
  int skipped_ = 0;
  int notStored_ = 0;
  StoreResult lostTo_;  // the last file error that kept records out of the store
};

// The steps of the accumulated download pattern, shared by the classes above and the owner window's
// own download of owner records.
//
// JVOpen: on success "JvOpen正常終了:0" and the counts in the labels; on failure JVClose,
// "JvOpenエラー:" & code and the error text in the labels, and (errorsInBox) a message box.
bool OpenAccumulated(DownloadForm& form, const std::string& dataspec, const std::string& fromTime, int32_t option,
                     bool errorsInBox, OpenCounts& counts);
// Polls JVStatus until JV-Link has fetched every file, the texts in LabelJV(label). False when
// JV-Link reported an error (nothing is to be read then).
// request names the download in the failure a window keeps on show.
bool WaitForDownload(DownloadForm& form, int label, int downloadCount, const int16_t& stop,
                     const std::string& request = "");
// How the read loop reports: read errors in a message box or in LabelJV(0); each record's ID and
// creation date in LabelJV(1) or not at all.
struct ReadLoopStyle {
  bool errorsInBox = true;
  bool showRecords = true;
  std::string request;  // what was asked for, for the failure kept on show ("RACE")
};
// Reads until the end of the data (true), an error, or stop set (checked before every read).
// onRecord gets each record (without CR LF) and returns true when it skipped the rest of the
// current file, which advances the file counter of the progress text.
bool AccumulatedReadLoop(DownloadForm& form, int readCount, const int16_t& stop, ReadLoopStyle style,
                         const std::function<bool(std::string_view)>& onRecord);

// The text that reports records the store refused (a field unfit for a file name, a wrong length).
std::string SkippedRecordsText(int count);
// The text that reports records a file error (a full disk, a folder that cannot be written) kept
// out of the store.
std::string NotStoredText(int count);
// The text that says Jvinfo.txt was kept because the read loop did not reach its end.
extern const char* const kJvinfoKeptText;
// The text that says Jvinfo.txt was kept because the new one could not be written.
extern const char* const kJvinfoNotWrittenText;

}  // namespace harbrook
