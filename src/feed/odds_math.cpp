/*
 * Turns one race's win chances into odds and popularity ranks for every pool, with odds held as
 * integer tenths (32 means 3.2). BuildMarket first normalises the chances. It then derives
 * ordered-finish chances with ExactaChance and TrifectaChance, where each later place is scaled by
 * the chance still left. Each pool's chance goes through OddsTenths with that pool's take-out, and
 * Rank orders the results. Horses are numbered from 1 and index 0 stays unused. A horse with zero
 * chance counts as not running, so it gets 0 odds and no rank.
 */
#include "feed/odds_math.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace harbrook::feed {
namespace {

using Grid2 = std::vector<std::vector<int>>;
using Grid3 = std::vector<std::vector<std::vector<int>>>;

// Sized n+1 so horse numbers index the grid directly; row and column 0 stay zero.
Grid2 MakeGrid2(int n) { return Grid2(static_cast<size_t>(n + 1), std::vector<int>(static_cast<size_t>(n + 1), 0)); }
Grid3 MakeGrid3(int n) { return Grid3(static_cast<size_t>(n + 1), MakeGrid2(n)); }

// Popularity: 1 for the lowest odds; equal odds keep the order of the items as listed.
template <typename Get, typename Set>
void Rank(size_t count, Get odds, Set setRank) {
  // Sorts indices by odds with a stable sort, so ties keep their listed order. Only positive odds
  // receive a rank, so zeros never use one up: odds {0, 35, 12, 35} give ranks 0, 2, 1, 3.
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return odds(a) < odds(b); });
  int rank = 0;
  for (size_t idx : order)
    if (odds(idx) > 0) setRank(idx, ++rank);
}

}  // namespace

// Payout per unit is (1 − take-out) / chance, floored to tenths and clamped between 1.0 and
// maxTenths. With take-out 0.2 and chance 0.25, 0.8 / 0.25 = 3.2 gives 32. The 1e-9 stops an exact
// result from flooring one tenth too low, and a chance of zero or less gives maxTenths.
int OddsTenths(double chance, double takeout, int maxTenths) {
  if (chance <= 0) return maxTenths;
  double t = std::floor((1.0 - takeout) / chance * 10.0 + 1e-9);
  if (t < 10) t = 10;
  if (t > maxTenths) t = maxTenths;
  return static_cast<int>(t);
}

// The chance that i wins and j is second: p_i × p_j / (1 − p_i). With p_i 0.5 and p_j 0.2 this is
// 0.2. It gives 0 when p_i is 1 or more, which avoids dividing by zero.
double Market::ExactaChance(int i, int j) const {
  const double pi = p[static_cast<size_t>(i)], pj = p[static_cast<size_t>(j)];
  return pi >= 1 ? 0 : pi * pj / (1 - pi);
}

// Extends ExactaChance to a third place scaled by what i and j leave: with chances 0.5, 0.2 and
// 0.1 it is 0.2 × 0.1 / 0.3 ≈ 0.067. It gives 0 when nothing is left.
double Market::TrifectaChance(int i, int j, int k) const {
  const double pi = p[static_cast<size_t>(i)], pj = p[static_cast<size_t>(j)], pk = p[static_cast<size_t>(k)];
  const double r1 = 1 - pi, r2 = 1 - pi - pj;
  if (r1 <= 0 || r2 <= 0) return 0;
  return pi * pj / r1 * pk / r2;
}

// pIn is indexed from 1 and n is its size minus one, so element 0 is ignored. Negative chances
// count as 0 and the rest are scaled to sum to 1; an all-zero input leaves every chance 0. bracket
// is padded with 0 to n+1 entries.
Market BuildMarket(const std::vector<double>& pIn, const std::vector<int>& bracket) {
  Market m;
  m.n = static_cast<int>(pIn.size()) - 1;
  const int n = m.n;
  const auto N = static_cast<size_t>(n + 1);
  m.p.assign(N, 0.0);
  double sum = 0;
  for (int h = 1; h <= n; ++h) sum += std::max(0.0, pIn[static_cast<size_t>(h)]);
  for (int h = 1; h <= n; ++h)
    m.p[static_cast<size_t>(h)] = sum > 0 ? std::max(0.0, pIn[static_cast<size_t>(h)]) / sum : 0;
  m.bracket = bracket;
  m.bracket.resize(N, 0);
  auto runs = [&](int h) { return m.p[static_cast<size_t>(h)] > 0; };
  int starters = 0;
  for (int h = 1; h <= n; ++h) starters += runs(h) ? 1 : 0;
  // Seven or fewer horses with a positive chance pay two places; more pay three.
  m.placePaid = starters <= 7 ? 2 : 3;

  // Chances of finishing in the first two or three, and of two horses both in the first three.
  std::vector<double> top(N, 0.0);
  // top[h] adds the chance of winning, finishing second and, when three places pay, finishing
  // third. tri holds every ordered triple whatever placePaid is.
  std::vector<std::vector<double>> both(N, std::vector<double>(N, 0.0));
  std::vector<std::vector<std::vector<double>>> tri(N,
                                                    std::vector<std::vector<double>>(N, std::vector<double>(N, 0.0)));
  for (int i = 1; i <= n; ++i) {
    if (!runs(i)) continue;
    top[static_cast<size_t>(i)] += m.p[static_cast<size_t>(i)];
    for (int j = 1; j <= n; ++j) {
      if (j == i || !runs(j)) continue;
      top[static_cast<size_t>(j)] += m.ExactaChance(i, j);
      for (int k = 1; k <= n; ++k) {
        if (k == i || k == j || !runs(k)) continue;
        double t = m.TrifectaChance(i, j, k);
        tri[static_cast<size_t>(i)][static_cast<size_t>(j)][static_cast<size_t>(k)] = t;
        if (m.placePaid == 3) top[static_cast<size_t>(k)] += t;
      }
    }
  }
  // both[i][j] is the chance that i and j are both in the first three: each ordered triple adds
  // its chance to all three pairs it contains, in both directions.
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      for (int k = 1; k <= n; ++k) {
        double t = tri[static_cast<size_t>(i)][static_cast<size_t>(j)][static_cast<size_t>(k)];
        if (t <= 0) continue;
        both[static_cast<size_t>(i)][static_cast<size_t>(j)] += t;
        both[static_cast<size_t>(j)][static_cast<size_t>(i)] += t;
        both[static_cast<size_t>(i)][static_cast<size_t>(k)] += t;
        both[static_cast<size_t>(k)][static_cast<size_t>(i)] += t;
        both[static_cast<size_t>(j)][static_cast<size_t>(k)] += t;
        both[static_cast<size_t>(k)][static_cast<size_t>(j)] += t;
      }

  // Win and place. A place pays one share of the pool after the take-out and after the stakes on
  // all placed horses are paid back; its odds therefore depend on which others place, which gives
  // the low and high ends (the others being the most and the least backed).
  m.win.assign(N, 0);
  m.placeLow.assign(N, 0);
  m.placeHigh.assign(N, 0);
  // A place pays 1 + ((1 − take-out) − s / k) / top_i, where s sums top over i and the other k − 1
  // placed horses. With take-out 0.2, k 3, top_i 0.5 and s 2.2, this gives 1 + (0.8 − 0.733) / 0.5
  // ≈ 1.13, which is 11. The high end is raised to at least the low end.
  for (int i = 1; i <= n; ++i) {
    if (!runs(i)) continue;
    m.win[static_cast<size_t>(i)] = OddsTenths(m.p[static_cast<size_t>(i)], kWinTakeout, 9999);
    std::vector<double> others;
    for (int j = 1; j <= n; ++j)
      if (j != i && runs(j)) others.push_back(top[static_cast<size_t>(j)]);
    std::sort(others.begin(), others.end());
    const int k = m.placePaid;
    double lowSum = top[static_cast<size_t>(i)], highSum = top[static_cast<size_t>(i)];
    // others is sorted in ascending order, so its front (least backed) builds highSum and its back
    // (most backed) builds lowSum.
    for (int q = 0; q < k - 1 && q < static_cast<int>(others.size()); ++q) {
      highSum += others[static_cast<size_t>(q)];
      lowSum += others[others.size() - 1 - static_cast<size_t>(q)];
    }
    auto placeOdds = [&](double s) {
      double o = 1.0 + ((1.0 - kWinTakeout) - s / k) / top[static_cast<size_t>(i)];
      int t = static_cast<int>(std::floor(o * 10 + 1e-9));
      return std::clamp(t, 10, 9999);
    };
    m.placeLow[static_cast<size_t>(i)] = placeOdds(lowSum);
    m.placeHigh[static_cast<size_t>(i)] = std::max(m.placeLow[static_cast<size_t>(i)], placeOdds(highSum));
  }
  // Win popularity follows win odds and place popularity follows the low place odds; slot 0 and
  // non-runners stay unranked because their odds are 0.
  m.winRank.assign(N, 0);
  m.placeRank.assign(N, 0);
  Rank(
      N, [&](size_t h) { return m.win[h]; }, [&](size_t h, int r) { m.winRank[h] = r; });
  Rank(
      N, [&](size_t h) { return m.placeLow[h]; }, [&](size_t h, int r) { m.placeRank[h] = r; });

  // Pairs.
  m.quinella = MakeGrid2(n);
  // Exacta covers every ordered pair of runners. Quinella is set only for i < j, from the chances
  // of both finishing orders.
  m.wideLow = MakeGrid2(n);
  m.wideHigh = MakeGrid2(n);
  m.exacta = MakeGrid2(n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      if (i == j || !runs(i) || !runs(j)) continue;
      m.exacta[static_cast<size_t>(i)][static_cast<size_t>(j)] =
          OddsTenths(m.ExactaChance(i, j), kExactaTakeout, 999999);
      if (i > j) continue;
      double q = m.ExactaChance(i, j) + m.ExactaChance(j, i);
      m.quinella[static_cast<size_t>(i)][static_cast<size_t>(j)] = OddsTenths(q, kQuinellaTakeout, 999999);
      // Quinella place: like the place, the share depends on the third horse.
      double w = both[static_cast<size_t>(i)][static_cast<size_t>(j)];
      // Wide uses the chance w that both are in the first three. For each possible third horse k,
      // s adds the chances for the pairs i–k and j–k, and the odds follow the place formula
      // divided by three shares. lo and hi are the extremes over k; if there is no third runner,
      // hi stays 0 and the plain (1 − take-out) / w is used.
      if (w <= 0) continue;
      double lo = 1e18, hi = 0;
      for (int k = 1; k <= n; ++k) {
        if (k == i || k == j || !runs(k)) continue;
        double s = w + both[static_cast<size_t>(i)][static_cast<size_t>(k)] +
                   both[static_cast<size_t>(j)][static_cast<size_t>(k)];
        double o = 1.0 + ((1.0 - kWideTakeout) - s / 3.0) / w;
        lo = std::min(lo, o);
        hi = std::max(hi, o);
      }
      if (hi == 0) lo = hi = (1.0 - kWideTakeout) / w;
      // Clamped between 1.0 and 9999.9, with the high end never below the low end.
      m.wideLow[static_cast<size_t>(i)][static_cast<size_t>(j)] =
          std::clamp(static_cast<int>(std::floor(lo * 10 + 1e-9)), 10, 99999);
      m.wideHigh[static_cast<size_t>(i)][static_cast<size_t>(j)] =
          std::max(m.wideLow[static_cast<size_t>(i)][static_cast<size_t>(j)],
                   std::clamp(static_cast<int>(std::floor(hi * 10 + 1e-9)), 10, 99999));
    }

  // Triples.
  m.trio = MakeGrid3(n);
  // Trifecta takes each ordered triple's chance. A trio is filled only for i < j < k, from the sum
  // of all six orders of the three horses.
  m.trifecta = MakeGrid3(n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      for (int k = 1; k <= n; ++k) {
        double t = tri[static_cast<size_t>(i)][static_cast<size_t>(j)][static_cast<size_t>(k)];
        if (t <= 0) continue;
        m.trifecta[static_cast<size_t>(i)][static_cast<size_t>(j)][static_cast<size_t>(k)] =
            OddsTenths(t, kTrifectaTakeout, 9999999);
        if (i < j && j < k) {
          double s = t + tri[static_cast<size_t>(i)][static_cast<size_t>(k)][static_cast<size_t>(j)] +
                     tri[static_cast<size_t>(j)][static_cast<size_t>(i)][static_cast<size_t>(k)] +
                     tri[static_cast<size_t>(j)][static_cast<size_t>(k)][static_cast<size_t>(i)] +
                     tri[static_cast<size_t>(k)][static_cast<size_t>(i)][static_cast<size_t>(j)] +
                     tri[static_cast<size_t>(k)][static_cast<size_t>(j)][static_cast<size_t>(i)];
          m.trio[static_cast<size_t>(i)][static_cast<size_t>(j)][static_cast<size_t>(k)] =
              OddsTenths(s, kTrioTakeout, 999999);
        }
      }

  // Bracket quinella: the chance that the first two come from brackets a and b.
  double bq[9][9] = {};
  // bq is indexed by bracket numbers 1–8, and horses outside that range are skipped. Both horses
  // may share a bracket (a == b). A bracket pair with no chance keeps odds 0.
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) {
      if (!runs(i) || !runs(j)) continue;
      int a = m.bracket[static_cast<size_t>(i)], b = m.bracket[static_cast<size_t>(j)];
      if (a < 1 || b < 1 || a > 8 || b > 8) continue;
      if (a > b) std::swap(a, b);
      bq[a][b] += m.ExactaChance(i, j) + m.ExactaChance(j, i);
    }
  for (int a = 1; a <= 8; ++a)
    for (int b = a; b <= 8; ++b)
      m.bracketQuinella[a][b] = bq[a][b] > 0 ? OddsTenths(bq[a][b], kBracketTakeout, 99999) : 0;

  // Popularity of the combinations, in the order JV-Data lists them.
  m.quinellaRank = MakeGrid2(n);
  // The combination lists are built with i, then j (then k) ascending, which is the tie order Rank
  // keeps. Unset or zero cells stay at rank 0.
  m.wideRank = MakeGrid2(n);
  m.exactaRank = MakeGrid2(n);
  m.trioRank = MakeGrid3(n);
  m.trifectaRank = MakeGrid3(n);
  std::vector<std::pair<int, int>> pairs, ordered;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      if (i < j) pairs.emplace_back(i, j);
      if (i != j) ordered.emplace_back(i, j);
    }
  auto cell = [](Grid2& g, const std::pair<int, int>& c) -> int& {
    return g[static_cast<size_t>(c.first)][static_cast<size_t>(c.second)];
  };
  Rank(
      pairs.size(), [&](size_t x) { return cell(m.quinella, pairs[x]); },
      [&](size_t x, int r) { cell(m.quinellaRank, pairs[x]) = r; });
  Rank(
      pairs.size(), [&](size_t x) { return cell(m.wideLow, pairs[x]); },
      [&](size_t x, int r) { cell(m.wideRank, pairs[x]) = r; });
  Rank(
      ordered.size(), [&](size_t x) { return cell(m.exacta, ordered[x]); },
      [&](size_t x, int r) { cell(m.exactaRank, ordered[x]) = r; });
  struct Tri {
    int i, j, k;
  };
  std::vector<Tri> trios, trifectas;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      for (int k = 1; k <= n; ++k) {
        if (i < j && j < k) trios.push_back({i, j, k});
        if (i != j && j != k && i != k) trifectas.push_back({i, j, k});
      }
  auto cell3 = [](Grid3& g, const Tri& t) -> int& {
    return g[static_cast<size_t>(t.i)][static_cast<size_t>(t.j)][static_cast<size_t>(t.k)];
  };
  Rank(
      trios.size(), [&](size_t x) { return cell3(m.trio, trios[x]); },
      [&](size_t x, int r) { cell3(m.trioRank, trios[x]) = r; });
  Rank(
      trifectas.size(), [&](size_t x) { return cell3(m.trifecta, trifectas[x]); },
      [&](size_t x, int r) { cell3(m.trifectaRank, trifectas[x]) = r; });
  // Every bracket pair with a ≤ b, 36 in all, ranked by bracket quinella odds.
  std::vector<std::pair<int, int>> brackets;
  for (int a = 1; a <= 8; ++a)
    for (int b = a; b <= 8; ++b) brackets.emplace_back(a, b);
  Rank(
      brackets.size(), [&](size_t x) { return m.bracketQuinella[brackets[x].first][brackets[x].second]; },
      [&](size_t x, int r) { m.bracketRank[brackets[x].first][brackets[x].second] = r; });
  return m;
}

}  // namespace harbrook::feed
