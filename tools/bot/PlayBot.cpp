#include "tools/bot/PlayBot.h"

PlayBot::PlayBot(Kind kind, std::uint64_t seed) : m_kind(kind) {
    // Apart from the game's own sequence for the same seed.
    m_random.setSeed(seed ^ 0x9e3779b97f4a7c15ull);
}

bool PlayBot::parseKind(const std::string& name, Kind& out) {
    if (name == "greedy") {
        out = Kind::Greedy;
        return true;
    }
    if (name == "random") {
        out = Kind::Random;
        return true;
    }
    return false;
}

const char* PlayBot::kindName(Kind kind) {
    return kind == Kind::Greedy ? "greedy" : "random";
}

std::string PlayBot::kindNames() {
    return "greedy, random";
}

int PlayBot::choose(const std::vector<SwapFinder::Swap>& swaps) {
    if (swaps.empty()) return -1;
    if (m_kind == Kind::Random)
        return static_cast<int>(m_random.uniform() * static_cast<double>(swaps.size()));
    int best = 0;
    for (int i = 1; i < static_cast<int>(swaps.size()); ++i)
        if (swaps[i].value() > swaps[best].value()) best = i;
    return best;
}
