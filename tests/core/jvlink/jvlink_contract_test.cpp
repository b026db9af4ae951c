// The contract table against the local JV-Link service, and against the bridge when a bridge
// command is given (HARBROOK_TEST_BRIDGE: the command, e.g. "wine .../jvlink-bridge.exe", serving
// the COM double; scripts/test_windows.sh sets it).
#include "jvlink_contract.h"

#include <gtest/gtest.h>

#include "jvlink/bridge_jvlink.h"
#include "jvlink/local_service.h"
#include "platform/child_process.h"
#include "platform/os.h"
#include "support/temp_dir.h"

namespace harbrook::test {
namespace {

// Each test gets its own TempDir, so a feed changed by one case never reaches another.
class Contract : public ::testing::TestWithParam<ContractCase> {
 protected:
  TempDir dir;
};

TEST_P(Contract, TheLocalServiceKeepsIt) {
  MakeContractFeed(dir / "feed");
  LocalJVLink jv(ServiceSettings{dir / "feed", "HARBROOK-DEMO"});
  Trace trace;
  GetParam().script(jv, trace);
  size_t at = 0;
  for (const auto& want : GetParam().expect) {
    while (at < trace.size() && trace[at].find(want) == std::string::npos) ++at;
    ASSERT_LT(at, trace.size()) << "no \"" << want << "\" in order in:\n" << ::testing::PrintToString(trace);
    ++at;
  }
}

TEST_P(Contract, TheBridgeGivesTheLocalServiceTrace) {
  auto command = os::Environment("HARBROOK_TEST_BRIDGE");
  if (!command) GTEST_SKIP() << "HARBROOK_TEST_BRIDGE names no bridge";
  // Runs with read-ahead 1 and 64, so the trace must not depend on it.
  for (int readAhead : {1, 64}) {
    TempDir copy;
    // Two copies of one feed, because scripts delete damaged files and each JV-Link must start
    // from the same untouched feed.
    MakeContractFeed(copy / "direct");
    MakeContractFeed(copy / "bridge");
    LocalJVLink direct(ServiceSettings{copy / "direct", "HARBROOK-DEMO"});
    // The double finds its feed through this variable, set before the bridge is built and used.
    os::SetEnvironment("HARBROOK_JVDOUBLE_FEED", (copy / "bridge").string());
    BridgeSettings settings{os::SplitCommandLine(*command), 30000, readAhead};
    settings.command.insert(settings.command.end(), {"--progid", "HarbrookTest.JVLinkDouble"});
    BridgeJVLink bridge(settings);
    Trace want, got;
    GetParam().script(direct, want);
    GetParam().script(bridge, got);
    // Unlike the local test, the whole trace must match line for line.
    EXPECT_EQ(got, want) << "read-ahead " << readAhead << ": " << bridge.ErrorDetail();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Contract, ::testing::ValuesIn(ContractCases()),
                         [](const auto& caseInfo) { return ContractCaseName(caseInfo.param); });

}  // namespace
}  // namespace harbrook::test
