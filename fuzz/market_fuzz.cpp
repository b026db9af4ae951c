// libFuzzer targets for the odds, payout, horse-master and career readers. The input becomes the
// stored files the family's readers open (race folder and odds folder, latest and at a time); every
// property is read through the printing jvtool dump uses, after the popularity computations, and
// every text must come out as valid UTF-8.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dump_market.h"
#include "fuzz_store.h"

namespace fs = std::filesystem;
using namespace harbrook;

namespace {

// The input as both the race folder's final odds and the odds folder's series.
[[maybe_unused]] void WriteOdds(const fuzz::Store& store, const char* prefix, const uint8_t* data, size_t size) {
  const std::string name = std::string("2023/20230826/") + prefix + "202308260101";
  fuzz::Store::Write(store.settings.DenDir() + name + ".txt", data, size);
  fuzz::Store::Write(store.settings.OdzDir() + name + ".odz", data, size);
}

[[maybe_unused]] const char* const kTimes[] = {"", "202308261030"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static fuzz::Store store("2023/20230826");
  std::ostringstream text;
  tool::Printer out(text);
  const std::string below = "2023/20230826/";
  [[maybe_unused]] const int axis = size > 0 ? 1 + data[0] % 18 : 1;

#if defined(FUZZ_FAMILY_odds)
  for (const char* prefix : {"ZO", "UO", "WO", "SO", "YO"}) WriteOdds(store, prefix, data, size);
  for (const char* at : kTimes) {
    tool::DumpVWak(store.settings, below + "ZO202308260101", at, out);
    tool::DumpVUma(store.settings, below + "UO202308260101", at, out);
    tool::DumpVWide(store.settings, below + "WO202308260101", at, out);
    tool::DumpVTan(store.settings, below + "SO202308260101", at, out);
    tool::DumpVFuk(store.settings, below + "YO202308260101", at, axis, out);
  }
#elif defined(FUZZ_FAMILY_trifecta)
  WriteOdds(store, "QO", data, size);
  for (const char* at : kTimes) tool::DumpVTan3(store.settings, below + "QO202308260101", at, axis, out);
#elif defined(FUZZ_FAMILY_payout)
  const std::string name = below + "HR202308260101.txt";
  fuzz::Store::Write(store.settings.OdzDir() + name, data, size);
  tool::DumpVPay(store.settings, name, out);
#elif defined(FUZZ_FAMILY_horse)
  const fs::path file = store.root / "horse.txt";
  fuzz::Store::Write(file, data, size);
  tool::DumpJvUma(file.string(), out);
  tool::CareerContext race;
  for (const char* surface : {"芝", "ダ", "障"}) {
    race.surface = surface;
    race.venue = size > 1 ? std::to_string(data[1] % 12) : "05";
    if (race.venue.size() == 1) race.venue = "0" + race.venue;
    tool::DumpJvSYU(file.string(), race, out);
  }
#else
#error "define FUZZ_FAMILY_odds, _trifecta, _payout or _horse"
#endif
  fuzz::CheckUtf8(text.str());
  return 0;
}
