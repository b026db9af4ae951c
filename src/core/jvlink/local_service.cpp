#include "jvlink/local_service.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "codes/bytefield.h"
#include "codes/keys.h"
#include "codes/race_key.h"
#include "config/ini_keys.h"
#include "jvdata/layouts.h"
#include "platform/atomic_file.h"
#include "platform/clock.h"
#include "platform/os.h"
#include "platform/sjis.h"
#include "silks/silks_bitmap.h"

namespace harbrook {
namespace fs = std::filesystem;

namespace {

// Result codes of JV-Link this service gives.
constexpr int kNoData = -1;
constexpr int kNotInitialised = -201, kStillOpen = -202, kNotOpen = -203;
constexpr int kBadDataspec = -111, kBadFromTime = -112, kBadKey = -114, kBadOption = -115, kBadCombination = -116;
constexpr int kBadFilePath = -118;
constexpr int kWrongKey = -301, kNoKey = -303;
constexpr int kEmptyFile = -402, kBadContent = -403;
// JV-Link reads a record into a buffer of this many characters, CR LF included; a longer line is no
// record of any type.
constexpr size_t kReadBuffer = 120000;
constexpr int kDownloadFailed = -502, kFileNotFound = -503;

const char* const kAccumulatedSpecs[] = {"TOKU", "RACE", "DIFF", "DIFN", "BLOD", "BLDN", "MING",
                                         "SNAP", "SNPN", "SLOP", "WOOD", "YSCH", "HOSE", "HOSN",
                                         "HOYU", "COMM", "TCOV", "TCVN", "RCOV", "RCVN"};
// Data of this week (option 2) exists only for these.
const char* const kWeeklySpecs[] = {"TOKU", "RACE", "TCOV", "TCVN", "RCOV", "RCVN", "SNAP", "SNPN"};
// The supplementary data is not part of a set-up (options 3 and 4).
const char* const kNoSetupSpecs[] = {"TCOV", "TCVN", "RCOV", "RCVN"};
const char* const kRealtimeDayOrRace[] = {"0B11", "0B12", "0B13", "0B14", "0B15", "0B16", "0B17", "0B51"};
const char* const kRealtimeRace[] = {"0B20", "0B30", "0B31", "0B32", "0B33", "0B34", "0B35", "0B36", "0B41", "0B42"};

template <size_t N>
bool In(const char* const (&list)[N], std::string_view s) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* x) { return s == x; });
}

// A time stamp yyyymmddhhmmss that names a real moment.
bool ValidTimestamp(std::string_view t) {
  if (t.size() != 14 || !IsDigits(t)) return false;
  DateTime dt;
  if (!ParseDateTime(std::string(t.substr(0, 12)), dt)) return false;
  return (t[12] - '0') * 10 + (t[13] - '0') < 60;
}

// The time stamp in a feed file name (characters 13 to 26), or empty when the name is not of
// JV-Link's form.
std::string TimestampOf(const std::string& name) {
  if (name.size() != 30 || name.substr(26) != ".jvd") return {};
  if (!IsAlnum(name.substr(0, 4)) || !IsDigits(name.substr(4, 8))) return {};
  std::string ts = name.substr(12, 14);
  return IsDigits(ts) ? ts : std::string();
}

std::vector<fs::directory_entry> JvdFiles(const fs::path& folder) {
  std::vector<fs::directory_entry> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".jvd" && it->is_regular_file(ec)) out.push_back(*it);
  }
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.path().filename().string() < b.path().filename().string(); });
  return out;
}

std::string FirstLine(const std::string& bytes) {
  std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
  return TrimBlanks(line);
}

}  // namespace

ServiceSettings LoadServiceSettings(const fs::path& iniPath, const fs::path& programDir) {
  ServiceSettings s;
  const SettingsFile file = SettingsFile::Load(iniPath);
  std::string feed = file.Text(ini::kFeedDir);
  s.feedDir = os::PathOf(feed.empty() ? std::string(ini::kFeedDir.fallback) : feed);
  if (s.feedDir.is_relative()) s.feedDir = programDir / s.feedDir;
  // Only a key written with an empty value means "no key"; a missing one takes the default.
  s.serviceKey = file.Text(ini::kServiceKey);
  return s;
}

LocalJVLink::LocalJVLink(ServiceSettings settings) : settings_(std::move(settings)) {}

int LocalJVLink::JVInit(const std::string& sid) {
  int r = CheckSoftwareId(sid);
  initialised_ = r == 0;
  return r;
}

int LocalJVLink::CheckService() {
  if (settings_.serviceKey.empty()) return kNoKey;
  std::error_code ec;
  if (!fs::is_directory(settings_.feedDir, ec)) {
    errorDetail_ = settings_.feedDir.string();
    return kFileNotFound;
  }
  if (auto accepted = ReadFileBytes(settings_.feedDir / "servicekey.txt")) {
    if (FirstLine(*accepted) != settings_.serviceKey) return kWrongKey;
  }
  return 0;
}

int LocalJVLink::JVOpen(const std::string& dataspec, const std::string& fromTime, int option, int& readCount,
                        int& downloadCount, std::string& lastFileTimestamp) {
  readCount = downloadCount = 0;
  lastFileTimestamp.clear();
  errorDetail_.clear();
  if (!initialised_) return kNotInitialised;
  if (open_) return kStillOpen;

  // A dataspec is one or more four-letter data kinds run together ("RACEBLOD").
  std::vector<std::string> specs;
  if (dataspec.empty() || dataspec.size() % 4 != 0) return kBadDataspec;
  for (size_t i = 0; i < dataspec.size(); i += 4) {
    specs.push_back(dataspec.substr(i, 4));
    if (!In(kAccumulatedSpecs, specs.back())) return kBadDataspec;
  }
  // From-time, optionally with an end time: "yyyymmddhhmmss" or "yyyymmddhhmmss-yyyymmddhhmmss".
  std::string from = fromTime.substr(0, 14), to;
  if (!ValidTimestamp(from)) return kBadFromTime;
  if (fromTime.size() != 14) {
    if (fromTime.size() != 29 || fromTime[14] != '-' || !ValidTimestamp(fromTime.substr(15))) return kBadFromTime;
    to = fromTime.substr(15);
    if (to < from) return kBadFromTime;
  }
  if (option < 1 || option > 4) return kBadOption;
  for (const auto& s : specs) {
    if (option == 2 && !In(kWeeklySpecs, s)) return kBadCombination;
    if (option >= 3 && In(kNoSetupSpecs, s)) return kBadCombination;
  }
  if (int r = CheckService()) return r;

  std::vector<FeedFile> files;
  for (const auto& s : specs) {
    std::vector<fs::directory_entry> found = JvdFiles(settings_.feedDir / s);
    // A set-up of RACE holds every race from the from-time on. The feed keeps the races of earlier
    // weeks once, in RCVN's files marked "M" (not this week): the set-up takes them first.
    if (option >= 3 && s == "RACE") {
      std::vector<fs::directory_entry> history;
      for (auto& e : JvdFiles(settings_.feedDir / "RCVN"))
        if (e.path().filename().string().substr(3, 1) == "M") history.push_back(std::move(e));
      found.insert(found.begin(), history.begin(), history.end());
    }
    for (const auto& e : found) {
      std::string name = e.path().filename().string();
      std::string ts = TimestampOf(name);
      if (ts.empty() || ts <= from || (!to.empty() && ts > to)) continue;
      files.push_back(FeedFile{e.path(), name});
      lastFileTimestamp = std::max(lastFileTimestamp, ts);
    }
  }
  if (files.empty()) {
    lastFileTimestamp.clear();
    return kNoData;
  }
  files_ = std::move(files);
  readCount = downloadCount = static_cast<int>(files_.size());
  downloaded_ = 0;
  current_ = 0;
  loaded_ = false;
  open_ = true;
  return 0;
}

int LocalJVLink::JVRTOpen(const std::string& dataspec, const std::string& key) {
  errorDetail_.clear();
  if (!initialised_) return kNotInitialised;
  if (open_) return kStillOpen;
  const bool raceOnly = In(kRealtimeRace, dataspec);
  if (!raceOnly && !In(kRealtimeDayOrRace, dataspec)) return kBadDataspec;
  // Keys: a date key yyyymmdd, or a race key in either form (the long one names the same race).
  std::string folderKey;
  if (const std::optional<RaceKey> race = RaceKey::Parse(key)) {
    folderKey = race->Text();
  } else if (!raceOnly && ParseDateKey(key)) {
    folderKey = key;
  } else {
    return kBadKey;
  }
  if (int r = CheckService()) return r;

  std::vector<FeedFile> files;
  for (const auto& e : JvdFiles(settings_.feedDir / "RT" / dataspec / folderKey))
    files.push_back(FeedFile{e.path(), e.path().filename().string()});
  if (files.empty()) return kNoData;
  files_ = std::move(files);
  downloaded_ = files_.size();  // realtime files come with the open
  current_ = 0;
  loaded_ = false;
  open_ = true;
  return 0;
}

int LocalJVLink::JVStatus() {
  if (!initialised_) return kNotInitialised;
  if (!open_) return kNotOpen;
  if (downloaded_ < files_.size()) ++downloaded_;
  return static_cast<int>(downloaded_);
}

void LocalJVLink::LoadCurrentFile() {
  loaded_ = true;
  damage_ = 0;
  bytes_.clear();
  lines_.clear();
  nextLine_ = 0;
  int fd = os::OpenForReading(files_[current_].path);
  if (fd < 0) {
    damage_ = kEmptyFile;
    return;
  }
  // JV-Link delivers one record type per file, named by that type; readers rely on it (the meeting
  // download skips a file by its first record), so a file holding another type is damaged.
  const std::string type = files_[current_].name.substr(0, 2);  // the record type names the file
  // Read in blocks, so that a line longer than any record is found before the whole file is held.
  const size_t size = static_cast<size_t>(os::RegularFileSize(fd).value_or(0));
  const size_t kBlock = std::min<size_t>(1 << 20, size + 1);
  size_t lineStart = 0;
  for (;;) {
    const size_t old = bytes_.size();
    bytes_.resize(old + kBlock);
    const long n = os::Read(fd, bytes_.data() + old, kBlock);
    bytes_.resize(old + static_cast<size_t>(n > 0 ? n : 0));
    if (n < 0) damage_ = kEmptyFile;
    if (n <= 0) break;
    for (size_t at = old; damage_ == 0;) {
      const void* lf = std::memchr(bytes_.data() + at, '\n', bytes_.size() - at);
      if (!lf) break;
      const size_t end = static_cast<size_t>(static_cast<const char*>(lf) - bytes_.data()) + 1;
      const std::string_view line(bytes_.data() + lineStart, end - lineStart);
      if (line.size() == 2 && line[0] == '\r') {  // an empty line
      } else if (line.size() < 2 || line[line.size() - 2] != '\r' || RawOf(line, head::kRecordSpec) != type ||
                 !RecordLengthFits(type, line.size())) {
        damage_ = kBadContent;
      } else {
        lines_.emplace_back(lineStart, line.size());
      }
      lineStart = at = end;
    }
    if (damage_ == 0 && bytes_.size() - lineStart > kReadBuffer) damage_ = kBadContent;
    if (damage_ != 0) break;
  }
  os::Close(fd);
  if (damage_ == 0 && bytes_.empty()) damage_ = kEmptyFile;
  // A last record without its CR LF: the file was cut short.
  if (damage_ == 0 && lineStart != bytes_.size()) damage_ = kBadContent;
  if (damage_ != 0) {
    bytes_.clear();
    lines_.clear();
  }
}

void LocalJVLink::NextFile() {
  ++current_;
  loaded_ = false;
  damage_ = 0;
  bytes_.clear();
  lines_.clear();
  nextLine_ = 0;
}

int LocalJVLink::JVRead(std::string& record, std::string& fileName) {
  record.clear();
  if (!initialised_) return kNotInitialised;
  if (!open_) return kNotOpen;
  if (current_ >= files_.size()) return 0;
  fileName = files_[current_].name;
  if (current_ >= downloaded_) {
    ++downloaded_;  // the download goes on while the caller waits
    return -3;
  }
  if (!loaded_) LoadCurrentFile();
  if (damage_ != 0) return damage_;
  if (nextLine_ < lines_.size()) {
    const auto& [offset, length] = lines_[nextLine_++];
    record.assign(bytes_, offset, length);
    return static_cast<int>(record.size());
  }
  NextFile();
  return -1;
}

int LocalJVLink::JVSkip() {
  if (!initialised_) return kNotInitialised;
  if (!open_) return kNotOpen;
  if (current_ < files_.size()) NextFile();
  return 0;
}

int LocalJVLink::JVFiledelete(const std::string& fileName) {
  if (!initialised_) return kNotInitialised;
  if (!open_) return kNotOpen;
  // Only a file of this download, named exactly as JVRead gave it.
  auto it = std::find_if(files_.begin(), files_.end(), [&](const FeedFile& f) { return f.name == fileName; });
  if (fileName.empty() || it == files_.end()) return kFileNotFound;
  // The feed holds the only copy: the damaged file is moved aside, where it can be looked at.
  std::error_code ec;
  const fs::path quarantine = settings_.feedDir / "quarantine";
  fs::create_directories(quarantine, ec);
  fs::path target = quarantine / fileName;
  for (int n = 1; fs::exists(target, ec) && n < 1000; ++n) target = quarantine / (fileName + "." + std::to_string(n));
  fs::rename(it->path, target, ec);
  if (ec) return kDownloadFailed;
  errorDetail_ = target.string();
  size_t index = static_cast<size_t>(it - files_.begin());
  if (index == current_) NextFile();
  return 0;
}

int LocalJVLink::JVClose() {
  open_ = false;
  files_.clear();
  downloaded_ = current_ = 0;
  loaded_ = false;
  damage_ = 0;
  lines_.clear();
  nextLine_ = 0;
  return 0;
}

int LocalJVLink::JVSetServiceKey(const std::string& key) {
  settings_.serviceKey = key;
  return 0;
}

JVLinkInfo LocalJVLink::Info() const { return {"ローカルデモサービス (" + settings_.feedDir.string() + ")", ""}; }

int LocalJVLink::JVFukuFile(const std::string& description, const std::string& path) {
  if (!initialised_) return kNotInitialised;
  if (path.empty()) return kBadFilePath;
  const std::string bytes = SilksBitmap(SjisToUtf8(description));
  const fs::path bmp = os::PathOf(path);
  const bool written = settings_.writePicture ? settings_.writePicture(bmp, bytes) : WriteFileAtomic(bmp, bytes);
  return written ? 0 : kDownloadFailed;
}

}  // namespace harbrook
