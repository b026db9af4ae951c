// libFuzzer targets for the race, runner, master and notice readers. The input becomes a stored file
// that the family's readers open in every way they open; every property is read and every text
// must come out as valid UTF-8.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz_store.h"
#include "readers/race.h"
#include "readers/runner.h"
#include "tables/list_model.h"

namespace fs = std::filesystem;
using namespace harbrook;

namespace {

// Inputs a little over two of the family's largest record: room for a whole record, a partial one
// and a line end, and no time spent on longer inputs.
#if defined(FUZZ_FAMILY_ra)
constexpr size_t kMaxInput = 2 * 1272 + 64;
#elif defined(FUZZ_FAMILY_se)
constexpr size_t kMaxInput = 2 * 555 + 64;
#elif defined(FUZZ_FAMILY_masters)
constexpr size_t kMaxInput = 2 * 477 + 64;
#else
constexpr size_t kMaxInput = 2 * 847 + 64;
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  static fuzz::Store store("2023/20230805");
  const std::string below = "2023/20230805/";
  PropertyOptions o;
  o.sample = 4;
  o.sampleSeed = size > 2 ? data[size / 2] : 0;

#if defined(FUZZ_FAMILY_ra)
  const fs::path file = store.settings.DenDir() + below + "RA202308050511.txt";
  fuzz::Store::Write(file, data, size);
  o.file = below + "RA202308050511";
  fuzz::ReadClass("vDen", store.settings, o);
  o.file = file.string();
  fuzz::ReadClass("JvDen", store.settings, o);
  JvDen old;
  old.Jv_OLD(file);
  fuzz::CheckUtf8(old.Ryakusyo4());
  vDen scan(store.settings);
  scan.KS_Open(file);
  for (int i = 1; i <= scan.Count() && i <= 50; ++i)
    if (scan.KS_Read(i)) fuzz::CheckUtf8(scan.Class() + scan.StartTime() + scan.Week());
  scan.KS_Close();
  ListModel list;
  scan.Jv_Open_ListView(store.settings.DenDir() + below, "RA20230805", list);
  for (const auto& row : list.Rows())
    for (const auto& cell : row.cells) fuzz::CheckUtf8(cell);
#elif defined(FUZZ_FAMILY_se)
  const std::string name = below + "SE20230805051107.txt";
  fuzz::Store::Write(store.settings.DenDir() + name, data, size);
  fuzz::Store::Write(store.settings.OdzDir() + name, data, size);
  o.file = name;
  fuzz::ReadClass("vSei", store.settings, o);
  fuzz::ReadClass("JvSei", store.settings, o);
  vSei loop(store.settings);
  loop.Jv_Open_Loop(store.settings.DenDir() + name);
  fuzz::CheckUtf8(loop.Zogen() + loop.DataMiningValue() + loop.UmaNo());
  JvSei old(store.settings);
  old.Jv_OLD(store.settings.DenDir() + name);
  fuzz::CheckUtf8(old.BataiZogen() + old.TimeDiff() + old.Time4());
#elif defined(FUZZ_FAMILY_masters)
  const fs::path file = store.root / "master.txt";
  fuzz::Store::Write(file, data, size);
  o.file = file.string();
  for (const char* cls : {"vBanusi", "JvHan"}) fuzz::ReadClass(cls, store.settings, o);
#elif defined(FUZZ_FAMILY_notices)
  const fs::path file = store.root / "notice.txt";
  fuzz::Store::Write(file, data, size);
  o.file = file.string();
  for (const char* cls : {"vTenko", "vIjo", "vJokey", "vHasso", "vTrack", "vTkg", "vDmt"})
    fuzz::ReadClass(cls, store.settings, o);
#else
#error "define FUZZ_FAMILY_ra, _se, _masters or _notices"
#endif
  return 0;
}
