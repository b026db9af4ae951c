#include "store/record_store.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <system_error>
#include <unordered_set>

#include "codes/bytefield.h"
#include "codes/code_tables.h"
#include "codes/keys.h"
#include "codes/number.h"
#include "jvdata/layouts.h"
#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/os.h"
#include "store/store_paths.h"

namespace harbrook {
namespace fs = std::filesystem;

namespace {

std::string Cut(std::string_view record, const FieldDef& f) { return std::string(RawOf(record, f)); }

// Cuts the fields that name a file, checking each; the first failure is kept as the reason.
class KeyFields {
 public:
  explicit KeyFields(std::string_view record) : r_(record) {}
  // The field when it is exactly its width of digits.
  std::string Digits(const FieldDef& f) {
    std::string v = Cut(r_, f);
    if (static_cast<int>(v.size()) != f.width || !IsDigits(v)) Fail(f);
    return v;
  }
  // The field when it is exactly its width of ASCII letters and digits.
  std::string Code(const FieldDef& f) {
    std::string v = Cut(r_, f);
    if (static_cast<int>(v.size()) != f.width || !IsAlnum(v)) Fail(f);
    return v;
  }
  // The race key of a race-level record: its date (a real one), venue and race number; the year
  // is checked on its own first where the year names a folder.
  std::optional<RaceKey> Race(bool year) {
    if (year) Digits(head::kYear);
    std::string date = Digits(head::kRaceDate), venue = Digits(head::kJyoCD), race = Digits(head::kRaceNum);
    std::optional<RaceKey> key = RaceKey::FromParts(date, venue, race);
    if (!key) Fail(head::kRaceDate);
    return key;
  }
  bool ok() const { return reason_.empty(); }
  StoreTarget Target(const StorePlace& place) const {
    if (!ok()) return StoreTarget{StoreTarget::kUnsafe, {}, {}, reason_};
    if (place.empty()) return StoreTarget{StoreTarget::kNone, {}, {}, {}};
    return StoreTarget{StoreTarget::kFile, place.folder, place.name, {}};
  }

 private:
  void Fail(const FieldDef& f) {
    if (reason_.empty()) reason_ = f.name;
  }
  std::string_view r_;
  std::string reason_;
};

std::string RecordIdOf(std::string_view record) { return Cut(record, head::kRecordSpec); }
std::string KubunOf(std::string_view record) { return Cut(record, head::kDataKubun); }

bool OneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
  for (auto i : ids)
    if (i == id) return true;
  return false;
}

StoreTarget WrongLength(std::string_view record) {
  return StoreTarget{StoreTarget::kUnsafe, {}, {}, "record length " + std::to_string(record.size() + 2)};
}

// The file of a race-level record (runner-level with a horse number field) in a race-day tree.
StoreTarget RaceDayFile(const StorePaths& paths, StoreTree tree, std::string_view record, const FieldDef* umaban) {
  KeyFields k(record);
  const std::optional<RaceKey> key = k.Race(/*year=*/true);
  const std::string uu = umaban ? k.Digits(*umaban) : std::string();
  if (!k.ok()) return k.Target({});
  const std::string id = RecordIdOf(record);
  if (!umaban) return k.Target(paths.RaceFile(tree, id, *key));
  return k.Target(paths.RunnerFile(tree, id, *key, ParseInt(uu)));
}

std::string LastLine(const std::string& bytes) {
  size_t end = bytes.size();
  while (end > 0 && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r')) --end;
  size_t start = bytes.rfind('\n', end == 0 ? 0 : end - 1);
  start = (start == std::string::npos || start >= end) ? 0 : start + 1;
  if (end == 0) return {};
  return bytes.substr(start, end - start);
}

StoreResult Failure(const fs::path& path, int systemError) {
  StoreResult r;
  r.outcome = StoreOutcome::Failed;
  r.path = path;
  r.systemError = systemError;
  return r;
}

}  // namespace

StoreTarget AccumulatedTarget(const Settings& s, std::string_view record) {
  std::string id = RecordIdOf(record);
  const bool race =
      OneOf(id, {"TK", "RA", "HR", "H1", "H6", "O1", "O2", "O3", "O4", "O5", "O6", "WH", "AV", "JC", "TC", "CC", "DM"});
  const bool master = OneOf(id, {"SE", "UM", "CK", "KS", "CH", "BR", "BN", "RC", "HN"});
  if (!race && !master) return {};
  if (!RecordLengthFits(id, record.size() + 2)) return WrongLength(record);
  const StorePaths paths(s);
  if (race) return RaceDayFile(paths, StoreTree::Race, record, nullptr);
  if (id == "SE") return RaceDayFile(paths, StoreTree::Race, record, &se::kUmaban);

  KeyFields k(record);
  if (id == "UM") return k.Target(paths.HorseFile(k.Digits(um::kKettoNum)));
  if (id == "CK") {
    std::string horse = k.Digits(ck::kKettoNum);
    const std::optional<RaceKey> key = k.Race(/*year=*/false);
    return key ? k.Target(paths.HorseRaceStats(horse, *key)) : k.Target({});
  }
  if (id == "KS" || id == "CH" || id == "BN" || id == "BR") {
    // A current-layout breeder code has eight characters; six of them would merge different breeders.
    const bool legacyBr = LayoutOf(id, record.size() + 2) == &br::legacy::kLayout;
    const FieldDef& f = id == "BN"   ? bn::kBanusiCode
                        : id == "BR" ? (legacyBr ? br::legacy::kBreederCode : br::kBreederCode)
                        : id == "KS" ? ks::kKisyuCode
                                     : ch::kChokyosiCode;
    return k.Target(paths.CodeFile(id, k.Code(f)));
  }
  if (id == "RC") {
    std::string v = k.Digits(rc::kJyoCD), d = k.Digits(rc::kKyori), t = k.Digits(rc::kTrackCD);
    return k.Target(paths.CourseRecordFile(v, d, t));
  }
  // HN: the breeding number has 10 digits in the current layout, 8 in the legacy one.
  const bool legacy = LayoutOf(id, record.size() + 2) == &hn::legacy::kLayout;
  return k.Target(paths.BreedingFile(k.Digits(legacy ? hn::legacy::kHansyokuNum : hn::kHansyokuNum)));
}

StoreTarget HorseSeTarget(const Settings& s, std::string_view record) {
  if (RecordIdOf(record) != "SE") return {};
  if (!RecordLengthFits("SE", record.size() + 2)) return WrongLength(record);
  KeyFields k(record);
  std::string horse = k.Digits(se::kKettoNum);
  const std::optional<RaceKey> key = k.Race(/*year=*/false);
  std::string uu = k.Digits(se::kUmaban);
  return key ? k.Target(StorePaths(s).HorseRun(horse, *key, ParseInt(uu))) : k.Target({});
}

StoreTarget RealtimeTarget(const Settings& s, std::string_view record) {
  std::string id = RecordIdOf(record);
  const FieldDef* umaban = nullptr;
  if (id == "SE") {
    umaban = &se::kUmaban;
  } else if (id == "AV") {
    umaban = &av::kUmaban;
  } else if (id == "JC") {
    umaban = &jc::kUmaban;
  } else if (!OneOf(id, {"TK", "RA", "HR", "H1", "H6", "O1", "O2", "O3", "O4", "O5", "O6", "WH", "TC", "CC", "DM"})) {
    return {};
  }
  if (!RecordLengthFits(id, record.size() + 2)) return WrongLength(record);
  return RaceDayFile(StorePaths(s), StoreTree::Realtime, record, umaban);
}

StoreTarget OdzTarget(const Settings& s, std::string_view record) {
  std::string id = RecordIdOf(record);
  if (!OneOf(id, {"O1", "O2", "O3", "O4", "O5", "O6"})) return {};
  if (!RecordLengthFits(id, record.size() + 2)) return WrongLength(record);
  KeyFields k(record);
  const std::optional<RaceKey> key = k.Race(/*year=*/true);
  return key ? k.Target(StorePaths(s).OddsSeries(id, *key)) : k.Target({});
}

StoreTarget WeTarget(const Settings& s, std::string_view record) {
  if (RecordIdOf(record) != "WE") return {};
  if (!RecordLengthFits("WE", record.size() + 2)) return WrongLength(record);
  KeyFields k(record);
  k.Digits(head::kYear);
  std::string date = k.Digits(head::kRaceDate), venue = k.Digits(head::kJyoCD);
  const std::optional<Date> day = ParseDateKey(date);
  if (k.ok() && !day) return StoreTarget{StoreTarget::kUnsafe, {}, {}, head::kRaceDate.name};
  return k.Target(day ? StorePaths(s).WeatherFile(*day, venue) : StorePlace{});
}

StoreTarget SilksTarget(const Settings& s, std::string_view record) {
  if (RecordIdOf(record) != "BN") return {};
  if (TrimmedOf(record, bn::kBanusiCode).empty()) return {};
  KeyFields k(record);
  std::string code = k.Code(bn::kBanusiCode);
  return k.Target(StorePaths(s).SilksPicture(code));
}

void SweepStaleFiles(const Settings& settings, const fs::path& programFolder) {
  static std::unordered_set<std::string> swept;
  if (!programFolder.empty() && swept.insert(programFolder.string()).second)
    SweepStaleTemporaryFiles(programFolder, /*recursive=*/false);
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (const std::string* root : {&settings.DenDir(), &settings.UmaDir(), &settings.OdzDir()}) {
    if (root->empty() || !swept.insert(*root).second) continue;
    const fs::path marker = os::PathOf(*root) / kSweptMarker;
    const auto last = fs::last_write_time(marker, ec);
    if (!ec && now - last < std::chrono::hours(24) && last <= now) continue;
    if (!fs::is_directory(os::PathOf(*root), ec)) continue;  // nothing stored yet
    SweepStaleTemporaryFiles(os::PathOf(*root));
    if (!WriteNewFile(marker, "")) fs::last_write_time(marker, now, ec);
  }
}

RecordStore::RecordStore(const Settings& settings, DrawSilks silks) : settings_(settings), silks_(std::move(silks)) {}

StoreResult RecordStore::SaveSingle(const StoreTarget& t, std::string_view record, bool sameDateReplaces) {
  StoreResult r;
  r.path = t.Path();
  if (KubunOf(record) == "0") {
    std::error_code ec;
    if (!fs::is_directory(t.folder, ec)) {
      r.outcome = StoreOutcome::Unchanged;
      return r;
    }
    int dir = folders_.Open(t.folder);
    if (dir < 0) return Failure(r.path, errno);
    if (folders_.Remove(dir, t.name)) {
      r.outcome = StoreOutcome::Deleted;
    } else if (errno != ENOENT) {
      return Failure(r.path, errno);
    } else {
      r.outcome = StoreOutcome::Unchanged;
    }
    return r;
  }
  int dir = folders_.Open(t.folder);
  if (dir < 0) return Failure(r.path, errno);
  if (folders_.MayHold(dir, t.name)) {
    if (auto stored = FolderHandles::Read(dir, t.name)) {
      std::string storedDate = Cut(LastLine(*stored), head::kMakeDate);
      std::string newDate = Cut(record, head::kMakeDate);
      bool replace = sameDateReplaces ? newDate >= storedDate : newDate > storedDate;
      if (!replace) {
        r.outcome = StoreOutcome::Unchanged;
        return r;
      }
    }
  }
  std::string line;
  line.reserve(record.size() + 2);
  line.append(record).append("\r\n");
  if (!folders_.Write(dir, t.name, line)) return Failure(r.path, errno);
  r.outcome = StoreOutcome::Written;
  return r;
}

StoreResult RecordStore::Jv_SaveRecord(std::string_view record, std::string_view dataspec) {
  StoreTarget t = AccumulatedTarget(settings_, record);
  std::string id = RecordIdOf(record), kubun = KubunOf(record);
  StoreResult r;
  if (t.kind == StoreTarget::kNone) return r;
  if ((id == "RA" || id == "SE") && kubun == "1") return r;
  if (t.kind == StoreTarget::kUnsafe) {
    r.outcome = StoreOutcome::Rejected;
    r.reason = t.reason;
    return r;
  }
  // Supplementary downloads keep a second copy of results in the horse's folder. Both paths are
  // checked before either file is touched.
  StoreTarget copy;
  if (id == "SE" && (dataspec == "RCVN" || dataspec == "TCVN") &&
      (kubun == "0" || kubun == "7" || kubun == "9" || kubun == "A" || kubun == "B")) {
    copy = HorseSeTarget(settings_, record);
    if (copy.kind == StoreTarget::kUnsafe) {
      r.outcome = StoreOutcome::Rejected;
      r.reason = copy.reason;
      return r;
    }
  }
  r = SaveSingle(t, record, /*sameDateReplaces=*/false);
  if (r.outcome == StoreOutcome::Failed) return r;
  if (copy.kind == StoreTarget::kFile) {
    StoreResult second = SaveSingle(copy, record, false);
    if (second.outcome == StoreOutcome::Failed) return second;
  }
  if (id == "BN" && kubun != "0") MakeSilks(record);
  return r;
}

void RecordStore::MakeSilks(std::string_view record) {
  if (!silks_) return;
  std::string description = Cut(record, bn::kFukusyoku);
  if (TrimmedOf(record, bn::kFukusyoku).empty()) return;
  StoreTarget t = SilksTarget(settings_, record);
  if (t.kind != StoreTarget::kFile) return;
  std::error_code ec;
  if (fs::exists(t.Path(), ec)) return;  // an existing picture is never replaced
  if (folders_.Open(t.folder) < 0) return;
  silks_(description, t.Path().string());
}

StoreResult RecordStore::Rt_SaveRecord(std::string_view record) {
  StoreTarget t = RealtimeTarget(settings_, record);
  std::string id = RecordIdOf(record);
  StoreResult r;
  if (t.kind == StoreTarget::kNone) return r;
  if ((id == "RA" || id == "SE") && KubunOf(record) == "1") return r;
  if (t.kind == StoreTarget::kUnsafe) {
    r.outcome = StoreOutcome::Rejected;
    r.reason = t.reason;
    return r;
  }
  return SaveSingle(t, record, /*sameDateReplaces=*/true);
}

// ---- realtime multi-record files ----

namespace {

constexpr int kMaxKeptLines = 9999;

// The rank an odds line holds in its series: the announcement time for interim odds (category "1"),
// else the category itself.
std::string OddsRank(std::string_view line) {
  std::string kubun = Cut(line, head::kDataKubun);
  return kubun == "1" ? Cut(line, odds::kHappyoTime) : kubun;
}

// Calls f(line, rank) for each odds line of a stored series, in order, up to the kept count: line
// ends and blank lines dropped, deletion notices left out.
template <class F>
void ForEachSeriesLine(std::string_view all, F f) {
  int lines = 0;
  size_t start = 0;
  while (start < all.size() && lines < kMaxKeptLines) {
    size_t nl = all.find('\n', start);
    std::string_view line = all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    start = nl == std::string_view::npos ? all.size() : nl + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    ++lines;
    if (Cut(line, head::kDataKubun) == "0") continue;
    f(line, OddsRank(line));
  }
}

// The stored series rebuilt for a new record: the lines that rank below it, in their order, without
// deletion notices.
std::string KeptOddsLines(const std::string& stored, const std::string& newRank) {
  std::string kept;
  ForEachSeriesLine(stored, [&](std::string_view line, const std::string& rank) {
    if (newRank > rank) kept.append(line).append("\r\n");
  });
  return kept;
}

// The lock two writers of a folder's odds series take in turn, from reading a series back to
// writing it, so neither loses the other's snapshots.
int LockSeries(int dir) {
  int fd = os::OpenLockFileAt(dir, ".series.lock");
  if (fd >= 0) os::LockExclusive(fd, /*wait=*/true);
  return fd;
}

// The series with record merged in at its rank: a line of the same rank (the same announcement time,
// or the same later stage) is replaced, lines of a higher rank stay after it. Deletion notices are
// left out, as are lines beyond the kept count.
std::string MergedOddsLines(const std::string& stored, std::string_view record) {
  const std::string newRank = OddsRank(record);
  std::string merged;
  bool placed = false;
  ForEachSeriesLine(stored, [&](std::string_view line, const std::string& rank) {
    if (!placed && !(rank < newRank)) {
      merged.append(record).append("\r\n");
      placed = true;
    }
    if (rank != newRank) merged.append(line).append("\r\n");
  });
  if (!placed) merged.append(record).append("\r\n");
  return merged;
}

}  // namespace

bool IsOddsSeriesSpec(std::string_view dataspec) {
  return dataspec == "0B30" || dataspec == "0B31" || dataspec == "0B32" || IsOddsTimeSeriesSpec(dataspec);
}

bool IsOddsTimeSeriesSpec(std::string_view dataspec) { return dataspec == "0B41" || dataspec == "0B42"; }

RtRecordWriter::RtRecordWriter(RecordStore& store, std::string dataspec, int16_t raceFlag)
    : store_(store), dataspec_(std::move(dataspec)), raceFlag_(raceFlag) {}

RtRecordWriter::~RtRecordWriter() { Close(); }

void RtRecordWriter::NewFile() { Close(); }

void RtRecordWriter::Close() {
  if (!out_.name.empty()) {
    int dir = store_.Folders().Open(out_.folder);
    if (dir < 0 || !store_.Folders().Write(dir, out_.name, outBytes_)) {
      const int error = errno;
      notStored_ += outRecords_;
      lastFailure_ = Failure(out_.Path(), error);
    }
  }
  if (seriesLock_ >= 0) os::Close(seriesLock_);  // closing drops the lock
  seriesLock_ = -1;
  out_ = StoreTarget{};
  outBytes_.clear();
  outRecords_ = 0;
}

void RtRecordWriter::Begin(const StoreTarget& target) {
  Close();
  out_ = target;
}

StoreResult RtRecordWriter::Store(std::string_view record) {
  if (IsOddsSeriesSpec(dataspec_)) return StoreOdds(record);
  std::string id = RecordIdOf(record);
  StoreResult r;
  if (dataspec_ == "0B14") {
    r = id == "WE" ? StoreWeather(record) : store_.Rt_SaveRecord(record);
  } else if (dataspec_ == "0B11" || dataspec_ == "0B12" || dataspec_ == "0B13") {
    if (id == "HR" || id == "DM" || id == "WH" || ((id == "RA" || id == "SE") && raceFlag_ == 1))
      r = store_.Rt_SaveRecord(record);
  }
  if (r.outcome == StoreOutcome::Failed) {
    ++notStored_;
    lastFailure_ = r;
  }
  return r;
}

StoreResult RtRecordWriter::StoreOdds(std::string_view record) {
  StoreResult r;
  StoreTarget t = OdzTarget(store_.settings(), record);
  if (t.kind == StoreTarget::kNone) return r;
  if (t.kind == StoreTarget::kUnsafe) {
    r.outcome = StoreOutcome::Rejected;
    r.reason = t.reason;
    return r;
  }
  if (Cut(record, odds::kHatubaiFlag) != "7") return r;
  r.path = t.Path();
  const bool deletion = Cut(record, head::kDataKubun) == "0";
  if (IsOddsTimeSeriesSpec(dataspec_)) return StoreTimeSeries(t, record, deletion);
  if (t.folder != out_.folder || t.name != out_.name) {
    Begin(t);
    outLatestOnly_ = store_.settings().OdzSave != 0;
    int dir = store_.Folders().Open(t.folder);
    if (dir >= 0 && !outLatestOnly_) {
      // Under the lock the series is always read back: another writer may have made it meanwhile.
      seriesLock_ = LockSeries(dir);
      if (auto stored = FolderHandles::Read(dir, t.name)) outBytes_ = KeptOddsLines(*stored, OddsRank(record));
    }
  } else if (deletion) {
    r.outcome = StoreOutcome::Unchanged;
    return r;
  } else if (outLatestOnly_) {
    // Latest only means one line, also when a download brings two snapshots of the same bet type.
    outBytes_.clear();
  }
  if (!deletion) {
    outBytes_.append(record).append("\r\n");
    outRecords_ = outLatestOnly_ ? 1 : outRecords_ + 1;
  }
  r.outcome = StoreOutcome::Written;
  return r;
}

StoreResult RtRecordWriter::StoreTimeSeries(const StoreTarget& t, std::string_view record, bool deletion) {
  // A time series brings many snapshots of one race, older ones too: each goes to its place in the
  // series by its rank, so the series reads the same whichever download brought a snapshot first.
  StoreResult r;
  r.path = t.Path();
  if (t.folder != out_.folder || t.name != out_.name) {
    Begin(t);
    outLatestOnly_ = store_.settings().OdzSave != 0;
    int dir = store_.Folders().Open(t.folder);
    if (dir >= 0) {
      seriesLock_ = LockSeries(dir);
      if (auto stored = FolderHandles::Read(dir, t.name)) outBytes_ = *stored;
    }
  }
  if (deletion) {
    r.outcome = StoreOutcome::Unchanged;
    return r;
  }
  outBytes_ = MergedOddsLines(outBytes_, record);
  if (outLatestOnly_) outBytes_ = LastLine(outBytes_) + "\r\n";
  outRecords_ = outLatestOnly_ ? 1 : outRecords_ + 1;
  r.outcome = StoreOutcome::Written;
  return r;
}

StoreResult RtRecordWriter::StoreWeather(std::string_view record) {
  StoreResult r;
  StoreTarget t = WeTarget(store_.settings(), record);
  if (t.kind == StoreTarget::kUnsafe) {
    r.outcome = StoreOutcome::Rejected;
    r.reason = t.reason;
    return r;
  }
  r.path = t.Path();
  if (t.folder != out_.folder || t.name != out_.name) Begin(t);
  if (Cut(record, head::kDataKubun) == "0") {
    r.outcome = StoreOutcome::Unchanged;
    return r;
  }
  outBytes_.append(record).append("\r\n");
  ++outRecords_;
  r.outcome = StoreOutcome::Written;
  return r;
}

}  // namespace harbrook
