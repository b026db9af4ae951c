#pragma once
// The local JV-Link service: serves JV-Data files from a feed folder with JV-Link's call contract.
//
//   FEED/servicekey.txt                  the service key the feed accepts (absent: any non-empty key)
//   FEED/<DATASPEC>/<name>.jvd           accumulated files (JVOpen)
//   FEED/RT/<DATASPEC>/<KEY>/<name>.jvd  realtime files (JVRTOpen), KEY yyyymmdd or yyyymmddJJRR
//
// <name> is JV-Link's file-name form: record type, data category letter, "W" or "M", the date
// yyyymmdd and the time stamp yyyymmddhhmmss. JVOpen picks the files whose time stamp is later than
// the from-time (a set-up of RACE, options 3 and 4, takes RCVN's files of earlier weeks, "M",
// first: the feed's race history); they "download" one per JVStatus call (or per JVRead that finds
// its file not yet fetched, which answers -3). A file holding a record whose length is not its type's JV-Data length,
// a record of another type than the one its name starts with, or a line longer than JV-Link's read
// buffer, is damaged (-403; an empty or unreadable file -402). JVFiledelete moves a damaged file
// aside into FEED/quarantine/ (named by ErrorDetail) rather than destroying the feed's only copy.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "jvlink/jvlink.h"

namespace harbrook {

struct ServiceSettings {
  std::filesystem::path feedDir;
  std::string serviceKey;  // empty: no key set (JVOpen answers -303)
  // Writes the silks picture JVFukuFile drew; empty: crash-safe (WriteFileAtomic). The COM double
  // writes as a control does, without the syncs.
  std::function<bool(const std::filesystem::path& bmp, const std::string& bytes)> writePicture = {};
};

// The "[JV-Link Service]" section of Harbrook.ini: FeedDir (default: the feed folder beside the
// program; a relative value is taken below the program folder) and ServiceKey (default the demo key;
// a key written with an empty value means "no key").
ServiceSettings LoadServiceSettings(const std::filesystem::path& iniPath, const std::filesystem::path& programDir);

class LocalJVLink : public JVLink {
 public:
  explicit LocalJVLink(ServiceSettings settings);

  int JVInit(const std::string& sid) override;
  int JVOpen(const std::string& dataspec, const std::string& fromTime, int option, int& readCount, int& downloadCount,
             std::string& lastFileTimestamp) override;
  int JVRTOpen(const std::string& dataspec, const std::string& key) override;
  int JVStatus() override;
  int JVRead(std::string& record, std::string& fileName) override;
  int JVSkip() override;
  int JVFiledelete(const std::string& fileName) override;
  int JVClose() override;
  int JVFukuFile(const std::string& description, const std::string& path) override;
  int JVSetServiceKey(const std::string& key) override;
  JVLinkInfo Info() const override;
  std::string ErrorDetail() const override { return errorDetail_; }

 private:
  struct FeedFile {
    std::filesystem::path path;
    std::string name;
  };
  // The checks every open makes of the service key and the feed folder: 0 or an error code.
  int CheckService();
  void LoadCurrentFile();
  void NextFile();

  ServiceSettings settings_;
  std::string errorDetail_;
  bool initialised_ = false;
  bool open_ = false;
  std::vector<FeedFile> files_;
  size_t downloaded_ = 0;                         // files fetched so far
  size_t current_ = 0;                            // the file being read
  bool loaded_ = false;                           // current_ is loaded into bytes_ and lines_
  int damage_ = 0;                                // -402 / -403 for a damaged current file
  std::string bytes_;                             // the current file
  std::vector<std::pair<size_t, size_t>> lines_;  // its records: offset and length with CR LF
  size_t nextLine_ = 0;
};

}  // namespace harbrook
