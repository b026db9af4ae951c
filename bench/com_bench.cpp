// ComJVLink against the COM double (under Wine or on Windows; the double registered first): records
// read per second through IDispatch (goal: at least 50,000), beside the floor, the local JV-Link
// service called directly on the same feed. A plain program: Google Benchmark is not packaged for
// MinGW.
//   com_bench FEED   (FEED: a demo feed, e.g. written by "jvtool feed FEED")
#include <chrono>
#include <cstdio>
#include <string>

#include "jvlink/com_jvlink.h"
#include "jvlink/local_service.h"
#include "platform/os.h"

namespace {

struct Figures {
  long records = 0;
  double bytes = 0;
  double seconds = 0;
};

// Every record of RACE and RCVN, twice over.
Figures ReadAll(harbrook::JVLink& jv) {
  Figures f;
  const auto start = std::chrono::steady_clock::now();
  for (int round = 0; round < 2; ++round) {
    for (const char* spec : {"RACE", "RCVN"}) {
      int rc = 0, dc = 0;
      std::string ts, record, file;
      if (jv.JVOpen(spec, "20000101000000", 1, rc, dc, ts) != 0) {
        std::printf("JVOpen %s failed: %s\n", spec, jv.ErrorDetail().c_str());
        return f;
      }
      while (jv.JVStatus() < dc) {
      }
      for (int r; (r = jv.JVRead(record, file)) != 0 && r >= -1;) {
        f.records += r > 0;
        f.bytes += static_cast<double>(record.size());
      }
      jv.JVClose();
    }
  }
  f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return f;
}

void Print(const char* what, const Figures& f) {
  std::printf("%-46s %8ld records %7.3f s %10.0f records/s %7.2f us/record %7.1f MB/s\n", what, f.records, f.seconds,
              f.records / f.seconds, f.seconds * 1e6 / f.records, f.bytes / 1e6 / f.seconds);
}

}  // namespace

int main(int argc, char** argv) {
  const auto args = harbrook::os::CommandLineArguments(argc, argv);
  if (args.empty()) {
    std::printf("usage: com_bench FEED\n");
    return 2;
  }
  harbrook::os::SetEnvironment("HARBROOK_JVDOUBLE_FEED", args[0]);
  harbrook::LocalJVLink direct(harbrook::ServiceSettings{args[0], "HARBROOK-DEMO"});
  direct.JVInit("UNKNOWN");
  ReadAll(direct);  // the feed's files into the system's cache first, for every reader alike
  const Figures floor = ReadAll(direct);
  Print("local service, called directly (floor)", floor);

  harbrook::ComJVLink bytes("HarbrookTest.JVLinkDouble");
  if (!bytes.Ready()) {
    std::printf("%s\n", bytes.ErrorDetail().c_str());
    return 1;
  }
  bytes.JVInit("UNKNOWN");
  const Figures com = ReadAll(bytes);
  Print("ComJVLink through IDispatch, JVGets", com);

  harbrook::os::SetEnvironment("HARBROOK_JVDOUBLE_WITHOUT", "JVGets");
  harbrook::ComJVLink text("HarbrookTest.JVLinkDouble");
  text.JVInit("UNKNOWN");
  Print("ComJVLink through IDispatch, JVRead (BSTR)", ReadAll(text));

  std::printf("\nComJVLink (JVGets): %.0f records/s, goal >= 50000; %.2f times the direct call\n",
              com.records / com.seconds, com.seconds / floor.seconds);
  return 0;
}
