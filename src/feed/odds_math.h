#pragma once
// Odds of every bet type from the win probabilities of the runners, by the Harville model: the
// chance that i wins, j is second and k third is p(i) · p(j) / (1 − p(i)) · p(k) / (1 − p(i) − p(j)).
// Every combination's odds is the pool's share after the take-out divided by its chance, so the
// combination odds agree with the win odds (an exacta pays more than the win of its first horse,
// a trio less than the trifectas it covers).
#include <vector>

namespace harbrook::feed {

// Odds in tenths (25 = 2.5); 0 for a combination that is not on sale (a scratched horse).
struct Market {
  int n = 0;                 // registered runners; horse numbers 1..n
  std::vector<double> p;     // win chance by horse number (index 0 unused)
  std::vector<int> bracket;  // bracket by horse number
  std::vector<int> win, placeLow, placeHigh;
  std::vector<int> winRank, placeRank;
  // Pairs and triples indexed [i][j] or [i][j][k] by horse number (1-based, size n + 1).
  std::vector<std::vector<int>> quinella, wideLow, wideHigh, exacta;
  std::vector<std::vector<int>> quinellaRank, wideRank, exactaRank;
  std::vector<std::vector<std::vector<int>>> trio, trifecta;  // trio only for i < j < k
  std::vector<std::vector<std::vector<int>>> trioRank, trifectaRank;
  int bracketQuinella[9][9] = {};  // [a][b], a <= b; 0 when the combination cannot occur
  int bracketRank[9][9] = {};
  int placePaid = 3;  // places paid: 2 with seven starters or fewer

  double TrifectaChance(int i, int j, int k) const;
  double ExactaChance(int i, int j) const;
};

// Take-out rates of the pools (the share not paid back).
inline constexpr double kWinTakeout = 0.20;
inline constexpr double kBracketTakeout = 0.225;
inline constexpr double kQuinellaTakeout = 0.225;
inline constexpr double kWideTakeout = 0.225;
inline constexpr double kExactaTakeout = 0.25;
inline constexpr double kTrioTakeout = 0.25;
inline constexpr double kTrifectaTakeout = 0.275;

// p: win chances by horse number (index 0 unused, 0 for a scratched horse; need not sum to 1).
Market BuildMarket(const std::vector<double>& p, const std::vector<int>& bracket);

// Odds in tenths for a chance and take-out, cut down to a tenth, at least 1.0, at most maxTenths.
int OddsTenths(double chance, double takeout, int maxTenths);

}  // namespace harbrook::feed
