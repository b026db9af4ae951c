// ComJVLink against the COM double (Windows, or Wine; the double registered first:
// regsvr32 jvlink-double.dll). The contract table through IDispatch gives the local service's
// trace, byte for byte.
#include "jvlink/com_jvlink.h"

#include <gtest/gtest.h>

#include <thread>

#include "jvlink/local_service.h"
#include "jvlink_contract.h"
#include "platform/os.h"
#include "support/temp_dir.h"

namespace harbrook::test {
namespace {

// The double's ProgID. The tests below expect it to be registered before they run. The
// "NoSuchClass" cases depend on that other name never being registered.
constexpr const char* kDoubleProgId = "HarbrookTest.JVLinkDouble";

// The double's settings for the objects made while it lives.
struct DoubleEnvironment {
  // The double reads these three variables when a ComJVLink is made, so this object must be
  // declared before that ComJVLink. The without and gets lists are passed through as given, and
  // each test passes an empty string where it wants the plain behaviour.
  explicit DoubleEnvironment(const std::filesystem::path& feed, const std::string& without = "",
                             const std::string& gets = "") {
    os::SetEnvironment("HARBROOK_JVDOUBLE_FEED", feed.string());
    os::SetEnvironment("HARBROOK_JVDOUBLE_WITHOUT", without);
    os::SetEnvironment("HARBROOK_JVDOUBLE_GETS", gets);
  }
  // Removes all three variables, so a ComJVLink made by a later test never sees the feed or the
  // lists set here.
  ~DoubleEnvironment() {
    for (const char* name : {"HARBROOK_JVDOUBLE_FEED", "HARBROOK_JVDOUBLE_WITHOUT", "HARBROOK_JVDOUBLE_GETS"})
      os::SetEnvironment(name, std::nullopt);
  }
};

// One way the double can hand over JVGets' byte array. name becomes the suffix of the test name,
// and without and gets go to the double's variables.
struct Form {
  const char* name;
  const char* without;
  const char* gets;
};

// Each contract case runs once for each Form. Every run gets its own TempDir, so the feeds of
// different runs never meet.
class ComContract : public ::testing::TestWithParam<std::tuple<ContractCase, Form>> {
 protected:
  TempDir dir;
};

// Two identical feeds from the same contract table, one read directly by LocalJVLink and one
// through COM. The same script must produce equal traces. Neither Form hides JVGets, so ReadsBytes
// must stay true.
TEST_P(ComContract, GivesTheLocalServiceTrace) {
  const auto& [c, form] = GetParam();
  MakeContractFeed(dir / "direct");
  MakeContractFeed(dir / "com");
  LocalJVLink direct(ServiceSettings{dir / "direct", "HARBROOK-DEMO"});
  DoubleEnvironment double_(dir / "com", form.without, form.gets);
  ComJVLink com(kDoubleProgId);
  ASSERT_TRUE(com.Ready()) << com.ErrorDetail();
  Trace want, got;
  c.script(direct, want);
  c.script(com, got);
  EXPECT_EQ(got, want) << com.ErrorDetail();
  EXPECT_TRUE(com.ReadsBytes());
}

// Records come through JVGets whichever way the control takes its byte array.
INSTANTIATE_TEST_SUITE_P(Cases, ComContract,
                         ::testing::Combine(::testing::ValuesIn(ContractCases()),
                                            ::testing::Values(Form{"array", "", ""}, Form{"variant", "", "variant"})),
                         [](const auto& caseInfo) {
                           // For example, a case's name followed by "_array" or "_variant".
                           return ContractCaseName(std::get<0>(caseInfo.param)) + "_" +
                                  std::get<1>(caseInfo.param).name;
                         });

// Without JVGets the record crosses as a BSTR: the characters CP932 has twice take their first form.
TEST(ComJVLink, AnOlderControlReadsThroughJVRead) {
  TempDir dir;
  MakeContractFeed(dir / "feed");
  // The comma-separated list hides two methods. Without JVGets, ReadsBytes is false. Without
  // JVSetServiceKey, that call fails and ErrorDetail names the missing method.
  DoubleEnvironment double_(dir / "feed", "JVGets,JVSetServiceKey");
  ComJVLink com(kDoubleProgId);
  ASSERT_TRUE(com.Ready()) << com.ErrorDetail();
  EXPECT_FALSE(com.ReadsBytes());
  ASSERT_EQ(com.JVInit("UNKNOWN"), 0);
  EXPECT_EQ(com.JVSetServiceKey("HARBROOK-DEMO"), kJVLinkFailure);
  EXPECT_NE(com.ErrorDetail().find("has no JVSetServiceKey"), std::string::npos) << com.ErrorDetail();
  int rc, dc;
  std::string ts, record, file;
  ASSERT_EQ(com.JVOpen("RCVN", "20230731000000", 1, rc, dc, ts), 0);
  // Polls JVStatus without pausing until it reaches dc, the download count JVOpen returned.
  while (com.JVStatus() < dc) {
  }
  std::string last;
  // A positive result is the record's length and must equal record.size(). Zero or a negative
  // result ends the loop, leaving the final record in last.
  for (int r; (r = com.JVRead(record, file)) > 0;) {
    EXPECT_EQ(static_cast<size_t>(r), record.size());
    last = record;
  }
  // Ten bytes starting at 0-based offset 17 of that record.
  EXPECT_EQ(last.substr(17, 10), "\x81\xE0\x87\x40\x87\x5F\xFA\x5C\x81\xCA");  // ≒ ① ㌔ 纊 ¬
}

TEST(ComJVLink, SaysWhatItIsAndOpensTheControlsDialog) {
  TempDir dir;
  DoubleEnvironment double_(dir / "feed");
  ComJVLink com(kDoubleProgId);
  ASSERT_TRUE(com.Ready()) << com.ErrorDetail();
  EXPECT_EQ(com.Info().version, "HarbrookTest 1.0");
  EXPECT_NE(com.Info().kind.find(kDoubleProgId), std::string::npos);
  EXPECT_EQ(com.JVSetUIProperties(), 0);
}

TEST(ComJVLink, AMissingControlOrAWrongThreadIsReportedNotThrown) {
  ComJVLink missing("HarbrookTest.NoSuchClass");
  EXPECT_FALSE(missing.Ready());
  EXPECT_NE(missing.ErrorDetail().find("no COM class registered as HarbrookTest.NoSuchClass"), std::string::npos)
      << missing.ErrorDetail();
  std::string record, file;
  // A control that never loaded still answers each call with kJVLinkFailure instead of throwing.
  EXPECT_EQ(missing.JVRead(record, file), kJVLinkFailure);

  TempDir dir;
  DoubleEnvironment double_(dir / "feed");
  ComJVLink com(kDoubleProgId);
  int r = 0;
  // The call comes from a thread other than the one that made com. It is refused with
  // kJVLinkFailure, and ErrorDetail says why. The join runs before r is checked.
  std::thread([&] { r = com.JVInit("UNKNOWN"); }).join();
  EXPECT_EQ(r, kJVLinkFailure);
  EXPECT_NE(com.ErrorDetail().find("another thread"), std::string::npos) << com.ErrorDetail();
}

}  // namespace
}  // namespace harbrook::test
