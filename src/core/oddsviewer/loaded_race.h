#pragma once
// The race the odds viewer has loaded: its readers, the values of each horse, the caption and the
// status panels. The viewer's tables (odds_viewer.h) are built from it; it builds no table itself.
//
// A load reads what every table shares: the race card, runners, payouts, the six odds records at
// the chosen time, body weights, data-mining forecasts and change notices. What only one table
// needs is read or computed the first time that table is built: the popularity orders of the odds
// (Readers()), the combination texts (Texts()), the horse masters of the prize prediction.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codes/race_key.h"
#include "config/odds_time.h"
#include "config/settings.h"
#include "readers/notice.h"
#include "readers/odds.h"
#include "readers/payout.h"
#include "readers/race.h"
#include "store/store_paths.h"
#include "tables/colour.h"

namespace harbrook {

// A race has at most 18 runners; every combination table is numbered out of 18.
inline constexpr int kMaxRunners = 18;

inline constexpr const char* kOddsCaption = "オッズビュア";
// The first status panel of a race whose odds are not stored yet.
inline constexpr const char* kNoOddsText = "オッズ未取得";

// The loaded race's values of one horse.
struct HorseRow {
  bool Found = false;  // its runner record was read; the rest stays empty otherwise
  Rgb WakBack = 0, WakFore = 0;
  int Wak = 0;
  std::string Bamei, Sex, Keiro;
  int Age = 0;
  std::string Kisi, KisiCode, Minarai, Futan, Chok, ChokCode, BanusiCode, Banusi, KettoNo;
  std::string Batai, Zogen;
  // Win odds and place odds (low, high) as shown; TanNinki and FukNinki are the popularities as
  // shown ("0" for a scratched horse), unlike the raw popularity texts the odds reader gives.
  std::string Tan, FukL, FukH, TanNinki, FukNinki;
  std::string DataMiningRank, DataMiningTime, DataMiningGosaP, DataMiningGosaM, DataMiningValue;
  std::string Chaku, Ijo;
  std::string Silks;  // the owner's silks picture when it exists, else empty
};

// The readers of the loaded race, recreated for every race.
struct RaceReaders {
  explicit RaceReaders(const Settings& s) : den(s), pay(s), wak(s), uma(s), wide(s), tan(s), fuk(s), tan3(s) {}
  vDen den;
  vPay pay;
  vWak wak;
  vUma uma;
  vWide wide;
  vTan tan;
  vFuk fuk;
  vTan3 tan3;
  vTkg tkg;
  vDmt dmt;
};

// Opens the six odds readers of a race at a snapshot time (empty: the latest).
void OpenRaceOdds(RaceReaders& readers, const RaceKey& key, const std::string& when);
// The popularity orders of the opened odds that the tables show: win and place orders with their
// gaps, the bracket ranks and the horse ranks by quinella, quinella-place and exacta odds.
void RankRaceOdds(RaceReaders& readers);

// The odds and combination texts of the race's combination bets, each formatted the first time a
// table asks for it after a load and kept until the next: the tables show the same entries over
// and over (the trifecta popularity order alone shows each of the 4,896 entries six times).
class OddsTexts {
 public:
  struct Entry {
    std::string odds, horses;  // the odds as shown; the horse numbers as the odds record lists them
  };
  void Reset(const RaceReaders* readers);
  const Entry& Bracket(int a, int b);  // bracket quinella (brackets, any order)
  const Entry& Quinella(int a, int b);
  const Entry& Wide(int a, int b);  // the low odds
  const Entry& Exacta(int first, int second);
  const Entry& Trio(int a, int b, int c);
  const Entry& Trifecta(int first, int second, int third);

 private:
  struct Cache {
    std::vector<Entry> entries;
    std::vector<char> filled;
  };
  template <typename Format>
  const Entry& Get(Cache& cache, int number, int size, Format format);

  const RaceReaders* readers_ = nullptr;
  Cache bracket_, quinella_, wide_, exacta_, trio_, trifecta_;
};

class LoadedRace {
 public:
  // The print title of settings follows the loaded race.
  explicit LoadedRace(Settings& settings);
  LoadedRace(const LoadedRace&) = delete;
  LoadedRace& operator=(const LoadedRace&) = delete;

  // The odds reading time; applies from the next load.
  const OddsTimeChoice& OddsTime() const { return oddsTime_; }
  void SetOddsTime(const OddsTimeChoice& choice) { oddsTime_ = choice; }

  // No race: every reader empty, no horse, no status panels, the caption kOddsCaption.
  void Reset();
  // Loads the race with this key; no race when its race card is not stored.
  void Load(const RaceKey& key);
  // The race of the last load again (after a download); no race when none was loaded.
  void Reload();

  bool Loaded() const { return readers_->den.File(); }
  // The key of the last load; none before the first.
  const std::optional<RaceKey>& Key() const { return key_; }
  // Whether the race has win odds: without them it shows no odds table.
  bool HasWinOdds() const { return readers_->wak.File(); }
  // The race's readers, their popularity orders computed (the first call after a load does that).
  const RaceReaders& Readers() const;
  // Orders the horses by the odds of the trio (kind 4) or trifecta (kind 5) combinations with an
  // axis horse, as the trio and trifecta matrices show them (their readers' RankUma).
  void RankAroundAxis(int kind, int axis);
  OddsTexts& Texts() const { return texts_; }
  // Where the store keeps the race's records and those of its horses.
  const StorePaths& Paths() const { return paths_; }

  // Runners (the race card's count, at most 18).
  int Runners() const { return runners_; }
  // Horse h's values (1..Runners()); an empty row outside.
  const HorseRow& Row(int horse) const;
  // The data-mining value of the forecast's first horse.
  const std::string& DMTopValue() const { return dmTopValue_; }

  const std::string& Caption() const { return caption_; }
  // Panels 1 to 7 of the status bar: the time of each bet type's odds and the race title. A race
  // without odds has kNoOddsText in panel 1.
  const std::string& StatusPanel(int i) const;
  // The loaded race as a print title: venue, race, name and class; empty without a race.
  std::string Title() const;

 private:
  void LoadHorse(int h);

  Settings& settings_;
  StorePaths paths_;
  OddsTimeChoice oddsTime_;
  std::optional<RaceKey> key_;
  std::unique_ptr<RaceReaders> readers_;
  mutable bool ranked_ = false;
  mutable OddsTexts texts_;
  int runners_ = 0;
  std::vector<HorseRow> rows_;  // 1-based
  std::string dmTopValue_;
  std::string caption_ = kOddsCaption;
  std::array<std::string, 8> panels_;
};

}  // namespace harbrook
