/*
 * Keeps the generator's modules in one shared list and hands out sorted copies of it.
 */
#include "tools/artgen/canvas/ArtRegistry.h"

#include <algorithm>

namespace artgen {

ArtRegistry& ArtRegistry::instance() {
    // Built on first use, so static entries in other sources can register during start-up in
    // whatever order they are initialised.
    static ArtRegistry registry;
    return registry;
}

void ArtRegistry::add(std::string name, Generate generate) {
    modules_.push_back({std::move(name), generate});
}

std::vector<ArtRegistry::Module> ArtRegistry::modules() const {
    std::vector<Module> sorted = modules_;
    // Stable, so modules with equal names keep their registration order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Module& a, const Module& b) { return a.name < b.name; });
    return sorted;
}

}  // namespace artgen
