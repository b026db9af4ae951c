/*
 * Runs the three download sessions and the steps they share. Each session first takes the
 * program-wide DownloadSlot, which its destructor gives back only after JVClose, then opens
 * JV-Link and waits for the files. It then reads records until the end of the data, an error or a
 * stop request. stop_ is set from outside through StopMode while the event pump runs, and each
 * loop checks it before every read. Every failure goes through NoteFailure, so only the first one
 * since ClearFailure stays on show.
 */
#include "jvlink/downloads.h"

#include <cerrno>
#include <functional>

#include "codes/bytefield.h"
#include "codes/code_tables.h"
#include "jvdata/layouts.h"
#include "jvlink/jv_error.h"
#include "platform/atomic_file.h"
#include "platform/sjis.h"
#include "store/record_store.h"

namespace harbrook {
namespace {

// The pause between JVRead calls while JV-Link still answers -3.
constexpr int kDownloadWaitMs = 1000;

// The record in the read buffer: its text up to the first CR LF (all of it when there is none).
std::string_view CutRecord(const std::string& buffer) {
  // For a buffer "RA...\r\n" the view is "RA..." without the CR LF; a buffer with no CR LF is
  // returned whole.
  size_t end = buffer.find("\r\n");
  std::string_view r(buffer);
  return end == std::string::npos ? r : r.substr(0, end);
}

// Raw bytes rather than TextOf, so callers can compare the ID with plain literals such as "RA".
std::string RecordIdOf(std::string_view record) { return std::string(RawOf(record, head::kRecordSpec)); }

// Record ID followed by the creation date, as the read progress shows each record.
std::string RecordProgress(std::string_view record) {
  return TextOf(record, head::kRecordSpec) + TextOf(record, head::kMakeDate);
}

// The text of a failed call: JvErrorText and, where JV-Link can say, what it looked for or met.
// -1 from an open says that nothing matches (from a read it is the switch to the next file, which
// the read loops handle and never show).
std::string OpenErrorText(const JVLink& jv, int r) {
  // -1 has no entry of its own here because JvErrorText's table calls it a file switch, which is
  // the read meaning and not the open meaning.
  const std::string text = r == -1 ? std::string("-1 該当データなし") : JvErrorText(r);
  // ErrorDetail describes the last failed call, so it is read here, before the caller's JVClose.
  std::string detail = jv.ErrorDetail();
  return detail.empty() ? text : text + ": " + detail;
}

// The text of a damaged file JVFiledelete has dealt with: deleted, or moved aside where JV-Link
// says it put it.
std::string DamagedFileText(const JVLink& jv, int r, const std::string& fileName) {
  const std::string where = jv.ErrorDetail();
  // An empty ErrorDetail after JVFiledelete is taken to mean the file was deleted; otherwise the
  // detail names where it was moved.
  return "JvReadエラー:" + std::to_string(r) + " " + fileName +
         (where.empty() ? " 異常ファイルを削除" : " 異常ファイルを隔離 (" + where + ")");
}

// A file error in one line, for the failure kept on show.
std::string FileErrorLine(const FileError& error, const std::string& path) {
  return "Err " + std::to_string(error.number) + " " + error.description + " " + path;
}

std::string ReadingText(int i, int readCount) {
  return "データ読込み中．．．(" + std::to_string(i) + "/" + std::to_string(readCount) + ")";
}

}  // namespace

bool WaitForDownload(DownloadForm& form, int label, int downloadCount, const int16_t& stop,
                     const std::string& request) {
  JVLink& jv = form.JVLink1();
  form.SetLabelJV(label, "ダウンロード中・・・");
  for (;;) {
    // Events are pumped before and after each JVStatus, so a stop button pressed during the poll
    // is seen before the next round.
    form.Pump().ProcessEvents();
    int s = jv.JVStatus();
    form.Pump().ProcessEvents();
    if (s < 0) {
      form.SetLabelJV(label, "JVStatusエラー:" + std::to_string(s));
      const std::string detail = jv.ErrorDetail();
      // The failure text repeats the label text and adds any ErrorDetail, because the label is
      // overwritten later.
      form.NoteFailure("JVStatusエラー:" + std::to_string(s) + (detail.empty() ? "" : ": " + detail), request);
      return false;
    }
    form.SetLabelJV(label, "ダウンロード中．．．(" + std::to_string(s) + "/" + std::to_string(downloadCount) + ")");
    // Reaching downloadCount ends the wait, and so does a set stop; both return true because the
    // read loop checks stop itself and leaves before its first read.
    if (s == downloadCount) return true;
    if (stop != 0) return true;  // the read loop leaves at once
  }
}

namespace {

void AppendSkipped(DownloadForm& form, int label, int skipped) {
  if (skipped == 0) return;
  std::string text = form.LabelJV(label);
  // Appends the skipped-records text to whatever the label shows, separated by a space, and writes
  // it alone on an empty label. A count of 0 leaves the label untouched.
  form.SetLabelJV(label, text.empty() ? SkippedRecordsText(skipped) : text + " " + SkippedRecordsText(skipped));
}

}  // namespace

bool OpenAccumulated(DownloadForm& form, const std::string& dataspec, const std::string& fromTime, int32_t option,
                     bool errorsInBox, OpenCounts& counts) {
  JVLink& jv = form.JVLink1();
  // The counts start from zero on every open, so a failed open never leaves the previous
  // download's numbers behind.
  counts = OpenCounts{};
  int r = jv.JVOpen(dataspec, fromTime, option, counts.readCount, counts.downloadCount, counts.lastFileTimestamp);
  if (r != 0) {
    // The error text is built before JVClose so that ErrorDetail still belongs to the open.
    const std::string text = OpenErrorText(jv, r);
    jv.JVClose();
    form.SetLabelJV(0, "JvOpenエラー:" + std::to_string(r));
    form.SetLabelJV(1, text);
    // The heading passed is the code label just set, for example "JvOpenエラー:-301", and the
    // detailed text sits in the second label.
    form.NoteFailure(text, dataspec, form.LabelJV(0));
    if (errorsInBox) form.ShowError(text);
    return false;
  }
  form.SetLabelJV(0, "JvOpen正常終了:0");
  form.SetLabelJV(1,
                  "Read: " + std::to_string(counts.readCount) + " , Download: " + std::to_string(counts.downloadCount));
  return true;
}

bool AccumulatedReadLoop(DownloadForm& form, int readCount, const int16_t& stop, ReadLoopStyle style,
                         const std::function<bool(std::string_view)>& onRecord) {
  JVLink& jv = form.JVLink1();
  // Shows a read failure in a box or in LabelJV(0), depending on the style, and always records it
  // as the failure.
  auto report = [&](const std::string& text) {
    if (style.errorsInBox)
      form.ShowError(text);
    else
      form.SetLabelJV(0, text);
    form.NoteFailure(text, style.request);
  };
  form.SetLabelJV(0, ReadingText(0, readCount));
  int i = 0;
  std::string buffer, fileName;
  for (;;) {
    form.Pump().ProcessEvents();
    // stop is checked before each read, so a stop set by a handler or from another window ends the
    // loop with false before JVRead is called again.
    if (stop != 0) return false;
    buffer.clear();
    int r = jv.JVRead(buffer, fileName);
    if (r == 0) {
      form.SetLabelJV(0, "データ読込み終了．．．(" + std::to_string(i) + "/" + std::to_string(readCount) + ")");
      form.SetLabelJV(1, "JvRead EndOfFile :0");
      return true;
    }
    // A damaged file is deleted or moved aside before the text is built, so DamagedFileText reads
    // the ErrorDetail of JVFiledelete.
    if (r == -402 || r == -403) {
      jv.JVFiledelete(fileName);
      report(DamagedFileText(jv, r, fileName));
      return false;
    }
    if (r == -3) {
      Api_Wait(form.Pump(), kDownloadWaitMs);
      continue;
    }
    // A file switch advances the file counter. With readCount 3, the progress goes "(0/3)", then
    // "(1/3)" after the first -1.
    if (r == -1) {
      form.SetLabelJV(1, "-1");
      form.SetLabelJV(0, ReadingText(++i, readCount));
      continue;
    }
    if (r < 0) {
      report("JvReadエラー:" + OpenErrorText(jv, r));
      return false;
    }
    std::string_view record = CutRecord(buffer);
    if (style.showRecords) form.SetLabelJV(1, RecordProgress(record));
    // The counter also advances when onRecord skipped the rest of the file with JVSkip, because no
    // -1 may follow for that file.
    if (onRecord(record)) form.SetLabelJV(0, ReadingText(++i, readCount));
  }
}

const char* const kJvinfoKeptText = "読込みが途中で終わったため Jvinfo.txt は更新していません（以前の内容のまま）";
const char* const kJvinfoNotWrittenText = "Jvinfo.txt を書き込めないため更新していません（以前の内容のまま）";

std::string SkippedRecordsText(int count) { return "保存できないレコード" + std::to_string(count) + "件をスキップ"; }

std::string NotStoredText(int count) { return "書込みエラーで保存できなかったレコード" + std::to_string(count) + "件"; }

// ---- JvTOKU ----

bool JvTOKU::JvOpen(const std::string& fromTime, const std::string& dataspec, int32_t option, DownloadForm& form) {
  // Stale files are swept before the slot is tried, so the sweep also runs when the request is
  // then refused.
  SweepStaleFiles(app_.settings, app_.home);
  // The slot is held until this function returns, so it covers JVClose too.
  DownloadSlot slot(form);
  if (!slot.Acquired()) return false;
  stop_ = 0;
  skipped_ = 0;
  fromTime_ = fromTime;
  dataspec_ = dataspec;
  option_ = option;
  form.SetLabelJV(0, "ダウンロード");
  form.SetLabelJV(1, dataspec);

  if (!OpenAccumulated(form, dataspec, fromTime, option, /*errorsInBox=*/true, counts_)) return false;
  bool ended = false;
  // With nothing to download the wait is skipped; a JVStatus error returns false and skips the
  // read loop, but JVClose still runs.
  if (counts_.downloadCount == 0 || WaitForDownload(form, 1, counts_.downloadCount, stop_, dataspec))
    ended = Jv_ReadLoop(form);
  form.JVLink1().JVClose();
  return ended;
}

bool JvTOKU::Jv_ReadLoop(DownloadForm& form) {
  JVLink& jv = form.JVLink1();
  RecordStore store(app_.settings, SilksBy(jv));
  const bool race = dataspec_ == "RACE";
  std::string meeting;
  ReadLoopStyle style;
  style.request = dataspec_;
  // The handler always returns false: this loop never calls JVSkip, so only -1 advances the file
  // counter.
  bool ended = AccumulatedReadLoop(form, counts_.readCount, stop_, style, [&](std::string_view record) {
    StoreResult s = store.Jv_SaveRecord(record, dataspec_);
    if (s.outcome == StoreOutcome::Failed) {
      const FileError error = FileErrorFor(s.systemError);
      form.ShowError(DiskErrorMessage(s.path.string(), error));
      form.NoteFailure(FileErrorLine(error, s.path.string()), dataspec_);
      // A disk failure is shown once and then stops the loop before the next read; the record that
      // failed is still considered for the race list below.
      stop_ = -1;
    } else if (s.outcome == StoreOutcome::Rejected) {
      ++skipped_;
      return false;
    }
    // Only RA records of a "RACE" download are collected, each followed by CR LF, to build the new
    // Jvinfo.txt.
    if (race && RecordIdOf(record) == "RA") meeting.append(record).append("\r\n");
    return false;
  });
  AppendSkipped(form, 0, skipped_);

  if (race) {
    // Jvinfo.txt is the week's race list: a partial one would hide races, so it is replaced only
    // by a complete read.
    if (!ended) {
      form.SetLabelJV(1, kJvinfoKeptText);
    } else {
      // errno is cleared so FileErrorFor sees the write's own error. A failure that leaves errno
      // at 0 falls to the default case, number 52.
      errno = 0;
      // One extra CR LF ends the list after the last record's own CR LF.
      if (!WriteFileAtomic(app_.JvinfoPath(), meeting + "\r\n")) {
        const FileError error = FileErrorFor(errno);
        form.ShowError(DiskErrorMessage(app_.JvinfoPath().string(), error));
        form.NoteFailure(FileErrorLine(error, app_.JvinfoPath().string()), dataspec_);
        form.SetLabelJV(1, kJvinfoNotWrittenText);
        // Returns false even though the read ended, because the race list on disk is still the old
        // one.
        return false;  // the week's race list is not what was downloaded
      }
    }
  }
  return ended;
}

// ---- JvRACE ----

std::string JvRACE::FromTime(const DateTime& now) {
  int year = now.date.year;
  // The week's races may still belong to last year at New Year. 2 January 2024 gives
  // "20230101000000"; 4 January 2024 gives "20240101000000".
  if (now.date.month == 1 && now.date.day <= 3) --year;
  return std::to_string(year) + "0101000000";
}

bool JvRACE::JvOpen(DownloadForm& form) {
  SweepStaleFiles(app_.settings, app_.home);
  DownloadSlot slot(form);
  if (!slot.Acquired()) return false;
  stop_ = 0;
  skipped_ = 0;
  std::string from = FromTime(app_.clock.Now());
  form.SetLabelJV(0, "ダウンロード");
  form.SetLabelJV(1, "RACE");
  // Open errors go to the labels only, not to a message box, because errorsInBox is false; option
  // 2 is passed to JVOpen as given.
  if (!OpenAccumulated(form, "RACE", from, 2, /*errorsInBox=*/false, counts_)) return false;
  bool ended = false;
  if (counts_.downloadCount == 0 || WaitForDownload(form, 0, counts_.downloadCount, stop_, "RACE"))
    ended = Jvinfo_ReadLoop(form);
  form.JVLink1().JVClose();
  return ended;
}

bool JvRACE::Jvinfo_ReadLoop(DownloadForm& form) {
  JVLink& jv = form.JVLink1();
  std::string lines;
  const ReadLoopStyle style{.errorsInBox = false, .request = "RACE"};
  bool ended = AccumulatedReadLoop(form, counts_.readCount, stop_, style, [&](std::string_view record) {
    // Returning true after JVSkip advances the file counter, because the rest of a file that is
    // not RA is not read.
    if (RecordIdOf(record) != "RA") {
      jv.JVSkip();
      return true;
    }
    // Keys in Jvinfo.txt become file names later: the same checks as the store's.
    if (AccumulatedTarget(app_.settings, record).kind == StoreTarget::kFile) {
      lines.append(record).append("\r\n");
    } else {
      ++skipped_;
    }
    return false;
  });
  AppendSkipped(form, 0, skipped_);
  // Written beside the old file and put in place only after a complete read.
  if (!ended) {
    form.SetLabelJV(1, kJvinfoKeptText);
  } else {
    errno = 0;
    if (!WriteFileAtomic(app_.JvinfoPath(), lines)) {
      const FileError error = FileErrorFor(errno);
      form.SetLabelJV(1, kJvinfoNotWrittenText);
      // A failed write shows no message box here; the label text and the file error are kept
      // together as the failure.
      form.NoteFailure(std::string(kJvinfoNotWrittenText) + " " + FileErrorLine(error, app_.JvinfoPath().string()),
                       "RACE");
      return false;
    }
  }
  return ended;
}

// ---- JvODDS ----

bool JvODDS::JvOpen(const std::string& dataspec, const std::string& key, int16_t raceFlag, DownloadForm& form) {
  SweepStaleFiles(app_.settings, app_.home);
  DownloadSlot slot(form);
  if (!slot.Acquired()) return false;
  stop_ = 0;
  skipped_ = 0;
  notStored_ = 0;
  dataspec_ = dataspec;
  key_ = key;
  raceFlag_ = raceFlag;
  form.SetLabelJV(0, "ダウンロード");
  JVLink& jv = form.JVLink1();
  // A realtime open has no read or download counts and no JVStatus wait, so reading starts at
  // once.
  int r = jv.JVRTOpen(dataspec, key);
  bool ended = false;
  if (r != 0) {
    const std::string text = OpenErrorText(jv, r);
    jv.JVClose();
    form.SetLabelJV(0, text);
    // -1 only says there is no data for the key yet (no payouts before the races are run).
    if (r != -1) form.NoteFailure(text, dataspec + " " + key);
  } else {
    ended = Rt_ReadLoop(form);
    jv.JVClose();
    if (notStored_ > 0) {
      // A snapshot missed now can never be fetched again: the user must hear of it.
      const FileError error = FileErrorFor(lostTo_.systemError);
      const std::string text = NotStoredText(notStored_) + " " + FileErrorLine(error, lostTo_.path.string());
      // Skipped and not-stored counts share LabelJV(0), skipped first, separated by a space.
      form.SetLabelJV(0, skipped_ ? SkippedRecordsText(skipped_) + " " + text : text);
      form.SetStatusPanel(2, NotStoredText(notStored_));
      form.NoteFailure(text, dataspec + " " + key);
    } else {
      form.SetLabelJV(0, skipped_ ? SkippedRecordsText(skipped_) : std::string());
    }
  }
  form.SetLabelJV(1, "");
  // A read that ended still returns false when any record was kept out of the store by a file
  // error.
  return ended && notStored_ == 0;
}

bool JvODDS::Rt_ReadLoop(DownloadForm& form) {
  JVLink& jv = form.JVLink1();
  RecordStore store(app_.settings, SilksBy(jv));
  RtRecordWriter writer(store, dataspec_, raceFlag_);
  bool ended = false;
  std::string buffer, fileName;
  for (;;) {
    form.Pump().ProcessEvents();
    // Breaking out rather than returning lets writer.Close and the copying of the counts below run
    // on every exit.
    if (stop_ != 0) break;
    buffer.clear();
    int r = jv.JVRead(buffer, fileName);
    if (r == 0) {
      ended = true;
      break;
    }
    if (r == -402 || r == -403) {
      jv.JVFiledelete(fileName);
      form.NoteFailure(DamagedFileText(jv, r, fileName), dataspec_ + " " + key_);
      break;
    }
    if (r == -3) {
      Api_Wait(form.Pump(), kDownloadWaitMs);
      continue;
    }
    if (r == -1) {
      // The writer is told each file switch; this loop keeps no file counter.
      writer.NewFile();
      continue;
    }
    if (r < 0) {
      form.NoteFailure("JvReadエラー:" + OpenErrorText(jv, r), dataspec_ + " " + key_);
      break;
    }

    std::string_view record = CutRecord(buffer);
    std::string id = RecordIdOf(record);
    std::string dateKey = TextOf(record, head::kRaceDate);
    std::string venue = Venue_Name(RawOf(record, head::kJyoCD));
    // Odds-series specs show date, venue and race number with "R"; other specs show the record
    // kind's prefix, then the date and venue.
    std::string status = IsOddsSeriesSpec(dataspec_) ? dateKey + venue + TextOf(record, head::kRaceNum) + "R"
                                                     : SjisToUtf8(RecordId_Prefix(id)) + dateKey + venue;
    form.SetStatusPanel(2, status);
    form.SetLabelJV(1, status);
    if (dataspec_ == "0B14") form.SetLabelJV(0, SjisToUtf8(RecordId_Prefix(id)) + dateKey);
    // Only Rejected outcomes are counted here; write failures are counted by the writer and read
    // through NotStored after Close.
    if (writer.Store(record).outcome == StoreOutcome::Rejected) ++skipped_;
  }
  writer.Close();
  notStored_ = writer.NotStored();
  lostTo_ = writer.LastFailure();
  return ended;
}

}  // namespace harbrook
