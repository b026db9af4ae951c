#pragma once
// What the program needs of JV-Link: exactly these operations and their results. Texts crossing
// this interface (records, silks descriptions) are raw CP932 bytes, as JV-Link delivers them.
#include <functional>
#include <string>

namespace harbrook {

// JV-Link's control by its COM name.
inline constexpr const char* kDefaultProgId = "JVDTLab.JVLink";

// What a call answers when the JV-Link behind the interface could not make it at all (the control's
// method failed, the bridge stopped or did not answer in time); ErrorDetail says what happened.
constexpr int kJVLinkFailure = -401;

// Which JV-Link the program talks to, in the user's words, and the control's version where there is one.
struct JVLinkInfo {
  std::string kind;
  std::string version;
  bool settingsDialog = false;  // JVSetUIProperties opens JV-Link's own settings dialog
};

class JVLink {
 public:
  virtual ~JVLink() = default;

  // 0 = ready; -101 no sid, -102 sid over 64 bytes, -103 sid starting with a space.
  virtual int JVInit(const std::string& sid) = 0;
  // 0 = open and the three counts filled; negative = error code.
  virtual int JVOpen(const std::string& dataspec, const std::string& fromTime, int option, int& readCount,
                     int& downloadCount, std::string& lastFileTimestamp) = 0;
  virtual int JVRTOpen(const std::string& dataspec, const std::string& key) = 0;
  // Files downloaded so far; negative = error.
  virtual int JVStatus() = 0;
  // > 0: one record (ending in CR LF) in record, the result is its length in bytes; 0: no more data;
  // -1: a new file starts; -3: still downloading; -402/-403: the current file is damaged; other
  // negative values: error code. fileName names the current file.
  virtual int JVRead(std::string& record, std::string& fileName) = 0;
  virtual int JVSkip() = 0;
  virtual int JVFiledelete(const std::string& fileName) = 0;
  virtual int JVClose() = 0;
  // Writes the silks picture of a description as a bitmap at path.
  virtual int JVFukuFile(const std::string& description, const std::string& path) = 0;

  // Sets the service key (kept by JV-Link); 0, or an error code.
  virtual int JVSetServiceKey(const std::string& /*key*/) { return kJVLinkFailure; }
  // Shows JV-Link's own settings dialog (service key, save folder): 0 when it was shown, or an error
  // code where there is no such dialog.
  virtual int JVSetUIProperties() { return kJVLinkFailure; }
  virtual JVLinkInfo Info() const { return {}; }

  // What the last failed call looked for or met, to go with its error text (the local service names
  // the feed folder it did not find, the bridge why it stopped); empty when there is nothing to add.
  virtual std::string ErrorDetail() const { return {}; }
};

// The checks JVInit makes of a software ID: 0, -101, -102 or -103.
int CheckSoftwareId(const std::string& sid);

// Silks pictures drawn by a control's JVFukuFile, in the form the record store takes them.
inline std::function<void(const std::string&, const std::string&)> SilksBy(JVLink& jv) {
  return [&jv](const std::string& description, const std::string& path) { jv.JVFukuFile(description, path); };
}

}  // namespace harbrook
