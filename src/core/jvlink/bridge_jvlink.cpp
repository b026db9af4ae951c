#include "jvlink/bridge_jvlink.h"

#include <algorithm>
#include <chrono>

#include "jvlink/bridge_protocol.h"

namespace harbrook {
namespace {

using bridge::ParseInt;
using Clock = std::chrono::steady_clock;

// The end of a call's time; none for a negative limit.
Clock::time_point Deadline(int timeoutMs) {
  return timeoutMs < 0 ? Clock::time_point::max() : Clock::now() + std::chrono::milliseconds(timeoutMs);
}

// What is left of a call's time, -1 for no limit.
int Milliseconds(Clock::time_point deadline) {
  if (deadline == Clock::time_point::max()) return -1;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

std::string Seconds(int ms) { return std::to_string((ms + 999) / 1000) + " s"; }

}  // namespace

BridgeJVLink::BridgeJVLink(BridgeSettings settings) : settings_(std::move(settings)) {
  if (settings_.readAhead < 1) settings_.readAhead = 1;
  info_.kind = "JV-Link（ブリッジ: " + CommandText() + "）";
  info_.settingsDialog = true;
}

BridgeJVLink::~BridgeJVLink() {
  if (running_) bridge_.Stop(2000);  // end of input: the bridge releases the control and ends
}

std::string BridgeJVLink::CommandText() const {
  std::string text;
  for (const auto& word : settings_.command) {
    if (!text.empty()) text += ' ';
    text += word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
  }
  return text;
}

bool BridgeJVLink::Running() {
  if (running_) return true;
  ahead_.clear();
  pending_ = false;
  buffer_.clear();
  position_ = 0;
  std::string error;
  if (!bridge_.Start(settings_.command, error)) {
    detail_ = "JV-Link bridge could not start (" + CommandText() + "): " + error;
    return false;
  }
  running_ = true;
  std::string hello;
  if (!ReceiveLine(hello, settings_.callTimeoutMs)) {
    Failed("start", failure_);
    return false;
  }
  auto fields = bridge::SplitFields(hello);
  if (fields[0] != "READY") {
    Failed("start", fields[0] == "FAIL" && fields.size() > 1 ? fields[1] : "it answered \"" + hello + "\"");
    return false;
  }
  if (fields.size() > 2) info_.version = fields[2];
  // A new control knows nothing yet: what the program told the old one is told again.
  std::vector<std::string> answer;
  if (initialised_ && !Ask("JVInit", {"INIT", sid_}, answer, settings_.callTimeoutMs)) return false;
  if (keySet_ && !Ask("JVSetServiceKey", {"KEY", serviceKey_}, answer, settings_.callTimeoutMs)) return false;
  return true;
}

int BridgeJVLink::Failed(const std::string& call, const std::string& why) {
  if (running_) {
    const int code = bridge_.Stop(0);
    running_ = false;
    detail_ = "JV-Link bridge (" + CommandText() + ") failed in " + call + ": " + why;
    if (code >= 0) detail_ += " (exit code " + std::to_string(code) + ")";
    detail_ += "; it starts again with the next call";
  }
  ahead_.clear();
  pending_ = false;
  return kJVLinkFailure;
}

bool BridgeJVLink::Send(const std::vector<std::string>& fields) {
  ++roundTrips_;
  return bridge_.Write(bridge::JoinFields(fields));
}

std::string BridgeJVLink::Fill(size_t n, int timeoutMs) {
  const auto deadline = Deadline(timeoutMs);
  if (position_ > 0 && position_ == buffer_.size()) {
    buffer_.clear();
    position_ = 0;
  }
  while (buffer_.size() - position_ < n) {
    // What was taken goes once it is more than what is left: moving the rest costs no more than
    // reading it did.
    if (position_ > (1u << 16) && position_ > buffer_.size() - position_) {
      buffer_.erase(0, position_);
      position_ = 0;
    }
    const size_t held = buffer_.size();
    const size_t room = std::max<size_t>(1 << 16, n - (held - position_));
    buffer_.resize(held + room);
    long got = bridge_.Read(buffer_.data() + held, room, Milliseconds(deadline));
    buffer_.resize(held + static_cast<size_t>(got > 0 ? got : 0));
    if (got == os::ChildProcess::kTimedOut)
      return "no answer within " + Seconds(timeoutMs) +
             " (the control hangs, or JV-Link shows a dialog nobody can answer here)";
    if (got == 0) return "the bridge ended";
    if (got < 0) return "cannot read from the bridge";
  }
  return {};
}

bool BridgeJVLink::ReceiveLine(std::string& line, int timeoutMs) {
  const auto deadline = Deadline(timeoutMs);
  for (;;) {
    size_t lf = buffer_.find('\n', position_);
    if (lf != std::string::npos) {
      line.assign(buffer_, position_, lf - position_);
      position_ = lf + 1;
      return true;
    }
    failure_ = Fill(buffer_.size() - position_ + 1, Milliseconds(deadline));
    if (!failure_.empty()) return false;
  }
}

bool BridgeJVLink::ReceiveBytes(size_t n, std::string& bytes, int timeoutMs) {
  failure_ = Fill(n, timeoutMs);
  if (!failure_.empty()) return false;
  bytes.assign(buffer_, position_, n);
  position_ += n;
  return true;
}

bool BridgeJVLink::Ask(const std::string& call, const std::vector<std::string>& request,
                       std::vector<std::string>& answer, int timeoutMs) {
  std::string line;
  if (!Settled()) return false;  // the bridge answers in order: a read asked for ahead comes first
  if (!Send(request)) {
    Failed(call, "the bridge no longer reads its input");
    return false;
  }
  if (!ReceiveLine(line, timeoutMs)) {
    Failed(call, failure_);
    return false;
  }
  answer = bridge::SplitFields(line);
  long result = 0;
  if (!ParseInt(answer[0], result)) {
    Failed(call, "it answered \"" + line + "\"");
    return false;
  }
  return true;
}

int BridgeJVLink::AskResult(const std::string& call, const std::vector<std::string>& request) {
  if (!Running()) return kJVLinkFailure;
  std::vector<std::string> answer;
  if (!Ask(call, request, answer, settings_.callTimeoutMs)) return kJVLinkFailure;
  return std::stoi(answer[0]);
}

int BridgeJVLink::JVInit(const std::string& sid) {
  initialised_ = false;  // a bridge started for this call has nothing to repeat
  int r = AskResult("JVInit", {"INIT", sid});
  if (r == 0) {
    sid_ = sid;
    initialised_ = true;
  }
  return r;
}

int BridgeJVLink::JVSetServiceKey(const std::string& key) {
  int r = AskResult("JVSetServiceKey", {"KEY", key});
  if (r == 0) {
    serviceKey_ = key;
    keySet_ = true;
  }
  return r;
}

int BridgeJVLink::JVOpen(const std::string& dataspec, const std::string& fromTime, int option, int& readCount,
                         int& downloadCount, std::string& lastFileTimestamp) {
  Settled();
  ahead_.clear();
  if (!Running()) return kJVLinkFailure;
  std::vector<std::string> answer;
  if (!Ask("JVOpen", {"OPEN", dataspec, fromTime, std::to_string(option)}, answer, settings_.callTimeoutMs))
    return kJVLinkFailure;
  long read = 0, download = 0;
  if (answer.size() != 4 || !ParseInt(answer[1], read) || !ParseInt(answer[2], download))
    return Failed("JVOpen", "its answer has not the four fields of an open");
  readCount = static_cast<int>(read);
  downloadCount = static_cast<int>(download);
  lastFileTimestamp = answer[3];
  return std::stoi(answer[0]);
}

int BridgeJVLink::JVRTOpen(const std::string& dataspec, const std::string& key) {
  Settled();
  ahead_.clear();
  return AskResult("JVRTOpen", {"RTOPEN", dataspec, key});
}

int BridgeJVLink::JVStatus() { return AskResult("JVStatus", {"STATUS"}); }

int BridgeJVLink::JVRead(std::string& record, std::string& fileName) {
  record.clear();
  if (ahead_.empty()) {
    if (!pending_) {
      if (!Running()) return kJVLinkFailure;
      if (!Send({"READ", std::to_string(settings_.readAhead), fileName}))
        return Failed("JVRead", "the bridge no longer reads its input");
      pending_ = true;
    }
    if (!ReceiveBatch()) return kJVLinkFailure;
    // A batch that ended inside a file or at its end (-1): the next one is asked for now, and the
    // bridge reads it while the program stores this one. A skip, delete or close that follows takes
    // the read-ahead into account (JVSkip); a batch that ended on anything else waits.
    if (ahead_.back().result > 0 || ahead_.back().result == -1) {
      if (!Send({"READ", std::to_string(settings_.readAhead), ahead_.back().fileName}))
        return Failed("JVRead", "the bridge no longer reads its input");
      pending_ = true;
    }
  }
  ReadAnswer a = std::move(ahead_.front());
  ahead_.pop_front();
  record = std::move(a.record);
  fileName = std::move(a.fileName);
  return a.result;
}

bool BridgeJVLink::ReceiveBatch() {
  pending_ = false;
  const auto deadline = Deadline(settings_.callTimeoutMs);
  std::string line;
  long count = 0;
  if (!ReceiveLine(line, Milliseconds(deadline))) {
    Failed("JVRead", failure_);
    return false;
  }
  if (!ParseInt(line, count) || count < 1 || count > settings_.readAhead) {
    Failed("JVRead", "it answered \"" + line + "\"");
    return false;
  }
  // The whole batch arrives before any of it is given: a bridge that dies halfway gives no record.
  std::deque<ReadAnswer> batch;
  for (long i = 0; i < count; ++i) {
    ReadAnswer a;
    long result = 0, length = 0;
    if (!ReceiveLine(line, Milliseconds(deadline))) {
      Failed("JVRead", failure_);
      return false;
    }
    auto fields = bridge::SplitFields(line);
    if (fields.size() != 3 || !ParseInt(fields[0], result) || !ParseInt(fields[2], length) || length < 0) {
      Failed("JVRead", "it answered \"" + line + "\"");
      return false;
    }
    if (!ReceiveBytes(static_cast<size_t>(length), a.record, Milliseconds(deadline))) {
      Failed("JVRead", failure_);
      return false;
    }
    a.result = static_cast<int>(result);
    a.fileName = std::move(fields[1]);
    batch.push_back(std::move(a));
  }
  for (auto& a : batch) ahead_.push_back(std::move(a));
  return true;
}

bool BridgeJVLink::Settled() { return !pending_ || ReceiveBatch(); }

int BridgeJVLink::JVSkip() {
  // The skip is for the file whose answers come next: the current one, or after a file's end (-1)
  // the next one. What was read ahead of it is dropped, up to and including its end when that was
  // read ahead too (a batch ends at a file's end): the control then already stands at the start of
  // the file after, where the skip would take it, and what was read ahead of that file stays. Else
  // the control skips from where it stands, inside the file.
  if (!Settled()) return kJVLinkFailure;
  auto end = std::find_if(ahead_.begin(), ahead_.end(), [](const ReadAnswer& a) { return a.result == -1; });
  if (end != ahead_.end()) {
    ahead_.erase(ahead_.begin(), end + 1);
    return 0;
  }
  ahead_.clear();
  return AskResult("JVSkip", {"SKIP"});
}

int BridgeJVLink::JVFiledelete(const std::string& fileName) { return AskResult("JVFiledelete", {"DELETE", fileName}); }

int BridgeJVLink::JVClose() {
  Settled();
  ahead_.clear();
  if (!running_) return 0;  // a bridge that stopped has nothing open
  return AskResult("JVClose", {"CLOSE"});
}

int BridgeJVLink::JVFukuFile(const std::string& description, const std::string& path) {
  return AskResult("JVFukuFile", {"FUKU", description, path});
}

int BridgeJVLink::JVSetUIProperties() {
  if (!Running()) return kJVLinkFailure;
  std::vector<std::string> answer;
  // The user answers the dialog: no time limit.
  if (!Ask("JVSetUIProperties", {"UI"}, answer, -1)) return kJVLinkFailure;
  return std::stoi(answer[0]);
}

JVLinkInfo BridgeJVLink::Info() const { return info_; }

}  // namespace harbrook
