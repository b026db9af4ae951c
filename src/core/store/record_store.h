#pragma once
// The local record store: one small CP932 file per record in the race tree (DenDir), the master tree
// (UmaDir) and the realtime tree (OdzDir), plus the realtime multi-record files (WE and the ".odz"
// odds series). Every field that becomes part of a path is checked (digits, or letters and digits
// for codes) before the path is built; a record that fails is rejected and nothing is written.
// Replaced files go through WriteFileAtomic.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "platform/atomic_file.h"
#include "platform/os.h"

namespace harbrook {

enum class StoreOutcome {
  Written,    // a new file, or a replaced one
  Unchanged,  // the stored record is as new or newer; or a deletion notice for a file not there
  Deleted,    // a deletion notice removed the file
  Ignored,    // a record this writer does not store
  Rejected,   // a field that names the file failed its check, or the record has a wrong length
  Failed,     // a file operation failed (error tells which)
};

struct StoreResult {
  StoreOutcome outcome = StoreOutcome::Ignored;
  std::filesystem::path path;  // the file concerned
  std::string reason;          // Rejected: the field that failed its check
  int systemError = 0;         // Failed: the errno of the operation
};

// Where a record goes: a folder and a file name in it.
struct StoreTarget {
  enum Kind { kNone, kUnsafe, kFile } kind = kNone;
  std::string folder, name;
  std::string reason;  // kUnsafe: the field that failed its check
  std::filesystem::path Path() const { return os::PathOf(folder) / name; }
};

// The file of a record in the race or master tree (accumulated downloads).
StoreTarget AccumulatedTarget(const Settings& settings, std::string_view record);
// The second copy of an SE record in the horse's folder (supplementary downloads "RCVN", "TCVN").
StoreTarget HorseSeTarget(const Settings& settings, std::string_view record);
// The single-record file of a record in the realtime tree.
StoreTarget RealtimeTarget(const Settings& settings, std::string_view record);
// The ".odz" series of an odds record (O1 to O6).
StoreTarget OdzTarget(const Settings& settings, std::string_view record);
// The day's WE file of a venue.
StoreTarget WeTarget(const Settings& settings, std::string_view record);
// The silks bitmap of a BN record.
StoreTarget SilksTarget(const Settings& settings, std::string_view record);

// Removes the temporary files that killed runs left: in the program folder itself (Jvinfo.txt,
// Harbrook.ini, MyHouse.txt are replaced there) every time, in the race, master and realtime trees
// once a day (walking a large tree on every writing command costs seconds), told by a marker file
// in each tree's top folder.
void SweepStaleFiles(const Settings& settings, const std::filesystem::path& programFolder);

// The marker whose modification time tells when a tree was last swept.
inline constexpr const char* kSweptMarker = ".harbrook-swept";

class RecordStore {
 public:
  // Draws an owner's silks picture from its description into a bitmap file at path.
  using DrawSilks = std::function<void(const std::string& description, const std::string& path)>;

  // silks: how owners' silks pictures are made (none: no pictures).
  explicit RecordStore(const Settings& settings, DrawSilks silks = {});

  // Stores one accumulated record (without its CR LF) of a download of dataspec.
  StoreResult Jv_SaveRecord(std::string_view record, std::string_view dataspec);
  // Stores one realtime record in the realtime tree (one record per file).
  StoreResult Rt_SaveRecord(std::string_view record);

  const Settings& settings() const { return settings_; }
  // The folders this store has written into; synced when the store ends.
  FolderHandles& Folders() { return folders_; }

 private:
  // Writes record to the target unless the stored record is newer (or as new, unless
  // sameDateReplaces); a deletion notice (data category "0") removes the file.
  StoreResult SaveSingle(const StoreTarget& target, std::string_view record, bool sameDateReplaces);
  void MakeSilks(std::string_view record);

  const Settings& settings_;
  DrawSilks silks_;
  FolderHandles folders_;
};

// The realtime dataspecs whose odds records go to the ".odz" series: the current odds ("0B30", and
// "0B31", "0B32" for one bet type) and the time series ("0B41" win, place and bracket quinella,
// "0B42" quinella), which deliver every snapshot announced so far.
bool IsOddsSeriesSpec(std::string_view dataspec);
bool IsOddsTimeSeriesSpec(std::string_view dataspec);

// The storing part of the realtime read loop for one download: by dataspec, records go to the ".odz"
// series (the dataspecs above; a time series merges each snapshot in at its place, replacing one of
// the same announcement time), the WE files ("0B14") or single files (Rt_SaveRecord). The multi-record file being
// built stays open (in memory) until a record of another file arrives, NewFile() is called (JV-Link
// started a new file) or the writer is closed; then it is written whole, atomically. A snapshot that
// could not be stored can never be fetched again, so a file error does not stop the writer but is
// counted: NotStored() records were lost, LastFailure() tells the last file and error.
class RtRecordWriter {
 public:
  RtRecordWriter(RecordStore& store, std::string dataspec, int16_t raceFlag);
  ~RtRecordWriter();
  RtRecordWriter(const RtRecordWriter&) = delete;
  RtRecordWriter& operator=(const RtRecordWriter&) = delete;

  StoreResult Store(std::string_view record);
  void NewFile();
  void Close();

  // Records of this writer that a file error kept out of the store (a multi-record file counts
  // every record it held), and the last such failure (outcome Failed, its path and errno).
  int NotStored() const { return notStored_; }
  const StoreResult& LastFailure() const { return lastFailure_; }

 private:
  StoreResult StoreOdds(std::string_view record);
  StoreResult StoreTimeSeries(const StoreTarget& target, std::string_view record, bool deletion);
  StoreResult StoreWeather(std::string_view record);
  // Starts the output file of a target; odds series are read back under the folder's series lock.
  void Begin(const StoreTarget& target);

  RecordStore& store_;
  std::string dataspec_;
  int16_t raceFlag_;
  StoreTarget out_;  // the output file; an empty name: none open
  std::string outBytes_;
  int outRecords_ = 0;  // the records of this download in outBytes_
  bool outLatestOnly_ = false;
  int notStored_ = 0;
  StoreResult lastFailure_;
  int seriesLock_ = -1;  // held from reading a series back until it is written
};

}  // namespace harbrook
