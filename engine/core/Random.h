#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one random generator of the game. Seeded once, so a seed and the same inputs replay a
// game exactly. The mappings to ranges are our own: the standard distributions may differ
// between library versions.
class Random {
public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

  void setSeed(std::uint64_t seed) {
    seed_ = seed;
    gen_.seed(seed);
  }
  [[nodiscard]] std::uint64_t seed() const { return seed_; }

  // A float in [0, 1).
  float value() { return static_cast<float>(gen_() >> 40) / static_cast<float>(1u << 24); }
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
      return minInclusive;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(gen_() % span));
  }
  // A float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

private:
  std::uint64_t seed_ = 1;
  std::mt19937_64 gen_;
};

} // namespace eng
