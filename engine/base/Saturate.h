#pragma once

#include <climits>

namespace engine {

// Where numbers from data files and saves meet arithmetic: results stop at the ends of the int range
// instead of wrapping round (which is undefined behaviour, and in play turned a huge time limit
// into a lost level).
class Saturate {
public:
    static constexpr int toInt(long long value) {
        return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
    }
    static constexpr int add(int a, int b) { return toInt(static_cast<long long>(a) + b); }
    static constexpr int subtract(int a, int b) { return toInt(static_cast<long long>(a) - b); }
};

}  // namespace engine
