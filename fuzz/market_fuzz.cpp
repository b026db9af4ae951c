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

namespace fs = std::filesystem;
using namespace harbrook;

namespace {

struct Store {
  fs::path root;
  Settings settings;
  Store() {
    std::string tmpl = (fs::temp_directory_path() / "harbrook-fuzz-market-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    root = tmpl;
    settings.DenDir() = (root / "den").string() + "/";
    settings.OdzDir() = (root / "odz").string() + "/";
    fs::create_directories(root / "den" / "2023" / "20230826");
    fs::create_directories(root / "odz" / "2023" / "20230826");
  }
  ~Store() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  static void Write(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  // The input as both the race folder's final odds and the odds folder's series.
  void Odds(const char* prefix, const uint8_t* data, size_t size) const {
    const std::string name = std::string("2023/20230826/") + prefix + "202308260101";
    Write(settings.DenDir() + name + ".txt", data, size);
    Write(settings.OdzDir() + name + ".odz", data, size);
  }
};

bool ValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (int k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += static_cast<size_t>(n);
  }
  return true;
}

[[maybe_unused]] const char* const kTimes[] = {"", "202308261030"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Store store;
  std::ostringstream text;
  tool::Printer out(text);
  const std::string below = "2023/20230826/";
  [[maybe_unused]] const int axis = size > 0 ? 1 + data[0] % 18 : 1;

#if defined(FUZZ_FAMILY_odds)
  for (const char* prefix : {"ZO", "UO", "WO", "SO", "YO"}) store.Odds(prefix, data, size);
  for (const char* at : kTimes) {
    tool::DumpVWak(store.settings, below + "ZO202308260101", at, out);
    tool::DumpVUma(store.settings, below + "UO202308260101", at, out);
    tool::DumpVWide(store.settings, below + "WO202308260101", at, out);
    tool::DumpVTan(store.settings, below + "SO202308260101", at, out);
    tool::DumpVFuk(store.settings, below + "YO202308260101", at, axis, out);
  }
#elif defined(FUZZ_FAMILY_trifecta)
  store.Odds("QO", data, size);
  for (const char* at : kTimes) tool::DumpVTan3(store.settings, below + "QO202308260101", at, axis, out);
#elif defined(FUZZ_FAMILY_payout)
  const std::string name = below + "HR202308260101.txt";
  Store::Write(store.settings.OdzDir() + name, data, size);
  tool::DumpVPay(store.settings, name, out);
#elif defined(FUZZ_FAMILY_horse)
  const fs::path file = store.root / "horse.txt";
  Store::Write(file, data, size);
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
  if (!ValidUtf8(text.str())) {
    std::fputs("a property gave text that is not UTF-8\n", stderr);
    std::abort();
  }
  return 0;
}
