#pragma once
// JV-Link through a bridge: jvlink-bridge.exe hosts JV-Link's control (under Wine on Linux; on 64-bit
// Windows the 32-bit bridge serves a 64-bit program) and answers the line protocol of
// bridge_protocol.h on its standard input and output.
//
// The bridge starts with the first call. Every call has a time limit: a call the bridge does not
// answer in time (a hanging control, or a JV-Link dialog waiting for a click) fails with
// kJVLinkFailure, and the bridge is stopped. A bridge that stops or fails the same way; a record is
// only ever given whole. The next call starts a new bridge and repeats JVInit and JVSetServiceKey
// on it, so the next download goes on as if nothing happened.
#include <deque>
#include <string>
#include <vector>

#include "jvlink/jvlink.h"
#include "platform/child_process.h"

namespace harbrook {

struct BridgeSettings {
  std::vector<std::string> command;  // the bridge program and its arguments
  int callTimeoutMs = 120000;        // per call; JVSetUIProperties (the user at a dialog) has none
  int readAhead = 256;               // records fetched per round trip
};

class BridgeJVLink : public JVLink {
 public:
  explicit BridgeJVLink(BridgeSettings settings);
  ~BridgeJVLink() override;
  BridgeJVLink(const BridgeJVLink&) = delete;
  BridgeJVLink& operator=(const BridgeJVLink&) = delete;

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
  std::string ErrorDetail() const override { return detail_; }

  // Round trips made so far (for the benchmark).
  long RoundTrips() const { return roundTrips_; }

 private:
  struct ReadAnswer {
    int result = 0;
    std::string fileName, record;
  };
  // Starts the bridge when none runs; false (detail_ set) when it cannot be started.
  bool Running();
  // Stops the bridge after a failure of call; detail_ says why.
  int Failed(const std::string& call, const std::string& why);
  bool Send(const std::vector<std::string>& fields);
  // The next line, or the next n bytes, of the bridge's output within the call's time limit.
  bool ReceiveLine(std::string& line, int timeoutMs);
  bool ReceiveBytes(size_t n, std::string& bytes, int timeoutMs);
  // Fills buffer_ until it holds more than n bytes from position_; "" or why it could not.
  std::string Fill(size_t n, int timeoutMs);
  // A request answered by one line of fields.
  bool Ask(const std::string& call, const std::vector<std::string>& request, std::vector<std::string>& answer,
           int timeoutMs);
  int AskResult(const std::string& call, const std::vector<std::string>& request);
  // Takes the answer to the READ asked for ahead into ahead_; false (the bridge stopped) when it
  // does not come.
  bool ReceiveBatch();
  // No READ's answer outstanding (it taken into ahead_); false when the bridge stopped.
  bool Settled();
  std::string CommandText() const;

  BridgeSettings settings_;
  os::ChildProcess bridge_;
  bool running_ = false;
  std::string detail_;
  JVLinkInfo info_;
  std::string sid_, serviceKey_;  // repeated on a new bridge
  bool initialised_ = false, keySet_ = false;
  std::string buffer_;  // what the bridge wrote and was not taken yet, from position_
  size_t position_ = 0;
  std::string failure_;  // why the last receive failed
  std::deque<ReadAnswer> ahead_;
  bool pending_ = false;  // a READ was sent and its answer not taken yet
  long roundTrips_ = 0;
};

}  // namespace harbrook
