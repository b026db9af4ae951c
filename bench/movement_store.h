#pragma once
// The store the odds chart's benchmarks read: one 18-runner race with 150 snapshots of its win and
// place odds (O1) and of its quinella odds (O2, 153 pairs), from 08:04 every four minutes.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "codes/race_key.h"
#include "config/settings.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "readers/odds_source.h"
#include "store/store_paths.h"

namespace harbrook::bench {

namespace fs = std::filesystem;

inline constexpr int kRunners = 18, kSnapshots = 150;
inline const RaceKey kKey = *RaceKey::ParseShort("202508030511");

// Odds in tenths that drift through the day as a market's do: a level of its own for each line,
// moving by up to a third of it, a little at each snapshot.
inline int Drifting(int level, int line, int s) {
  return level + static_cast<int>(level * 0.3 * std::sin(s / 30.0 + line));
}
inline int Tenths(int h, int s) { return Drifting(25 + ((h * 37) % 97) * 4, h, s); }

inline std::string Announced(int s) {
  const int minutes = 8 * 60 + s * 4;  // 08:04 to 18:00
  char buf[16];
  std::snprintf(buf, sizeof buf, "0803%02d%02d", minutes / 60, minutes % 60);
  return buf;
}

inline RecordBuilder Head(const Layout& layout, int s) {
  RecordBuilder b(layout);
  b.Ascii(head::kDataKubun, "1").Ascii(head::kMakeDate, "20250803").Ascii(head::kRaceDate, kKey.DateKey());
  b.Ascii(head::kJyoCD, kKey.Venue()).Ascii(head::kRaceNum, kKey.RaceText());
  b.Ascii(odds::kHappyoTime, Announced(s)).Num(odds::kTorokuTosu, kRunners).Num(odds::kSyussoTosu, kRunners);
  return b;
}

struct MovementStore {
  fs::path root = fs::temp_directory_path() / ("harbrook-movement-bench-" + std::to_string(::getpid()));
  Settings settings;
  fs::path winSeries, quinellaSeries;
  std::string quinellaBytes;

  MovementStore() {
    settings.DenDir() = (root / "den").string() + "/";
    settings.UmaDir() = (root / "uma").string() + "/";
    settings.OdzDir() = (root / "odz").string() + "/";
    std::string win;
    for (int s = 1; s <= kSnapshots; ++s) {
      RecordBuilder b = Head(o1::kLayout, s);
      for (int h = 1; h <= kRunners; ++h) {
        b.Num(o1::kTanUmaban, h, h).Num(o1::kTanOdds, Tenths(h, s), h).Num(o1::kTanNinki, h, h);
        b.Num(o1::kFukUmaban, h, h).Num(o1::kFukOddsLow, Tenths(h, s) / 4 + 10, h).Num(o1::kFukNinki, h, h);
      }
      win += b.Line();
      RecordBuilder q = Head(o2::kLayout, s);
      for (int k = 1; k <= 153; ++k) q.Num(o2::kOdds, Drifting(50 + (k * 13) % 900, k, s), k).Num(o2::kNinki, k, k);
      quinellaBytes += q.Line();
    }
    winSeries = StorePaths(settings).OddsSeries("O1", kKey).Path();
    quinellaSeries = StorePaths(settings).OddsSeries("O2", kKey).Path();
    fs::create_directories(winSeries.parent_path());
    std::ofstream(winSeries, std::ios::binary) << win;
    std::ofstream(quinellaSeries, std::ios::binary) << quinellaBytes;
  }
  ~MovementStore() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

inline MovementStore& Store() {
  static MovementStore store;
  return store;
}

}  // namespace harbrook::bench
