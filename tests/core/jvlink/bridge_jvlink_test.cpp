// The bridge meeting what users meet: a bridge that cannot start, one that dies in the middle of a
// download, a call that hangs. All but the first need a bridge serving the COM double
// (HARBROOK_TEST_BRIDGE, set by scripts/test_windows.sh).
#include "jvlink/bridge_jvlink.h"

#include <gtest/gtest.h>

#include <set>

#include "jvlink/downloads.h"
#include "jvlink/jvlink_choice.h"
#include "jvlink/local_service.h"
#include "jvlink_contract.h"
#include "platform/child_process.h"
#include "platform/event_pump.h"
#include "platform/ini.h"
#include "platform/os.h"
#include "support/jvlink_fixture.h"
#include "support/run_tool.h"

namespace harbrook::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDoubleProgId = "HarbrookTest.JVLinkDouble";

BridgeSettings Bridge(const std::string& progId = kDoubleProgId, int timeoutMs = 30000) {
  BridgeSettings s{os::SplitCommandLine(os::Environment("HARBROOK_TEST_BRIDGE").value_or("")), timeoutMs, 64};
  s.command.insert(s.command.end(), {"--progid", progId});
  return s;
}

// The double's settings for the bridges started after it, cleared again at the end of a test.
struct DoubleEnvironment {
  DoubleEnvironment(const fs::path& feed, const std::string& failure) {
    os::SetEnvironment("HARBROOK_JVDOUBLE_FEED", feed.string());
    Fail(failure);
  }
  ~DoubleEnvironment() {
    os::SetEnvironment("HARBROOK_JVDOUBLE_FEED", std::nullopt);
    Fail("");
  }
  void Fail(const std::string& failure) {
    os::SetEnvironment("HARBROOK_JVDOUBLE_FAIL", failure.empty() ? std::nullopt : std::optional<std::string>(failure));
  }
};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!os::Environment("HARBROOK_TEST_BRIDGE")) GTEST_SKIP() << "HARBROOK_TEST_BRIDGE names no bridge";
  }
  // A weekly download of RACE into folder's store; the form's messages.
  std::vector<std::string> Download(ProgramFolder& folder, JVLink& jv, bool* ended = nullptr) {
    PlainPump pump;
    BasicDownloadForm form(jv, pump);
    bool done = jv.JVInit(JvSid()) == 0 && JvTOKU(folder.app).JvOpen("20230731000000", "RACE", 2, form);
    if (ended) *ended = done;
    auto messages = form.Messages();
    messages.push_back(form.FirstFailure().text);
    return messages;
  }
};

TEST(BridgeStart, AProgramThatCannotStartIsNamed) {
  BridgeJVLink bridge(BridgeSettings{{"no-such-jvlink-bridge", "--progid", "X"}, 5000, 1});
  EXPECT_EQ(bridge.JVInit("UNKNOWN"), kJVLinkFailure);
  EXPECT_NE(bridge.ErrorDetail().find("no-such-jvlink-bridge"), std::string::npos) << bridge.ErrorDetail();
  int rc = 0, dc = 0;
  std::string ts;
  EXPECT_EQ(bridge.JVOpen("RACE", "20230731000000", 2, rc, dc, ts), kJVLinkFailure);
  EXPECT_EQ(bridge.JVClose(), 0);
}

TEST(BridgeStart, SettingsChooseTheJVLink) {
  TempDir dir;
  const fs::path ini = dir / "Harbrook.ini";
  EXPECT_NE(dynamic_cast<LocalJVLink*>(MakeJVLink(LoadJVLinkSettings(ini, dir.path())).get()), nullptr);
  Ini_Write(ini, "JV-Link Service", "Mode", "bridge");
  Ini_Write(ini, "JV-Link Service", "BridgeCommand", "wine \"C:/Program Files/jvlink-bridge.exe\"");
  Ini_Write(ini, "JV-Link Service", "CallTimeout", "5");
  JVLinkSettings s = LoadJVLinkSettings(ini, dir.path());
  EXPECT_EQ(s.bridge.command,
            (std::vector<std::string>{"wine", "C:/Program Files/jvlink-bridge.exe", "--progid", "JVDTLab.JVLink"}));
  EXPECT_EQ(s.bridge.callTimeoutMs, 5000);
  EXPECT_NE(dynamic_cast<BridgeJVLink*>(MakeJVLink(s).get()), nullptr);
  Ini_Write(ini, "JV-Link Service", "Mode", "remote");
  auto odd = MakeJVLink(LoadJVLinkSettings(ini, dir.path()));
  EXPECT_EQ(odd->JVInit("UNKNOWN"), kJVLinkFailure);
  EXPECT_NE(odd->ErrorDetail().find("Mode=remote"), std::string::npos);
}

TEST_F(BridgeTest, AMissingControlIsReported) {
  BridgeJVLink bridge(Bridge("HarbrookTest.NoSuchClass"));
  EXPECT_EQ(bridge.JVInit("UNKNOWN"), kJVLinkFailure);
  EXPECT_NE(bridge.ErrorDetail().find("no COM class registered as HarbrookTest.NoSuchClass"), std::string::npos)
      << bridge.ErrorDetail();
}

TEST_F(BridgeTest, TellsTheControlsVersionAndOpensItsDialog) {
  TempDir dir;
  DoubleEnvironment double_(dir / "feed", "");
  BridgeJVLink bridge(Bridge());
  ASSERT_EQ(bridge.JVInit("UNKNOWN"), 0) << bridge.ErrorDetail();
  EXPECT_EQ(bridge.Info().version, "HarbrookTest 1.0");
  EXPECT_NE(bridge.Info().kind.find("ブリッジ"), std::string::npos);
  EXPECT_EQ(bridge.JVSetUIProperties(), 0);
}

// The double writes its pictures as a control does (not through the program's synced writes): the
// same bytes, over a file already there, and no temporary file left beside them.
TEST_F(BridgeTest, JVFukuFileWritesTheBitmapAtTheLinuxPath) {
  TempDir dir;
  MakeContractFeed(dir / "feed");
  DoubleEnvironment double_(dir / "feed", "");
  LocalJVLink direct(ServiceSettings{dir / "feed", "HARBROOK-DEMO"});
  BridgeJVLink bridge(Bridge());
  ASSERT_EQ(direct.JVInit("UNKNOWN"), 0);
  ASSERT_EQ(bridge.JVInit("UNKNOWN"), 0) << bridge.ErrorDetail();
  fs::create_directories(dir / "silks");
  WriteBytes(dir / "silks" / "replaced.bmp", "an older picture");
  const std::string silks = RecordBuilder(62).Set(1, "赤，白星散らし", 60).Record();
  ASSERT_EQ(direct.JVFukuFile(silks, (dir / "direct.bmp").string()), 0);
  for (const char* name : {"bridge.bmp", "replaced.bmp"}) {
    ASSERT_EQ(bridge.JVFukuFile(silks, (dir / "silks" / name).string()), 0) << name;
    EXPECT_EQ(ReadBytes(dir / "silks" / name), ReadBytes(dir / "direct.bmp")) << name;
  }
  EXPECT_GT(ReadBytes(dir / "direct.bmp").size(), 1000u);
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir / "silks")) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"bridge.bmp", "replaced.bmp"}));
}

// A bridge that dies or hangs in the middle of a download: the download says so, the store holds
// only whole records, and the next download (a new bridge) completes it.
TEST_F(BridgeTest, ADownloadSurvivesABridgeThatDiesOrHangs) {
  struct Failure {
    const char* fail;
    int timeoutMs;
    const char* said;
  };
  for (const Failure& f :
       {Failure{"JVRead:5:exit", 30000, "the bridge ended"}, Failure{"JVRead:5:hang", 3000, "no answer within 3 s"}}) {
    SCOPED_TRACE(f.fail);
    ProgramFolder clean, broken;
    MakeContractFeed(clean.dir / "feed", /*damaged=*/false);
    MakeContractFeed(broken.dir / "feed", /*damaged=*/false);
    LocalJVLink local(ServiceSettings{clean.dir / "feed", "HARBROOK-DEMO"});
    bool ended = false;
    Download(clean, local, &ended);
    ASSERT_TRUE(ended);
    const auto want = StoreListing(clean.dir / "JRA-VAN");
    ASSERT_GE(want.size(), 4u);

    DoubleEnvironment double_(broken.dir / "feed", f.fail);
    BridgeJVLink bridge(Bridge(kDoubleProgId, f.timeoutMs));
    bridge.JVInit("UNKNOWN");
    auto messages = Download(broken, bridge, &ended);
    EXPECT_FALSE(ended);
    EXPECT_NE(messages.back().find(f.said), std::string::npos) << messages.back();
    EXPECT_NE(messages.back().find("JV-Link bridge"), std::string::npos) << messages.back();
    // Only whole records: each stored file holds one line of the feed.
    std::set<std::string> lines;
    for (const auto& e : fs::recursive_directory_iterator(broken.dir / "feed"))
      if (e.is_regular_file())
        for (const std::string& line : FileLines(e.path())) lines.insert(line + "\r\n");
    const auto stored = StoreListing(broken.dir / "JRA-VAN");
    EXPECT_FALSE(stored.empty());
    for (const auto& file : stored) EXPECT_TRUE(lines.count(file.substr(file.find(' ') + 1))) << file;

    double_.Fail("");
    Download(broken, bridge, &ended);
    EXPECT_TRUE(ended) << bridge.ErrorDetail();
    EXPECT_EQ(StoreListing(broken.dir / "JRA-VAN"), want);
  }
}

// jvtool through the bridge fills the store byte for byte as through the local service.
TEST_F(BridgeTest, JvtoolDownloadsTheDemoFeedThroughTheBridge) {
  TempDir local, bridged;
  ASSERT_EQ(RunJvtool(local.path().string(), {"feed", (local / "feed").string(), "--today", "20230805", "--weeks", "0"})
                .exitCode,
            0);
  fs::copy(local / "feed", bridged / "feed", fs::copy_options::recursive);
  const fs::path ini = bridged / "Harbrook.ini";
  RunJvtool(bridged.path().string(), {"races"});  // writes the settings file
  Ini_Write(ini, "JV-Link Service", "Mode", "bridge");
  Ini_Write(ini, "JV-Link Service", "BridgeCommand", *os::Environment("HARBROOK_TEST_BRIDGE"));
  Ini_Write(ini, "JV-Link Service", "ProgID", kDoubleProgId);
  DoubleEnvironment double_(bridged / "feed", "");
  for (const char* spec : {"RACE", "RCVN"}) {
    auto want = RunJvtool(local.path().string(), {"download", spec, "--from", "20230101000000"});
    auto got = RunJvtool(bridged.path().string(), {"download", spec, "--from", "20230101000000"});
    EXPECT_EQ(got.exitCode, 0) << got.out << got.err;
    EXPECT_EQ(got.out, want.out);
  }
  const auto stored = StoreListing(local / "JRA-VAN");
  EXPECT_GT(stored.size(), 500u);
  EXPECT_EQ(StoreListing(bridged / "JRA-VAN"), stored);
}

}  // namespace
}  // namespace harbrook::test
