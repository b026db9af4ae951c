#pragma once
// Which JV-Link the program uses, from the "[JV-Link Service]" section of Harbrook.ini:
//   Mode=local    the local JV-Link service over a feed folder (the default; FeedDir, ServiceKey)
//   Mode=control  JV-Link's COM control in this process (Windows only)
//   Mode=bridge   the control hosted by jvlink-bridge.exe (under Wine on Linux)
//   ProgID=JVDTLab.JVLink       the control's COM name (control and bridge)
//   BridgeCommand=wine PROGRAMDIR/jvlink-bridge.exe   the bridge's command line: words separated
//                 by blanks, a word with blanks in double quotes; run directly, never by a shell
//   CallTimeout=120   seconds a call to the bridge may take before the bridge is stopped
//   ReadAhead=256     records the bridge sends per round trip
#include <filesystem>
#include <memory>
#include <string>

#include "jvlink/bridge_jvlink.h"
#include "jvlink/jvlink.h"
#include "jvlink/local_service.h"

namespace harbrook {

enum class JVLinkMode { kLocal, kControl, kBridge };

struct JVLinkSettings {
  JVLinkMode mode = JVLinkMode::kLocal;
  ServiceSettings service;
  std::string progId;
  BridgeSettings bridge;  // its command ends with "--progid" and the ProgID
  std::string problem;    // a setting that could not be used, for the user; empty when all is well
};

JVLinkSettings LoadJVLinkSettings(const std::filesystem::path& iniPath, const std::filesystem::path& programDir);

// The JV-Link the settings choose. Never null: a JV-Link that cannot be had here answers every call
// with kJVLinkFailure and says why in ErrorDetail.
std::unique_ptr<JVLink> MakeJVLink(const JVLinkSettings& settings);

// JV-Link's COM control by its ProgID: the Windows build's ComJVLink; elsewhere null, with the
// reason in error.
std::unique_ptr<JVLink> MakeControlJVLink(const std::string& progId, std::string& error);

}  // namespace harbrook
