/*
 * Pure functions over counts and values, with no shared state. Without values, the means and the
 * quantile return nullopt rather than a number.
 */
#include "tools/estimate/Statistics.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace {
// The two-sided 95 % point of the standard normal distribution.
constexpr double kZ95 = 1.959963984540054;
}  // namespace

Statistics::Interval Statistics::wilson(int successes, int trials) {
    if (trials <= 0) return {};
    const double n = trials;
    const double p = std::clamp(successes / n, 0.0, 1.0);
    const double z2 = kZ95 * kZ95;
    // The centre is pulled from p towards one half, more so for small n. With 0 wins of 10 the
    // centre and half-width are both about 0.139, giving 0 to 0.28.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::optional<double> Statistics::quantile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return std::nullopt;
    const double h = (static_cast<double>(sorted.size()) - 1) * std::clamp(p, 0.0, 1.0);
    const std::size_t below = static_cast<std::size_t>(std::floor(h));
    // At p = 1 below is already the last index, so above is held there. For {10, 20, 30, 40} and p
    // = 0.25, h is 0.75 and the result 17.5.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (h - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

std::optional<double> Statistics::mean(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

std::optional<double> Statistics::bestShareMean(std::vector<double> values, double percent) {
    if (values.empty()) return std::nullopt;
    // The 1e-9 stops a rounding error just above a whole number from adding a value. 30 values at
    // 5 % give 1.5, so two are taken.
    const double wanted = std::ceil(static_cast<double>(values.size()) * percent / 100.0 - 1e-9);
    const std::size_t count = std::clamp<std::size_t>(static_cast<std::size_t>(wanted), 1, values.size());
    std::partial_sort(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count), values.end(),
                      std::greater<double>());
    return std::accumulate(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count), 0.0) /
           static_cast<double>(count);
}
