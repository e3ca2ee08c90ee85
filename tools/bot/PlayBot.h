#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "tools/bot/SwapFinder.h"

// Chooses the next swap. The greedy bot takes the best by SwapFinder's value (objective steps,
// then specials and pieces cleared; the first of equals in board order); the random bot any,
// uniformly; the skilled bot plays the greedy bot's few best candidates ahead, each in a copy of
// the game through the real rules, with pieces falling in that it cannot know (kTrials), and takes
// the one that did most. The random bot has a random source of its own, seeded from the game's
// seed, so that its choices never shift the game's.
class PlayBot {
public:
    enum class Kind { Greedy, Random, Skilled };

    // Candidates the skilled bot plays ahead.
    static constexpr int kTrials = 4;
    // What a swap did when played ahead: higher is better.
    using Trial = std::function<double(const SwapFinder::Swap&)>;

    PlayBot(Kind kind, std::uint64_t seed);

    static bool parseKind(const std::string& name, Kind& out);
    static const char* kindName(Kind kind);
    // The names parseKind() takes, for messages: "greedy, random, skilled".
    static std::string kindNames();
    Kind getKind() const { return m_kind; }

    // The index of the chosen swap; -1 when there is none. `trial` plays a swap ahead (the skilled
    // bot only; without one it chooses as the greedy bot does).
    int choose(const std::vector<SwapFinder::Swap>& swaps, const Trial& trial = nullptr);

private:
    Kind m_kind;
    engine::Random m_random;
};
