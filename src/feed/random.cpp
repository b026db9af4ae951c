/*
 * Produces the deterministic xoshiro256** sequence; every helper draws through Next, so each call
 * to Unit, Between, Gauss or Fork moves the shared four-word state forward.
 */
#include "feed/random.h"

namespace harbrook::feed {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Rng::Rng(std::uint64_t seed) {
  // Each of the four state words takes the next splitmix64 output while the local seed copy
  // advances.
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t Rng::Next() {
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

// The top 53 bits times 2^-53 give multiples of 2^-53 strictly below 1.
double Rng::Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

int Rng::Between(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(hi - lo) + 1;
  return lo + static_cast<int>(Next() % span);
}

double Rng::Gauss() {
  double sum = 0;
  for (int i = 0; i < 12; ++i) sum += Unit();
  return sum - 6.0;
}

// Consumes one draw of the parent, so forking also shifts the parent's later output.
Rng Rng::Fork(std::uint64_t salt) { return Rng(Next() ^ (salt * 0x9e3779b97f4a7c15ULL)); }

}  // namespace harbrook::feed
