#pragma once

#include <string>
#include <vector>

#include "tools/artgen/canvas/ArtOutput.h"

namespace artgen {

// The generator's parts: each source of the generator that makes art registers a function with a
// static `ArtRegistry::Entry`, so adding art means adding a source file, not editing a list.
// Parts run in the order of their names, so the output never depends on link order.
class ArtRegistry {
public:
    using Generate = void (*)(ArtOutput&);
    struct Module {
        std::string name;
        Generate generate;
    };
    struct Entry {
        Entry(const char* name, Generate generate) { instance().add(name, generate); }
    };

    static ArtRegistry& instance();
    void add(std::string name, Generate generate);
    // Sorted by name.
    std::vector<Module> modules() const;

private:
    std::vector<Module> modules_;
};

}  // namespace artgen
