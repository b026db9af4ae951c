// libFuzzer targets for the race, runner, master and notice readers. The input becomes a stored file
// that the family's readers open in every way they open; every property is read (through the same
// printing jvtool dump uses) and every text must come out as valid UTF-8.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dump_race.h"
#include "fuzz_store.h"
#include "readers/race.h"
#include "readers/runner.h"
#include "tables/list_model.h"

namespace fs = std::filesystem;
using namespace harbrook;

namespace {

using fuzz::Store;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A few dozen records exercise every path; longer inputs (the larger samples used as seeds) only
  // slow the search down.
  if (size > 16384) return 0;
  static Store store("2023/20230805");
  std::ostringstream text;
  tool::Printer out(text);
  const std::string below = "2023/20230805/";

#if defined(FUZZ_FAMILY_ra)
  const fs::path file = store.settings.DenDir() + below + "RA202308050511.txt";
  Store::Write(file, data, size);
  tool::DumpVDen(store.settings, below + "RA202308050511", out);
  tool::DumpJvDen(file.string(), out);
  JvDen old;
  old.Jv_OLD(file);
  out.Prop("Ryakusyo4", old.Ryakusyo4());
  vDen scan(store.settings);
  scan.KS_Open(file);
  for (int i = 1; i <= scan.Count() && i <= 50; ++i)
    if (scan.KS_Read(static_cast<int16_t>(i))) out.Prop("Class", i, scan.Class() + scan.StartTime() + scan.Week());
  scan.KS_Close();
  ListModel list;
  scan.Jv_Open_ListView(store.settings.DenDir() + below, "RA20230805", list);
  for (const auto& row : list.Rows())
    for (const auto& cell : row.cells) out.Prop("cell", cell);
#elif defined(FUZZ_FAMILY_se)
  const std::string name = below + "SE20230805051107.txt";
  Store::Write(store.settings.DenDir() + name, data, size);
  Store::Write(store.settings.OdzDir() + name, data, size);
  tool::DumpVSei(store.settings, name, out);
  tool::DumpJvSei(store.settings, name, out);
  vSei loop(store.settings);
  loop.Jv_Open_Loop(store.settings.DenDir() + name);
  out.Prop("Zogen", loop.Zogen() + loop.DataMiningValue() + loop.UmaNo());
  JvSei old(store.settings);
  old.Jv_OLD(store.settings.DenDir() + name);
  out.Prop("BataiZogen", old.BataiZogen() + old.TimeDiff() + old.Time4());
#elif defined(FUZZ_FAMILY_masters)
  const fs::path file = store.root / "master.txt";
  Store::Write(file, data, size);
  tool::DumpVBanusi(file.string(), out);
  tool::DumpJvHan(file.string(), out);
#elif defined(FUZZ_FAMILY_notices)
  const fs::path file = store.root / "notice.txt";
  Store::Write(file, data, size);
  tool::DumpVTenko(file.string(), out);
  tool::DumpVIjo(file.string(), out);
  tool::DumpVJokey(file.string(), out);
  tool::DumpVHasso(file.string(), out);
  tool::DumpVTrack(file.string(), out);
  tool::DumpVTkg(file.string(), out);
  tool::DumpVDmt(file.string(), 18, out);
#else
#error "define FUZZ_FAMILY_ra, _se, _masters or _notices"
#endif
  fuzz::CheckUtf8(text.str());
  return 0;
}
