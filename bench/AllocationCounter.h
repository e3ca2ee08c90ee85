#pragma once

#include <cstddef>

// Counts heap allocations made by the process (operator new is replaced in AllocationCounter.cpp),
// so that benchmarks can report allocations per frame.
namespace cookbench {
std::size_t allocationCount();
}
