#pragma once
// The demo feed's own random numbers: xoshiro256** seeded through splitmix64. The standard
// library's distributions are not used because their output differs between implementations, and
// the same seed must give the same feed everywhere.
#include <cstdint>
#include <string>
#include <vector>

namespace harbrook::feed {

class Rng {
 public:
  explicit Rng(std::uint64_t seed);

  std::uint64_t Next();
  // Uniform in [0, 1).
  double Unit();
  // Uniform whole number in [lo, hi] (hi >= lo).
  int Between(int lo, int hi);
  // True with probability p.
  bool Chance(double p) { return Unit() < p; }
  // Roughly normal with mean 0 and deviation 1 (sum of twelve uniforms: no libm involved).
  double Gauss();
  // An independent generator for one part of the world, so adding draws in one part does not
  // shift every other part.
  Rng Fork(std::uint64_t salt);

  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Between(0, static_cast<int>(items.size()) - 1))];
  }
  template <typename T, size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[static_cast<size_t>(Between(0, static_cast<int>(N) - 1))];
  }

 private:
  std::uint64_t s_[4];
};

}  // namespace harbrook::feed
