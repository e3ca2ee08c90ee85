#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "tools/bot/SwapFinder.h"

// Chooses the next swap: the greedy bot the one that clears the most and makes the best special
// (the first of equals in board order), the random bot any, uniformly. The random bot has a random
// source of its own, seeded from the game's seed, so that its choices never shift the game's.
class PlayBot {
public:
    enum class Kind { Greedy, Random };

    PlayBot(Kind kind, std::uint64_t seed);

    static bool parseKind(const std::string& name, Kind& out);
    static const char* kindName(Kind kind);
    // The names parseKind() takes, for messages: "greedy, random".
    static std::string kindNames();
    Kind getKind() const { return m_kind; }

    // The index of the chosen swap; -1 when there is none.
    int choose(const std::vector<SwapFinder::Swap>& swaps);

private:
    Kind m_kind;
    engine::Random m_random;
};
