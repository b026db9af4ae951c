#pragma once
// A JV-Link that only initialises: every download request is refused as "JVInit not done" would
// be. Used where no feed is configured.
#include "jvlink/jvlink.h"

namespace harbrook {

class StandInJVLink : public JVLink {
 public:
  int JVInit(const std::string& sid) override { return CheckSoftwareId(sid); }
  int JVOpen(const std::string&, const std::string&, int, int& readCount, int& downloadCount,
             std::string& lastFileTimestamp) override {
    readCount = downloadCount = 0;
    lastFileTimestamp.clear();
    return -201;
  }
  int JVRTOpen(const std::string&, const std::string&) override { return -201; }
  int JVStatus() override { return -201; }
  int JVRead(std::string& record, std::string& fileName) override {
    record.clear();
    fileName.clear();
    return -201;
  }
  int JVSkip() override { return 0; }
  int JVFiledelete(const std::string&) override { return 0; }
  int JVClose() override { return 0; }
  int JVFukuFile(const std::string&, const std::string&) override { return -201; }
};

}  // namespace harbrook
