// Feeds arbitrary bytes to the store writers (each line a record) and, as a feed file, to the local
// JV-Link service. Stops at any write that would land outside the store folders.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/settings.h"
#include "jvlink/local_service.h"
#include "store/record_store.h"

namespace fs = std::filesystem;
using namespace harbrook;

namespace {

const fs::path& Root() {
  // Memory-backed when the machine has it: the store is made afresh for every run.
  static const fs::path root = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                               ("harbrook_store_fuzz_" + std::to_string(getpid()));
  return root;
}

void CheckInside(const StoreResult& r) {
  if (r.outcome != StoreOutcome::Written && r.outcome != StoreOutcome::Deleted) return;
  std::string p = r.path.lexically_normal().string();
  if (p.rfind(Root().string() + "/", 0) != 0 || p.find("/../") != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A little over two of the largest record (O6).
  if (size == 0 || size > 2 * 83285 + 64) return 0;
  static const char* const kSpecs[] = {"RACE", "RCVN", "0B30", "0B14", "0B12", "0B11"};
  const std::string spec = kSpecs[data[0] % 6];
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  fs::remove_all(Root());
  Settings s;
  s.DenDir() = (Root() / "RACE").string() + "/";
  s.UmaDir() = (Root() / "MASTER").string() + "/";
  s.OdzDir() = (Root() / "ODDS").string() + "/";
  s.OdzSave = static_cast<int16_t>(data[0] & 0x80 ? 1 : 0);

  if (data[0] & 0x40) {
    // The bytes as a feed file of the dataspec, read through to the end.
    fs::create_directories(Root() / "feed" / "RACE");
    std::ofstream(Root() / "feed" / "RACE" / "RAVW2023080520230801120000.jvd", std::ios::binary) << bytes;
    LocalJVLink jv(ServiceSettings{Root() / "feed", "KEY"});
    jv.JVInit("SA000000/SD000000/Fuzz");
    int rc = 0, dc = 0;
    std::string ts, record, name;
    if (jv.JVOpen("RACE", "20230101000000", 2, rc, dc, ts) == 0) {
      while (jv.JVStatus() < dc) {
      }
      RecordStore store(s);
      for (int i = 0; i < 100000; ++i) {
        int r = jv.JVRead(record, name);
        if (r == 0 || r < -3) break;
        if (r > 0) CheckInside(store.Jv_SaveRecord(record.substr(0, record.size() - 2), "RACE"));
      }
    }
    jv.JVClose();
    return 0;
  }

  RecordStore store(s);
  RtRecordWriter writer(store, spec, static_cast<int16_t>(data[0] & 1));
  size_t start = 0;
  while (start <= bytes.size()) {
    size_t nl = bytes.find('\n', start);
    std::string line = bytes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    start = nl == std::string::npos ? bytes.size() + 1 : nl + 1;
    if (spec.rfind("0B", 0) == 0) {
      CheckInside(writer.Store(line));
      CheckInside(store.Rt_SaveRecord(line));
    } else {
      CheckInside(store.Jv_SaveRecord(line, spec));
    }
  }
  return 0;
}
