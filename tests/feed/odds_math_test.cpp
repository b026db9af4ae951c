/*
 * Tests the odds arithmetic. OddsTenths turns a runner's chance and a takeout into odds in tenths,
 * rounded down and clamped between 1.0 and a maximum. BuildMarket takes per-runner chances and
 * bracket numbers, both indexed from 1 with slot 0 unused, and fills every pool's odds and
 * popularity ranks. The tests check how the pools order against each other, how ranks follow the
 * win odds, that a zero chance takes a runner off every pool, and how many places are paid for a
 * given field size.
 */
#include "feed/odds_math.h"

#include <gtest/gtest.h>

#include <set>

#include "codes/bracket.h"

namespace harbrook::feed {
namespace {

// Bracket number of each horse number 1..n as Wakjun gives it for a field of n; slot 0 stays 0 to
// match the 1-based chance vectors.
std::vector<int> BracketsOf(int n) {
  std::vector<int> b(static_cast<size_t>(n + 1), 0);
  for (int u = 1; u <= n; ++u) b[static_cast<size_t>(u)] = Wakjun(n, u);
  return b;
}

// Nine runners from a clear favourite to two outsiders.
const std::vector<double> kNine{0, 0.30, 0.20, 0.15, 0.10, 0.08, 0.07, 0.05, 0.03, 0.02};

// The expectations trace as (1 - takeout) / chance, cut down to tenths: 0.8 / 0.5 = 1.6 gives 16;
// 0.8 / 0.3 = 2.67 gives 26, not 27; 0.725 / 0.02 = 36.25 gives 362. A tiny or zero chance gives
// the max.
TEST(FeedOdds, OddsTenthsCutsDownAndClamps) {
  struct Case {
    double chance, takeout;
    int max, want;
  } cases[] = {
      {0.5, 0.2, 9999, 16},       {0.3, 0.2, 9999, 26},   {1.0, 0.2, 9999, 10},  // never below 1.0
      {0.00001, 0.2, 9999, 9999}, {0.0, 0.2, 9999, 9999}, {0.02, 0.275, 9999999, 362},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OddsTenths(c.chance, c.takeout, c.max), c.want) << c.chance;
  }
}

// Checks the chain of pools for a nine-runner field: place ≤ win < exacta < trifecta, with
// quinella, wide and trio no dearer than their ordered counterparts.
TEST(FeedOdds, CombinationOddsAgreeWithTheWinOdds) {
  const Market m = BuildMarket(kNine, BracketsOf(9));
  const int n = 9;
  for (int i = 1; i <= n; ++i) {
    EXPECT_EQ(m.win[i], OddsTenths(kNine[i], kWinTakeout, 9999));
    EXPECT_LE(m.placeLow[i], m.placeHigh[i]) << i;
    EXPECT_LE(m.placeHigh[i], m.win[i]) << i;  // a place pays less than a win
    for (int j = 1; j <= n; ++j) {
      if (i == j) continue;
      // An exacta on i then j needs more than i winning, so it must pay more than i's win.
      EXPECT_GT(m.exacta[i][j], m.win[i]) << i << "-" << j;
      const int a = std::min(i, j), b = std::max(i, j);
      EXPECT_LE(m.quinella[a][b], m.exacta[i][j]) << i << "-" << j;
      EXPECT_LE(m.wideLow[a][b], m.wideHigh[a][b]);
      EXPECT_LE(m.wideHigh[a][b], m.quinella[a][b]) << a << "=" << b;
      for (int k = 1; k <= n; ++k) {
        if (k == i || k == j) continue;
        EXPECT_GT(m.trifecta[i][j][k], m.exacta[i][j]);
        int t[3] = {i, j, k};
        std::sort(t, t + 3);
        EXPECT_LT(m.trio[t[0]][t[1]][t[2]], m.trifecta[i][j][k]);
      }
    }
  }
  // A bracket pair covers every horse pair in it, so it is never dearer than any of them.
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) {
      // Bracket tables are indexed with the lower bracket first, as the horse-pair tables are.
      int a = std::min(m.bracket[i], m.bracket[j]), b = std::max(m.bracket[i], m.bracket[j]);
      EXPECT_GT(m.bracketQuinella[a][b], 0);
      EXPECT_LE(m.bracketQuinella[a][b], m.quinella[i][j]) << i << "-" << j;
    }
  // Nine runners are enough for three paid places.
  EXPECT_EQ(m.placePaid, 3);
}

// With distinct chances, the ranks must be a permutation of 1..9 in win-odds order, and the top
// chances head the combination ranks.
TEST(FeedOdds, PopularityFollowsTheOdds) {
  const Market m = BuildMarket(kNine, BracketsOf(9));
  std::set<int> ranks;
  for (int i = 1; i <= 9; ++i) {
    ranks.insert(m.winRank[i]);
    for (int j = 1; j <= 9; ++j)
      if (m.win[j] < m.win[i]) {
        EXPECT_LT(m.winRank[j], m.winRank[i]);
      }
  }
  EXPECT_EQ(ranks, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(m.winRank[1], 1);
  EXPECT_EQ(m.exactaRank[1][2], 1);
  EXPECT_EQ(m.trifectaRank[1][2][3], 1);
  EXPECT_EQ(m.trioRank[1][2][3], 1);
}

// A chance of 0 marks a scratch: every pool with that horse reads 0 and it gets no rank, while the
// other eight keep theirs.
TEST(FeedOdds, AScratchedHorseIsOffEveryPool) {
  std::vector<double> p = kNine;
  p[9] = 0;  // horse 9 shares bracket 8 with horse 8
  const Market m = BuildMarket(p, BracketsOf(9));
  EXPECT_EQ(m.win[9], 0);
  EXPECT_EQ(m.winRank[9], 0);
  EXPECT_EQ(m.exacta[1][9], 0);
  EXPECT_EQ(m.quinella[8][9], 0);
  EXPECT_EQ(m.trifecta[9][1][2], 0);
  EXPECT_EQ(m.bracketQuinella[8][8], 0);  // bracket 8 has one runner left
  EXPECT_GT(m.bracketQuinella[1][8], 0);
  int ranked = 0;
  for (int i = 1; i <= 9; ++i) ranked += m.winRank[i] > 0;
  EXPECT_EQ(ranked, 8);
}

// Seven runners pay two places; adding an eighth runner makes it three.
TEST(FeedOdds, SmallFieldsPayTwoPlaces) {
  std::vector<double> seven{0, 0.3, 0.2, 0.15, 0.15, 0.1, 0.05, 0.05};
  EXPECT_EQ(BuildMarket(seven, BracketsOf(7)).placePaid, 2);
  std::vector<double> eight = seven;
  eight.push_back(0.05);
  EXPECT_EQ(BuildMarket(eight, BracketsOf(8)).placePaid, 3);
}

}  // namespace
}  // namespace harbrook::feed
