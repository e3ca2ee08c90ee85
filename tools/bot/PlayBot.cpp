/*
 * Picks an index into a list of swaps by a random draw, by value order, or by value order refined
 * with trials. Parsing, printing and listing the bot names share one table, so an entry added
 * there reaches all three.
 */
#include "tools/bot/PlayBot.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr struct {
    PlayBot::Kind kind;
    const char* name;
} kKinds[] = {{PlayBot::Kind::Greedy, "greedy"},
              {PlayBot::Kind::Random, "random"},
              {PlayBot::Kind::Skilled, "skilled"}};

}  // namespace

PlayBot::PlayBot(Kind kind, std::uint64_t seed) : m_kind(kind) {
    // Apart from the game's own sequence for the same seed.
    m_random.setSeed(seed ^ 0x9e3779b97f4a7c15ull);
}

bool PlayBot::parseKind(const std::string& name, Kind& out) {
    for (const auto& k : kKinds)
        if (name == k.name) {
            // `out` is written on a match alone; an unknown name leaves the caller's value as it
            // was.
            out = k.kind;
            return true;
        }
    return false;
}

const char* PlayBot::kindName(Kind kind) {
    for (const auto& k : kKinds)
        if (kind == k.kind) return k.name;
    return "greedy";
}

std::string PlayBot::kindNames() {
    std::string names;
    for (const auto& k : kKinds) names += std::string(names.empty() ? "" : ", ") + k.name;
    return names;
}

int PlayBot::choose(const std::vector<SwapFinder::Swap>& swaps, const Trial& trial) {
    if (swaps.empty()) return -1;
    // A draw of 0.5 over 7 swaps gives 3.5, cut down to index 3.
    if (m_kind == Kind::Random)
        return static_cast<int>(m_random.uniform() * static_cast<double>(swaps.size()));
    // The best first; equals in board order.
    std::vector<int> order(swaps.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return swaps[a].value() > swaps[b].value(); });
    if (m_kind == Kind::Greedy || !trial || swaps.size() == 1) return order.front();
    int best = order.front();
    double bestTrial = 0;
    const int trials = std::min<int>(kTrials, static_cast<int>(order.size()));
    for (int i = 0; i < trials; ++i) {
        const double result = trial(swaps[order[i]]);
        // The first result is taken whatever its sign, so scores all below zero still give a
        // winner. Later ones must beat it strictly: 2, 5, 5, 1 choose the second candidate.
        if (i == 0 || result > bestTrial) {
            best = order[i];
            bestTrial = result;
        }
    }
    return best;
}
