/*
 * Reads the JV-Link choice from the INI file and builds the matching JVLink: the local service, a
 * COM control or a bridge process. An unknown mode, a bridge command naming no program or a
 * control that cannot be made gives an UnavailableJVLink. That object fails each call with
 * kJVLinkFailure and gives its reason through ErrorDetail, so the download code reports it like
 * any other JV-Link error.
 */
#include "jvlink/jvlink_choice.h"

#include "config/ini_keys.h"
#include "platform/child_process.h"
#include "platform/ini.h"
#include "platform/os.h"

namespace harbrook {
namespace {

// What stands in for a JV-Link that cannot be had: every call fails and says why.
class UnavailableJVLink : public JVLink {
 public:
  UnavailableJVLink(std::string kind, std::string why) : kind_(std::move(kind)), why_(std::move(why)) {}
  int JVInit(const std::string&) override { return kJVLinkFailure; }
  int JVOpen(const std::string&, const std::string&, int, int& readCount, int& downloadCount,
             std::string& lastFileTimestamp) override {
    // The out counts are still cleared, so callers reading them after the failure see zeros and an
    // empty timestamp.
    readCount = downloadCount = 0;
    lastFileTimestamp.clear();
    return kJVLinkFailure;
  }
  int JVRTOpen(const std::string&, const std::string&) override { return kJVLinkFailure; }
  int JVStatus() override { return kJVLinkFailure; }
  int JVRead(std::string& record, std::string&) override {
    record.clear();
    return kJVLinkFailure;
  }
  int JVSkip() override { return kJVLinkFailure; }
  int JVFiledelete(const std::string&) override { return kJVLinkFailure; }
  // Close succeeds so that the cleanup after a failed open or read reports nothing of its own.
  int JVClose() override { return 0; }
  int JVFukuFile(const std::string&, const std::string&) override { return kJVLinkFailure; }
  JVLinkInfo Info() const override { return {kind_, ""}; }
  std::string ErrorDetail() const override { return why_; }

 private:
  std::string kind_, why_;
};

int PositiveOr(const std::string& text, int fallback) {
  // Accepts 1 to 6 decimal digits, which keeps stoi within int. "0", "-5", "" and "1234567" all
  // give the fallback, and "30" gives 30.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return fallback;
  int v = std::stoi(text);
  return v > 0 ? v : fallback;
}

}  // namespace

JVLinkSettings LoadJVLinkSettings(const std::filesystem::path& iniPath, const std::filesystem::path& programDir) {
  JVLinkSettings s;
  s.service = LoadServiceSettings(iniPath, programDir);
  const SettingsFile file = SettingsFile::Load(iniPath);
  const std::string mode = file.Text(ini::kJVLinkMode);
  // An empty mode or "local" leaves the mode at its default; any other unknown text is recorded as
  // a problem, which makes MakeJVLink give an unavailable JV-Link.
  if (mode == "bridge")
    s.mode = JVLinkMode::kBridge;
  else if (mode == "control")
    s.mode = JVLinkMode::kControl;
  else if (!mode.empty() && mode != "local")
    s.problem = "[" + std::string(ini::kJVLinkMode.section) + "] Mode=" + mode + " is not local, control or bridge";
  s.progId = file.Text(ini::kProgId);
  if (s.progId.empty()) s.progId = kDefaultProgId;
  std::string command = file.Text(ini::kBridgeCommand);
  if (command.empty()) {
    const std::string bridge = (programDir / "jvlink-bridge.exe").string();
    s.bridge.command = {bridge};
    // Outside Windows the default bridge executable is started through wine.
    if (!os::kWindows) s.bridge.command.insert(s.bridge.command.begin(), "wine");
  } else {
    s.bridge.command = os::SplitCommandLine(command);
  }
  // "--progid" and the ProgID are always appended, so the command ends with these two words even
  // when the INI gives one.
  s.bridge.command.insert(s.bridge.command.end(), {"--progid", s.progId});
  // The timeout is given in seconds; the default 120 becomes 120000 ms.
  s.bridge.callTimeoutMs = PositiveOr(file.Text(ini::kCallTimeout), 120) * 1000;
  s.bridge.readAhead = PositiveOr(file.Text(ini::kReadAhead), 256);
  return s;
}

std::unique_ptr<JVLink> MakeJVLink(const JVLinkSettings& settings) {
  if (!settings.problem.empty()) return std::make_unique<UnavailableJVLink>("JV-Link", settings.problem);
  switch (settings.mode) {
    case JVLinkMode::kBridge:
      // With the two ProgID words always present, two or fewer words mean the command named no
      // program.
      if (settings.bridge.command.size() <= 2)
        return std::make_unique<UnavailableJVLink>("JV-Link（ブリッジ）", "BridgeCommand names no program");
      return std::make_unique<BridgeJVLink>(settings.bridge);
    case JVLinkMode::kControl: {
      std::string error;
      // A control that cannot be created leaves its reason in error, which becomes the unavailable
      // object's ErrorDetail.
      if (auto control = MakeControlJVLink(settings.progId, error)) return control;
      return std::make_unique<UnavailableJVLink>("JV-Link（" + settings.progId + "）", error);
    }
    case JVLinkMode::kLocal:
      break;
  }
  // The local mode, and any value of the switch that breaks out of it, ends here.
  return std::make_unique<LocalJVLink>(settings.service);
}

}  // namespace harbrook
