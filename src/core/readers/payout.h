#pragma once
// Payout reader (vPay, HR): the winning combinations of every bet type with their payout per
// 100 yen and popularity, and the refund flag of each horse.
#include <filesystem>
#include <string>
#include <string_view>

#include "codes/race_key.h"
#include "config/settings.h"
#include "readers/race_common.h"
#include "store/store_paths.h"

namespace harbrook {

class vPay : public RecordReader {
 public:
  explicit vPay(const Settings& settings);

  // The race's payouts: the race tree's file when it exists, else the realtime tree's.
  void Open(const RaceKey& key);
  // The same by path: date folder & "HR" & race key & ".txt", relative to the two trees (the form
  // jvtool dump takes).
  void Jv_Open_AUTO(std::string_view path);

  // Entry i (1-based) of each bet type; empty text for an unused entry.
  std::string Tan(int i) const;
  std::string TanPay(int i) const;
  std::string TanNinki(int i) const;
  std::string Fuk(int i) const;
  std::string FukPay(int i) const;
  std::string FukNinki(int i) const;
  std::string Wak(int i) const;
  std::string WakPay(int i) const;
  std::string WakNinki(int i) const;
  std::string Uma(int i) const;
  std::string UmaPay(int i) const;
  std::string UmaNinki(int i) const;
  std::string Wide(int i) const;
  std::string WidePay(int i) const;
  std::string WideNinki(int i) const;
  std::string Tan2(int i) const;
  std::string Tan2Pay(int i) const;
  std::string Tan2Ninki(int i) const;
  std::string Fuk3(int i) const;
  std::string Fuk3Pay(int i) const;
  std::string Fuk3Ninki(int i) const;
  std::string Tan3(int i) const;
  std::string Tan3Pay(int i) const;
  std::string Tan3Ninki(int i) const;
  // The refund flag of horse i (1..28), raw.
  std::string HenkanUma(int i) const;
  // The refund flags of bracket i (1..8) and of the pair of bracket i with itself, raw.
  std::string HenkanWaku(int i) const;
  std::string HenkanDoWaku(int i) const;
  // Bet type k (1..9 in the record's order: win, place, bracket quinella, quinella, quinella place,
  // reserved, exacta, trio, trifecta) did not come about (不成立: every stake refunded), raw.
  std::string FuseirituFlag(int k) const;
  std::string TokubaraiFlag(int k) const;  // "1": no winning ticket was sold, every ticket gets 70 yen

  // Entries per bet type, in the order win, place, bracket quinella, quinella, quinella place,
  // exacta, trio, trifecta.
  static constexpr int kEntries[8] = {hr::kTansyoUma.repeat,      hr::kFukusyoUma.repeat,   hr::kWakurenKumi.repeat,
                                      hr::kUmarenKumi.repeat,     hr::kWideKumi.repeat,     hr::kUmatanKumi.repeat,
                                      hr::kSanrenpukuKumi.repeat, hr::kSanrentanKumi.repeat};

 private:
  // The race tree's file when it is stored, else the realtime tree's.
  void OpenFirstStored(const std::filesystem::path& race, const std::filesystem::path& realtime);

  enum Bet { kWin, kPlace, kBracket, kQuinella, kWide, kExacta, kTrio, kTrifecta };
  std::string Combination(Bet bet, int i) const;
  std::string Pay(Bet bet, int i) const;
  std::string Ninki(Bet bet, int i) const;

  StorePaths paths_;
};

}  // namespace harbrook
