#pragma once
// A small record store for the newspaper pages: today's race 2025-08-03 Tokyo race 11 (a 1600 m
// turf race, right-handed), its runners, their past runs with those races, horse masters, career
// counts and breeding records, all built from the record layouts.
#include <string>

#include "codes/bytefield.h"
#include "jvdata/layouts.h"
#include "jvdata/record_builder.h"
#include "readers/race_common.h"
#include "support/data_folders.h"

namespace harbrook::test {

struct NewsStore : DataFolders {
  static constexpr const char* kDate = "20250803";
  static constexpr const char* kKey = "202508030511";
  static constexpr const char* kFolder = "2025/20250803/";

  static std::string Ketto(int h) {
    const std::string n = std::to_string(h);
    return "20211" + std::string(5 - n.size(), '0') + n;
  }

  // A race record of key (yyyymmddJJRR) with data category kubun.
  static RecordBuilder Ra(const std::string& key, const char* kubun = "2") {
    RecordBuilder b(ra::kLayout);
    b.Ascii(head::kDataKubun, kubun).Ascii(head::kMakeDate, key.substr(0, 8)).Ascii(head::kRaceDate, key.substr(0, 8));
    b.Ascii(head::kJyoCD, key.substr(8, 2))
        .Num(head::kKaiji, 3)
        .Num(head::kNichiji, 4)
        .Ascii(head::kRaceNum, key.substr(10, 2));
    b.Text(ra::kHondai, "テスト特別").Text(ra::kRyakusyo6, "テスト特別").Text(ra::kRyakusyo3, "テスト");
    b.Ascii(ra::kKigoCD, "000").Num(ra::kJyuryoCD, 4).Num(ra::kJyokenCD, 16, 5).Num(ra::kKyori, 1600);
    b.Ascii(ra::kTrackCD, "17").Ascii(ra::kHassoTime, "1540").Num(ra::kSibaBabaCD, 1).Num(ra::kSyubetuCD, 13);
    for (int k = 1; k <= 5; ++k) b.Num(ra::kHonsyokin, 150000 / k, k);  // 1,500万円, 750万円 ...
    return b;
  }

  // Runner h of race key with its pedigree number, data category kubun.
  static RecordBuilder Se(const std::string& key, int h, const std::string& ketto, const char* kubun = "2") {
    RecordBuilder b(se::kLayout);
    b.Ascii(head::kDataKubun, kubun).Ascii(head::kMakeDate, key.substr(0, 8)).Ascii(head::kRaceDate, key.substr(0, 8));
    b.Ascii(head::kJyoCD, key.substr(8, 2))
        .Num(head::kKaiji, 3)
        .Num(head::kNichiji, 4)
        .Ascii(head::kRaceNum, key.substr(10, 2));
    b.Num(se::kWakuban, h)
        .Num(se::kUmaban, h)
        .Ascii(se::kKettoNum, ketto)
        .Text(se::kBamei, "テストホース" + std::to_string(h));
    b.Num(se::kSexCD, 1).Num(se::kBarei, 4).Num(se::kTozaiCD, 1).Text(se::kChokyosiRyakusyo, "調教師");
    b.Ascii(se::kBanusiCode, "000123").Text(se::kBanusiName, "テスト馬主").Num(se::kFutan, 570);
    b.Text(se::kKisyuRyakusyo, "騎手").Num(se::kMinaraiCD, 0);
    return b;
  }

  // A finished past run: place, runners' corners, time 1:34.5, odds 12.3 (popularity 4).
  static RecordBuilder PastSe(const std::string& key, int h, const std::string& ketto, int place) {
    RecordBuilder b = Se(key, h, ketto, "7");
    b.Num(se::kKakuteiJyuni, place).Num(se::kNyusenJyuni, place).Num(se::kIJyoCD, 0).Ascii(se::kTime, "1345");
    b.Ascii(se::kOdds, "0123").Ascii(se::kNinki, "04").Text(se::kChakuBamei, "カチウマ", 1);
    for (int c = 1; c <= 4; ++c) b.Num(se::kJyuni, c + 1, c);
    b.Ascii(se::kBaTaijyu, "480").Ascii(se::kZogenFugo, "+").Ascii(se::kZogenSa, "004").Ascii(se::kHaronTimeL3, "345");
    b.Ascii(se::kTimeDiff, "+002").Num(se::kKyakusituKubun, 2);
    return b;
  }

  static std::string Below(const std::string& key) { return key.substr(0, 4) + "/" + key.substr(0, 8) + "/"; }

  void PutRace(const RecordBuilder& ra, const std::string& key = kKey) const {
    WriteDen(Below(key) + "RA" + key + ".txt", ra.Line());
  }
  void PutRunner(const RecordBuilder& se, int h, const std::string& key = kKey) const {
    WriteDen(Below(key) + "SE" + key + TwoDigits(h) + ".txt", se.Line());
  }
  std::string HorseFolder(const std::string& ketto) const {
    return settings.UmaDir() + "UM/" + ketto.substr(0, 4) + "/" + ketto + "/";
  }
  // A past run's copy in the horse's master folder, and (unless told) its race record.
  void PutPastRun(const std::string& ketto, const std::string& key, int h, int place, bool withRace = true) const {
    WriteBytes(HorseFolder(ketto) + "SE" + ketto + key + TwoDigits(h) + ".txt", PastSe(key, h, ketto, place).Line());
    if (withRace) PutRace(Ra(key, "7").Num(ra::kTorokuTosu, 16), key);
  }
  void PutUm(const std::string& ketto, const RecordBuilder& um) const {
    WriteBytes(HorseFolder(ketto) + "UM" + ketto + ".txt", um.Line());
  }
  void PutHn(const std::string& number, int year) const {
    RecordBuilder b(hn::kLayout);
    b.Ascii(hn::kHansyokuNum, number).Num(hn::kBirthYear, year);
    WriteBytes(settings.UmaDir() + "HN/" + number.substr(0, 4) + "/HN" + number + ".txt", b.Line());
  }

  // A horse master: born 2021-04-05, ancestors named by their number (祖先１ ...) with breeding
  // numbers 00000000i0; flat main prize money in units of 10,000 yen over starts unplaced starts
  // (turf right-handed).
  static RecordBuilder Um(const std::string& ketto, long prize = 0, int starts = 0) {
    RecordBuilder b(um::kLayout);
    b.Ascii(head::kDataKubun, "1").Ascii(um::kKettoNum, ketto).Ascii(um::kBirthDate, "20210405");
    for (int i = 1; i <= 14; ++i) {
      // Names of an even byte count: "祖先１" ... "祖先９", "祖先10" ... "祖先14".
      const std::string name = i < 10 ? "祖先" + WideText(std::to_string(i)) : "祖先" + std::to_string(i);
      b.Ascii(um::kKettoHansyokuNum, "00000000" + TwoDigits(i), i).Text(um::kKettoBamei, name, i);
    }
    b.Text(um::kBreederName, "テスト牧場").Text(um::kSanchiName, "日高町");
    b.Num(um::kRuikeiHonsyoHeiti, prize * 100).Num(um::kChakuBaba, starts, 6 * (2 - 1) + 6);
    b.Num(um::kChakuSogo, starts, 6);
    return b;
  }
};

}  // namespace harbrook::test
