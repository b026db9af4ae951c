// libFuzzer targets for the odds, payout, horse-master and career readers. The input becomes the
// stored files the family's readers open (race folder and odds folder, latest and at a time); every
// property is read, after the popularity computations, and every text must come out as valid UTF-8.
#include <cstdint>
#include <filesystem>
#include <string>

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

// Inputs a little over two of the family's largest record.
#if defined(FUZZ_FAMILY_odds)
constexpr size_t kMaxInput = 2 * 12293 + 64;
#elif defined(FUZZ_FAMILY_trifecta)
constexpr size_t kMaxInput = 2 * 83285 + 64;
#elif defined(FUZZ_FAMILY_payout)
constexpr size_t kMaxInput = 2 * 719 + 64;
#else
constexpr size_t kMaxInput = 2 * 6870 + 64;
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxInput) return 0;
  static fuzz::Store store("2023/20230826");
  const std::string below = "2023/20230826/";
  PropertyOptions o;
  o.sample = 4;
  o.sampleSeed = size > 2 ? data[size / 2] : 0;
  o.axis = size > 0 ? 1 + data[0] % 18 : 1;

#if defined(FUZZ_FAMILY_odds)
  // One bet type per input, latest or at a time, both chosen by the input: every input is read
  // once, and the search still reaches every reader.
  const struct {
    const char* cls;
    const char* prefix;
  } kinds[] = {{"vWak", "ZO"}, {"vUma", "UO"}, {"vWide", "WO"}, {"vTan", "SO"}, {"vFuk", "YO"}};
  const auto& k = kinds[size > 0 ? data[0] % 5 : 0];
  WriteOdds(store, k.prefix, data, size);
  o.at = kTimes[size > 1 ? data[1] % 2 : 0];
  o.file = below + k.prefix + "202308260101";
  fuzz::ReadClass(k.cls, store.settings, o);
#elif defined(FUZZ_FAMILY_trifecta)
  WriteOdds(store, "QO", data, size);
  o.file = below + "QO202308260101";
  o.at = kTimes[size > 1 ? data[1] % 2 : 0];
  fuzz::ReadClass("vTan3", store.settings, o);
#elif defined(FUZZ_FAMILY_payout)
  o.file = below + "HR202308260101.txt";
  fuzz::Store::Write(store.settings.OdzDir() + o.file, data, size);
  fuzz::ReadClass("vPay", store.settings, o);
#elif defined(FUZZ_FAMILY_horse)
  const fs::path file = store.root / "horse.txt";
  fuzz::Store::Write(file, data, size);
  o.file = file.string();
  // The horse master or the career counts, by the input.
  if (size > 0 && (data[0] & 4)) {
    fuzz::ReadClass("JvUma", store.settings, o);
    return 0;
  }
  static const char* const kSurfaces[] = {"芝", "ダ", "障"};
  o.surface = kSurfaces[size > 0 ? data[0] % 3 : 0];
  o.venue = size > 1 ? std::to_string(data[1] % 12) : "05";
  if (o.venue.size() == 1) o.venue = "0" + o.venue;
  fuzz::ReadClass("JvSYU", store.settings, o);
#else
#error "define FUZZ_FAMILY_odds, _trifecta, _payout or _horse"
#endif
  return 0;
}
