#pragma once

#include <cstdint>

namespace engine {

// Seedable source of 31-bit values (a PCG32 generator with its top bit dropped). All of a game's
// randomness goes through the director's one instance, so a seed and an input script replay exactly.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }

    void setSeed(std::uint64_t seed);
    std::uint64_t getSeed() const { return seed_; }

    // A value in 0 … 2^31 − 1.
    std::int32_t next31();
    // u = next31() × 2^−31, in [0, 1).
    double uniform() { return next31() * (1.0 / 2147483648.0); }
    // An integer in 0 … 999 (next31() modulo 1000).
    int draw1000() { return next31() % 1000; }

private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_ = 0;
};

}  // namespace engine
