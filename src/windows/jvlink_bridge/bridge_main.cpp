// jvlink-bridge.exe [--progid PROGID]: hosts JV-Link's COM control (ComJVLink) and answers the line
// protocol of jvlink/bridge_protocol.h on its standard input and output, for a program that cannot
// load the control itself: Harbrook on Linux (the bridge runs under Wine), or a 64-bit Harbrook on
// Windows with a 32-bit JV-Link. Ends when its input ends.
//
// The control lives in this program's main thread, a single-threaded COM apartment; the thread
// dispatches the control's window messages between requests (a modal dialog of the control runs its
// own loop during the call).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <string>

#include "jvlink/bridge_protocol.h"
#include "jvlink/com_jvlink.h"
#include "jvlink/jvlink.h"
#include "platform/os.h"

namespace {

using harbrook::ComJVLink;
namespace bridge = harbrook::bridge;

constexpr long kMostReadsPerRequest = 4096;
// A batch also ends once it holds this many record bytes (a 0B31 odds record is 100 KB).
constexpr size_t kMostBytesPerRequest = 1 << 20;

// Dispatches the window messages waiting for this thread: the control's own windows (progress,
// dialogs) live on it.
void PumpMessages() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

void Answer(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::fflush(stdout);
}

// A Unix path sent from Linux names the same file through Wine's drive Z:.
std::string WindowsPath(std::string path) {
  if (path.empty() || path[0] != '/') return path;
  for (char& c : path)
    if (c == '/') c = '\\';
  return "Z:" + path;
}

int Number(const std::string& text) {
  long v = 0;
  return bridge::ParseInt(text, v) ? static_cast<int>(v) : 0;
}

// Carries out one request; the answer to send (READ sends its own, straight from its buffer).
std::string Handle(ComJVLink& jv, const std::vector<std::string>& f) {
  auto arg = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
  const std::string& request = f[0];
  if (request == "READ") {
    long n = Number(arg(1));
    n = n < 1 ? 1 : n > kMostReadsPerRequest ? kMostReadsPerRequest : n;
    std::string fileName = arg(2), record;
    // One buffer for every batch: growing a megabyte anew for each costs more than reading it.
    static std::string body;
    body.clear();
    long count = 0;
    while (count < n && body.size() < kMostBytesPerRequest) {
      int r = jv.JVRead(record, fileName);
      body += bridge::ReadHeader(r, fileName, record.size());
      body += record;
      ++count;
      if (r <= 0) break;  // a batch never runs past the end of a file
    }
    Answer(std::to_string(count) + "\n");
    Answer(body);
    return {};
  }
  if (request == "OPEN") {
    int readCount = 0, downloadCount = 0;
    std::string last;
    int r = jv.JVOpen(arg(1), arg(2), Number(arg(3)), readCount, downloadCount, last);
    return bridge::JoinFields({std::to_string(r), std::to_string(readCount), std::to_string(downloadCount), last});
  }
  int r = harbrook::kJVLinkFailure;
  if (request == "INIT")
    r = jv.JVInit(arg(1));
  else if (request == "KEY")
    r = jv.JVSetServiceKey(arg(1));
  else if (request == "RTOPEN")
    r = jv.JVRTOpen(arg(1), arg(2));
  else if (request == "STATUS")
    r = jv.JVStatus();
  else if (request == "SKIP")
    r = jv.JVSkip();
  else if (request == "CLOSE")
    r = jv.JVClose();
  else if (request == "DELETE")
    r = jv.JVFiledelete(arg(1));
  else if (request == "FUKU")
    r = jv.JVFukuFile(arg(1), WindowsPath(arg(2)));
  else if (request == "UI")
    r = jv.JVSetUIProperties();
  return std::to_string(r) + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  harbrook::os::UseBinaryStandardStreams();
  std::string progId = harbrook::kDefaultProgId;
  const auto args = harbrook::os::CommandLineArguments(argc, argv);
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--progid") progId = args[i + 1];

  ComJVLink jv(progId);
  if (!jv.Ready()) {
    Answer(bridge::JoinFields({"FAIL", jv.ErrorDetail()}));
    return 1;
  }
  const harbrook::JVLinkInfo info = jv.Info();
  Answer(bridge::JoinFields({"READY", info.kind, info.version}));

  // Requests are read on this thread, which dispatches the control's messages before each wait: a
  // thread handing requests over would cost each round trip two more trips through Wine's server.
  HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
  std::string pending;
  char buf[1 << 14];
  for (;;) {
    PumpMessages();
    DWORD got = 0;
    if (!::ReadFile(in, buf, sizeof buf, &got, nullptr) || got == 0) break;  // the input ended
    pending.append(buf, got);
    size_t start = 0;
    for (size_t lf; (lf = pending.find('\n', start)) != std::string::npos; start = lf + 1)
      Answer(Handle(jv, bridge::SplitFields(pending.substr(start, lf - start))));
    pending.erase(0, start);
  }
  jv.JVClose();
  return 0;
}
