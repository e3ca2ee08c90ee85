/*
 * Steps a 64-bit state linearly and scrambles the old state into the output; changing a constant
 * or the order of steps changes every replay.
 */
#include "engine/base/Random.h"

namespace engine {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    state_ = 0;
    // Stepping before and after adding the seed spreads it through the state.
    next31();
    state_ += seed;
    next31();
}

std::int32_t Random::next31() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // Rotates right by 0 to 31; the mask keeps the left shift below 32 when rot is 0.
    std::uint32_t out = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    return static_cast<std::int32_t>(out >> 1);
}

}  // namespace engine
