#pragma once
// JV-Link's COM control ("JVDTLab.JVLink", or a test double's ProgID) through IDispatch, as a VB6
// form calls it: names looked up once, arguments by value, out values by reference. Windows only.
//
// The object lives in the thread that made it: COM is entered there apartment-threaded (as the
// control wants), and every call must come from that thread.
//
// Records: where the control has JVGets (JVRead into a byte array), records come through it exactly
// as JV-Link delivered them. JVRead hands a record over as a BSTR, which the control fills from the
// CP932 bytes through UTF-16; turned back into CP932 the NEC and IBM characters that CP932 has twice
// (398 codes, e.g. 87 90 "≒" comes back as 81 E0) take their first form. So JVRead serves only a
// control without JVGets.
#include <memory>
#include <string>

#include "jvlink/jvlink.h"

namespace harbrook {

class ComJVLink : public JVLink {
 public:
  // Creates the control; Ready() is false (and ErrorDetail says why) when it cannot be had.
  explicit ComJVLink(const std::string& progId);
  ~ComJVLink() override;
  ComJVLink(const ComJVLink&) = delete;
  ComJVLink& operator=(const ComJVLink&) = delete;

  bool Ready() const;
  // True while records come through JVGets (false: through JVRead's BSTR).
  bool ReadsBytes() const;

  int JVInit(const std::string& sid) override;
  int JVSetServiceKey(const std::string& key) override;
  int JVOpen(const std::string& dataspec, const std::string& fromTime, int option, int& readCount, int& downloadCount,
             std::string& lastFileTimestamp) override;
  int JVRTOpen(const std::string& dataspec, const std::string& key) override;
  int JVStatus() override;
  int JVRead(std::string& record, std::string& fileName) override;
  int JVSkip() override;
  int JVFiledelete(const std::string& fileName) override;
  int JVClose() override;
  int JVFukuFile(const std::string& description, const std::string& path) override;
  int JVSetUIProperties() override;
  JVLinkInfo Info() const override;
  std::string ErrorDetail() const override;

 private:
  struct Control;
  std::unique_ptr<Control> control_;
};

}  // namespace harbrook
