#pragma once
// JV-Link's call contract as one table of call sequences. Each case runs a script against a JV-Link
// and writes down everything it gave: every result, out value, record byte and file name. The same
// table runs against the local JV-Link service, against the COM double through ComJVLink (Windows)
// and against the bridge (Linux with Wine); each JV-Link under test must give the local service's
// trace on its own copy of the same feed.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "jvlink/jvlink.h"

namespace harbrook::test {

using Trace = std::vector<std::string>;

struct ContractCase {
  const char* name;
  std::function<void(JVLink&, Trace&)> script;
  // Lines the local service's trace must hold, in this order: what the case is about.
  std::vector<std::string> expect;
};

// A small feed: accumulated RACE files (one damaged unless told), owners whose texts hold the
// characters CP932 has twice (NEC and IBM forms), and a realtime race.
void MakeContractFeed(const std::filesystem::path& feed, bool damaged = true);

const std::vector<ContractCase>& ContractCases();

// The case's name as a test name.
std::string ContractCaseName(const ContractCase& c);

// Bytes of the owner records that CP932 encodes in more than one way: "≒" 87 90 (also 81 E0), "①"
// 87 40, "㌔" 87 5F, "纊" ED 40 (also FA 5C), "¬" EE F9 (also 81 CA and FA 54).
extern const char* const kTwiceEncodedBytes;

// The stored files below root, each as its path and bytes, in name order.
std::vector<std::string> StoreListing(const std::filesystem::path& root);

}  // namespace harbrook::test
